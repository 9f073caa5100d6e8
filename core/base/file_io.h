#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/status.h"

// Whole-file reads and atomic writes. Writes go to a temporary file in the same folder that is
// synced and renamed over the target, and the folder is synced after the rename, so an
// interrupted or failed save leaves the previous file whole and a finished one survives a power
// loss. A save through a symbolic link writes the link's target (the link stays), and a file
// keeps its permissions. Temporaries are named ".<name>.nimbrel-tmp-XXXXXX"; a save removes
// those that an interrupted earlier save of the same file left behind, but never one that a
// save still under way (in this or another process) is writing.

struct FileBytes {
  bool ok = false;
  bool missing = false;  // the file does not exist
  std::string error;     // the system's description when not ok
  std::vector<uint8_t> bytes;
};

FileBytes ReadWholeFile(const std::string& path);

// Writes `bytes` to `path` atomically, creating the parent folder when needed. On failure the
// message names the file and the system's reason.
Status WriteFileAtomic(const std::string& path, std::string_view bytes);
Status WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
// "<folder>/.<name>.nimbrel-tmp-": what the temporary files of a save of `path` start with (six
// more characters follow).
std::string TempFileNamePrefix(const std::string& path);

// Moves a file the program cannot read out of the way of the next save, keeping it whole as
// "<path>.damaged" ("<path>.damaged-2", -3, ... when that name is taken, so an earlier kept file
// stays). Returns the new path, or "" when the file could not be moved.
std::string KeepDamagedFile(const std::string& path);

bool FileExists(const std::string& path);
// Folder of a path including the trailing separator ("" when the path has none).
std::string FolderOf(const std::string& path);
// Joins a folder and a file name with exactly one separator.
std::string JoinPath(const std::string& folder, const std::string& name);
