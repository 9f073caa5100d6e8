#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/status.h"

// Whole-file reads and atomic writes. Writes go to a temporary file in the same folder that is
// renamed over the target, so an interrupted or failed save leaves the previous file whole.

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

bool FileExists(const std::string& path);
// Folder of a path including the trailing separator ("" when the path has none).
std::string FolderOf(const std::string& path);
// Joins a folder and a file name with exactly one separator.
std::string JoinPath(const std::string& folder, const std::string& name);
