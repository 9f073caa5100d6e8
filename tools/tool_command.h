#pragma once
#include <string>
#include <vector>

// A top-level command of nimbrel-tool. Each command file registers itself with a static
// ToolCommandRegistrar; the dispatcher in nimbrel_tool.cpp finds it by name.
using ToolArgs = std::vector<std::string>;
using ToolHandler = int (*)(const ToolArgs& args);  // args after the command name

struct ToolCommand {
  const char* name;
  const char* usage;  // one or more lines shown by "nimbrel-tool help"
  ToolHandler run;
};

std::vector<ToolCommand>& ToolCommands();

struct ToolCommandRegistrar {
  explicit ToolCommandRegistrar(ToolCommand command) { ToolCommands().push_back(command); }
};

// Shared option helpers.
bool HasFlag(const ToolArgs& args, const std::string& flag);
// Value after `option` ("--db FILE"), or `def` when absent.
std::string OptionValue(const ToolArgs& args, const std::string& option,
                        const std::string& def = "");
// Arguments that are neither options nor option values; `valued` lists options taking a value.
ToolArgs Positionals(const ToolArgs& args, const std::vector<std::string>& valued);
int UsageError(const std::string& message);
