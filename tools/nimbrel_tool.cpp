// nimbrel-tool: command-line access to Nimbrel's data files and computations.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/tool_command.h"

// Runs the command-line tool: main looks up its first argument in the shared command list and
// returns what that command's run function returns. The list is a function-local static, built on
// first use, so static objects in other files can add to it before main starts. HasFlag,
// OptionValue and Positionals read the arguments that follow the command name.
std::vector<ToolCommand>& ToolCommands() {
  static std::vector<ToolCommand> commands;
  return commands;
}

bool HasFlag(const ToolArgs& args, const std::string& flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

std::string OptionValue(const ToolArgs& args, const std::string& option, const std::string& def) {
  // Stops one short of the end, since an option in last place has no value after it. When an
  // option is repeated, the first one counts.
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == option) return args[i + 1];
  }
  return def;
}

ToolArgs Positionals(const ToolArgs& args, const std::vector<std::string>& valued) {
  ToolArgs out;
  for (size_t i = 0; i < args.size(); ++i) {
    if (std::find(valued.begin(), valued.end(), args[i]) != valued.end()) {
      // Skips the option's value as well, or it would pass for a positional. With --out in valued,
      // "a --out b --x c" gives a and c.
      ++i;
    } else if (args[i].rfind("--", 0) != 0) {
      out.push_back(args[i]);
    }
  }
  return out;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "nimbrel-tool: %s\nRun 'nimbrel-tool help' for the commands.\n",
               message.c_str());
  return 2;
}

// The usage and every command's lines, to standard output when asked for, else (no command) to
// standard error.
static void PrintHelp(FILE* out) {
  std::fprintf(out, "Usage: nimbrel-tool COMMAND ...\n\nCommands:\n");
  // This is a copy, so sorting it leaves the shared list in its own order.
  auto commands = ToolCommands();
  std::sort(commands.begin(), commands.end(), [](const ToolCommand& a, const ToolCommand& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  for (const auto& c : commands) std::fprintf(out, "%s\n", c.usage);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp(stderr);
    return 2;
  }
  if (!std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help") ||
      !std::strcmp(argv[1], "-h")) {
    PrintHelp(stdout);
    return 0;
  }
  // The check of argc above ensures argv + 2 is not past the end; with no further arguments the
  // list is empty.
  const ToolArgs args(argv + 2, argv + argc);
  for (const auto& c : ToolCommands()) {
    if (!std::strcmp(c.name, argv[1])) return c.run(args);
  }
  return UsageError(std::string("unknown command '") + argv[1] + "'");
}
