#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// A calculator of "nimbrel-tool calc": the texts typed into its fields, by field name, in; its
// result texts and message out, from the same core function its dialog calls. Each calc_*.cpp
// file registers its calculators with a static CalculatorRegistrar.

struct CalcField {
  const char* name;  // lower case, '_' between words: "wind_direction"
  const char* help;  // units or choices, shown by "calc --help": "degrees true"
};

// Field name -> typed text; a field not given reads as empty text.
class CalcInputs {
 public:
  explicit CalcInputs(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}
  const std::string& operator[](const std::string& name) const;
  // The field was given, even as empty text ("track=").
  bool has(const std::string& name) const { return texts_.count(name) > 0; }

 private:
  std::map<std::string, std::string> texts_;
};

struct CalcOutput {
  std::vector<std::pair<std::string, std::string>> results;  // name, shown text; display order
  std::string message;                                       // the dialog's message, or empty
};

struct Calculator {
  const char* name;     // "ground-speed"
  const char* summary;  // one line
  std::vector<CalcField> fields;
  CalcOutput (*run)(const CalcInputs& inputs);
};

std::vector<Calculator>& Calculators();

struct CalculatorRegistrar {
  explicit CalculatorRegistrar(Calculator calculator) {
    Calculators().push_back(std::move(calculator));
  }
};
