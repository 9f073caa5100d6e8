/*
 * Joins a file name to the data folder or the program folder.
 */
#include "core/app/data_paths.h"

#include "core/base/file_io.h"

std::string DataPaths::DataFile(const std::string& name) const {
  return JoinPath(data_folder, name);
}

std::string DataPaths::ProgramFile(const std::string& name) const {
  return JoinPath(program_folder, name);
}
