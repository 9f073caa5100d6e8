// nimbrel-tool calc: runs one calculator on typed texts and prints its result texts and message.
#include "tools/tool_calc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "tools/tool_command.h"

// The list is made on the first call, so registrars in other source files can add to it during
// static initialisation whatever order those files are initialised in.
std::vector<Calculator>& Calculators() {
  static std::vector<Calculator> calculators;
  return calculators;
}

// Returns a reference in both cases: to the stored text, valid as long as this object, or to one
// shared empty string for a field not given. Callers that must tell "track=" from no track at all
// use has().
const std::string& CalcInputs::operator[](const std::string& name) const {
  static const std::string kEmpty;
  const auto it = texts_.find(name);
  return it == texts_.end() ? kEmpty : it->second;
}

namespace {

using nlohmann::ordered_json;

// Registration order depends on how the files are linked, so the help sorts by name. The pointers
// lead into the registry's vector and would dangle if a calculator were added while they are in
// use.
std::vector<const Calculator*> SortedCalculators() {
  std::vector<const Calculator*> out;
  for (const auto& c : Calculators()) out.push_back(&c);
  std::sort(out.begin(), out.end(), [](const Calculator* a, const Calculator* b) {
    // The names are C strings, so strcmp is needed; a plain < would compare addresses.
    return std::strcmp(a->name, b->name) < 0;
  });
  return out;
}

void PrintCalculatorHelp(const Calculator& c) {
  std::printf("%s: %s\n", c.name, c.summary);
  for (const auto& f : c.fields) std::printf("    %-16s %s\n", f.name, f.help);
}

int PrintHelp() {
  std::printf(
      "Usage: nimbrel-tool calc NAME FIELD=VALUE ... [--json]\n"
      "Runs a calculator on the texts typed into its fields, as its dialog does; a field not\n"
      "given is left empty. Prints the result texts and the message the dialog would show.\n\n"
      "Calculators and their fields:\n");
  for (const Calculator* c : SortedCalculators()) {
    std::printf("\n");
    PrintCalculatorHelp(*c);
  }
  return 0;
}

// Compares the exact text, case included. If two calculators share a name, the first one
// registered is found.
const Calculator* FindCalculator(const std::string& name) {
  for (const auto& c : Calculators()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

bool HasField(const Calculator& c, const std::string& name) {
  return std::any_of(c.fields.begin(), c.fields.end(),
                     [&](const CalcField& f) { return name == f.name; });
}

void PrintOutput(const Calculator& c, const CalcOutput& out, bool json) {
  if (json) {
    ordered_json j;
    j["calculator"] = c.name;
    j["results"] = ordered_json::object();
    // A result name that occurs twice keeps only its last text here, while the text output below
    // prints both lines.
    for (const auto& [name, text] : out.results) j["results"][name] = text;
    j["message"] = out.message;
    std::printf("%s\n", j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return;
  }
  // The longest name sets the column: with "distance" (8) and "time" (4) the width is 8, and each
  // name with its colon is padded to 9, so the texts start at the same column.
  size_t width = 0;
  for (const auto& r : out.results) width = std::max(width, r.first.size());
  for (const auto& [name, text] : out.results) {
    std::printf("%-*s  %s\n", static_cast<int>(width + 1), (name + ":").c_str(), text.c_str());
  }
  if (!out.message.empty()) std::printf("message: %s\n", out.message.c_str());
}

int RunCalc(const ToolArgs& args) {
  // A help flag is honoured anywhere in the arguments, even after an unknown calculator name.
  if (args.empty() || HasFlag(args, "--help") || HasFlag(args, "-h")) return PrintHelp();
  const Calculator* c = FindCalculator(args[0]);
  if (!c) return UsageError("unknown calculator '" + args[0] + "'; 'calc --help' lists them");
  std::map<std::string, std::string> texts;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") continue;
    // Splits at the first '=', so a value may itself contain one: "a=b=c" is field "a" with text
    // "b=c". "=5" has no name and is refused, while "track=" is accepted as an empty text.
    const size_t eq = a.find('=');
    if (eq == std::string::npos || eq == 0) {
      return UsageError("expected FIELD=VALUE, got '" + a + "'");
    }
    const std::string name = a.substr(0, eq);
    if (!HasField(*c, name)) {
      return UsageError("calculator '" + std::string(c->name) + "' has no field '" + name +
                        "'; 'calc --help' lists its fields");
    }
    // A field given twice keeps its last value.
    texts[name] = a.substr(eq + 1);
  }
  // The calculator runs only after every argument has been accepted, so a usage error never
  // follows partial results.
  PrintOutput(*c, c->run(CalcInputs(std::move(texts))), HasFlag(args, "--json"));
  return 0;
}

const ToolCommandRegistrar kRegister({
    "calc",
    "calc NAME FIELD=VALUE ... [--json]\n"
    "    Runs a calculator on typed texts as its dialog does and prints its result texts and\n"
    "    message; 'calc --help' lists every NAME with its FIELDs",
    RunCalc,
});

}  // namespace
