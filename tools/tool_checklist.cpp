// nimbrel-tool checklist: a checklist.db as a plain text outline and back.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/base/file_io.h"
#include "core/checklists/checklist_outline.h"
#include "core/checklists/checklist_store.h"
#include "tools/tool_command.h"

namespace {

// Returns the exit code 1, so a command can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "nimbrel-tool: %s\n", message.c_str());
  return 1;
}

// The message on one line, without the user interface's "Error:" heading.
std::string Plain(std::string message) {
  // 7 is the length of "Error:\n", its newline included. "Error:\nBad file\nTry again\n" ends up
  // as "Bad file Try again"; trailing newlines go before the replacement, or they would become
  // trailing spaces.
  if (message.rfind("Error:\n", 0) == 0) message.erase(0, 7);
  while (!message.empty() && message.back() == '\n') message.pop_back();
  std::replace(message.begin(), message.end(), '\n', ' ');
  return message;
}

int Dump(const std::string& path) {
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) return Fail(path + ": " + file.error);
  const ChecklistFileRead read = DecodeChecklistFile(file.bytes);
  if (!read.status) return Fail(path + ": " + Plain(read.status.message));
  // fputs writes the outline as it is: a '%' in a checklist text is not taken as a format, and no
  // extra newline is added.
  std::fputs(WriteChecklistOutline(ChecklistRecords(read.image)).c_str(), stdout);
  return 0;
}

// Goes from outline text to records, to an image, to the encoded file. Any failing step returns
// before the write, so a faulty outline leaves an existing file at path untouched.
int Build(const std::string& outline_path, const std::string& path) {
  const FileBytes file = ReadWholeFile(outline_path);
  if (!file.ok) return Fail(outline_path + ": " + file.error);
  // The view borrows the bytes of file without copying them, so file must outlive this call.
  const ChecklistOutlineRead read = ReadChecklistOutline(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  if (!read.status) return Fail(outline_path + ": " + read.status.message);
  const ChecklistImageBuild built = BuildChecklistImage(read.records);
  if (!built.status) return Fail(outline_path + ": " + built.status.message);
  const Status written = WriteFileAtomic(path, EncodeChecklistFile(built.image));
  if (!written) return Fail(path + ": " + written.message);
  return 0;
}

// The argument count must match exactly; a surplus argument gives the usage error, not a guess at
// what was meant.
int RunChecklist(const ToolArgs& args) {
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  return UsageError("checklist needs 'dump FILE' or 'build OUTLINE.txt FILE'");
}

const ToolCommandRegistrar kRegister({
    "checklist",
    "checklist dump FILE                 print a checklist.db as an indented text outline\n"
    "checklist build OUTLINE.txt FILE    write a checklist.db from such an outline",
    RunChecklist,
});

}  // namespace
