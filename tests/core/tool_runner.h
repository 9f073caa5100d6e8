#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

// Output and exit status of one nimbrel-tool run.
struct ToolRun {
  int exit_code = -1;
  std::string output;
};

// Runs nimbrel-tool with `arguments` (shell words, quoted by the caller). Standard error joins
// the output unless `drop_stderr`.
inline ToolRun RunNimbrelTool(const std::string& arguments, bool drop_stderr = false) {
  ToolRun run;
  const std::string command = std::string("'") + NIMBREL_TOOL_PATH + "' " + arguments +
                              (drop_stderr ? " 2>/dev/null" : " 2>&1");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
