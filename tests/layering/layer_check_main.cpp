// layer_check ROOT: checks the includes of core/, ui/ and tools/ against cmake/layers.txt and the
// README's Layout section, and prints the folders' include graph. Exit 1 on any violation.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "layer_rules.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: layer_check SOURCE_ROOT\n");
    return 2;
  }
  const std::string root = argv[1];
  const LayerRules rules = ParseLayerRules(ReadText(root + "/cmake/layers.txt"));
  if (!rules.error.empty()) {
    std::fprintf(stderr, "cmake/layers.txt: %s\n", rules.error.c_str());
    return 1;
  }
  const IncludeReport report = CheckIncludes(root, {"core", "ui", "tools"}, rules);
  std::printf("Include graph (%d files): folder -> folder: includes\n", report.files);
  for (const auto& [edge, count] : report.graph) {
    if (edge.first != edge.second) {
      std::printf("  %s -> %s: %d\n", edge.first.c_str(), edge.second.c_str(), count);
    }
  }
  int failures = 0;
  for (const std::string& v : report.violations) {
    std::fprintf(stderr, "%s\n", v.c_str());
    ++failures;
  }
  if (ReadmeLayoutLines(ReadText(root + "/README.md")) != rules.lines) {
    std::fprintf(stderr, "README.md: the Layout section's block differs from cmake/layers.txt\n");
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
