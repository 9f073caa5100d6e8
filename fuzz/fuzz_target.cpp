/*
 * Keeps the list of registered fuzz targets and the helpers they share for failing, scratch files
 * and splitting input. Targets add themselves to the list during static initialisation. Scratch
 * files share one folder per process, so a name used again overwrites the earlier input's file.
 */
#include "fuzz/fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

std::vector<FuzzTarget>& FuzzTargets() {
  // Built on the first call, so registrations in other files work in whatever order they run.
  static std::vector<FuzzTarget> targets;
  return targets;
}

void FuzzFail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
  std::abort();
}

std::string FuzzScratchFolder() {
  static const std::string folder = [] {
    const auto path =
        std::filesystem::temp_directory_path() / ("nimbrel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

std::string FuzzScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = FuzzScratchFolder() + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) FuzzFail("scratch file cannot be written", __FILE__, __LINE__);
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

std::vector<std::string_view> FuzzSplit(std::string_view text, std::string_view separator,
                                        size_t max_parts) {
  std::vector<std::string_view> parts;
  // With max_parts 2, "a,b,c" split at "," gives "a" and "b,c"; 0 or 1 gives the whole text.
  while (parts.size() + 1 < max_parts) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.push_back(text);
  return parts;
}
