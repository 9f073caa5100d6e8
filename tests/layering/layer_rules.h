#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The declared libraries (cmake/layers.txt): each folder and the folders it links.
struct LayerRules {
  std::map<std::string, std::vector<std::string>> links;
  std::vector<std::string> lines;  // the declaration lines, without comments and blank lines
  std::string error;               // "" when the text is a valid declaration
};

// Reads "folder: link link ..." lines; '#' starts a comment. An undeclared link, a folder
// declared twice or a circle of links is an error.
LayerRules ParseLayerRules(const std::string& text);

// The folder and every folder it reaches through its links.
std::set<std::string> ReachableFolders(const LayerRules& rules, const std::string& folder);

struct IncludeReport {
  std::vector<std::string> violations;                       // "file:line: ..." messages
  std::map<std::pair<std::string, std::string>, int> graph;  // (from, to) folder -> includes
  int files = 0;
};

// Reads every .cpp and .h under `root`/`top` for each top folder and checks each
// #include "..." against the rules. Files are named relative to `root`.
IncludeReport CheckIncludes(const std::string& root, const std::vector<std::string>& tops,
                            const LayerRules& rules);

// The lines of the first ``` block after the "### Layout" heading of a README.
std::vector<std::string> ReadmeLayoutLines(const std::string& readme);
