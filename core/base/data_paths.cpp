/*
 * Builds the full paths of the program's files from the folders held in DataPaths.
 */
#include "core/base/data_paths.h"

#include <filesystem>

#include "core/base/file_io.h"

std::string DataPaths::DataFile(const std::string& name) const {
  return JoinPath(data_folder, name);
}

std::string DataPaths::UserFolder() const {
  std::filesystem::path folder(data_folder);
  // For "/a/b/" this drops the trailing slash; otherwise parent_path() below would give "/a/b"
  // instead of "/a".
  if (!folder.has_filename()) folder = folder.parent_path();
  std::string user = folder.parent_path().string();
  if (user.empty() || user.back() != '/') user += '/';
  return user;
}

std::string DataPaths::ProgramFile(const std::string& name) const {
  return JoinPath(program_folder, name);
}

std::string DataPaths::DataOrProgramFile(const std::string& name) const {
  const std::string data = DataFile(name);
  // The fallback path is returned without checking that it exists.
  return FileExists(data) ? data : ProgramFile(name);
}
