/*
 * Turns the text of a layer declaration into a map from folder to linked folders, then holds the
 * quoted includes of a source tree against that map. ParseLayerRules comes first, and its result
 * is meant for use only while `error` is empty. CheckIncludes takes each file's folder, asks
 * ReachableFolders what that folder may include, and collects violations instead of stopping at
 * the first. The declaration lines kept by the parser can be compared with those ReadmeLayoutLines
 * pulls from a README, since both are trimmed the same way.
 */
#include "layer_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Stripping "\r" lets files with CRLF line ends read like those with LF.
std::string Trim(const std::string& s) {
  const size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The declared folder a file belongs to: its own folder, which must be declared.
std::string FolderOfFile(const std::string& relative) {
  // Only the last slash counts, so "core/a/b.h" belongs to "core/a" and takes nothing from "core".
  // A name without a slash gives "", which ParseLayerRules never accepts as a folder.
  const size_t slash = relative.rfind('/');
  return slash == std::string::npos ? "" : relative.substr(0, slash);
}

// Depth-first search over the links; `path` holds the chain of folders being visited. With a -> b
// -> c -> b the path ends as a, b, c, b, and the text starts at the first b: "b -> c -> b". Every
// link must already be a key of the map, or at() throws.
bool FindCircle(const LayerRules& rules, std::string* circle) {
  std::map<std::string, int> state;  // 1 visiting, 2 done
  std::vector<std::string> path;
  std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    // A finished folder led to no circle, so two folders sharing a link are no error and its links
    // are not walked again.
    if (state[folder] == 2) return false;
    // Pushed before the circle test so that the repeated folder also closes the printed chain.
    path.push_back(folder);
    if (state[folder] == 1) {
      const auto first = std::find(path.begin(), path.end(), folder);
      for (auto it = first; it != path.end(); ++it) *circle += (it == first ? "" : " -> ") + *it;
      return true;
    }
    state[folder] = 1;
    for (const std::string& link : rules.links.at(folder)) {
      if (visit(link)) return true;
    }
    state[folder] = 2;
    path.pop_back();
    return false;
  };
  for (const auto& [folder, links] : rules.links) {
    if (visit(folder)) return true;
  }
  return false;
}

}  // namespace

LayerRules ParseLayerRules(const std::string& text) {
  LayerRules rules;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string content = Trim(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    const size_t colon = content.find(':');
    const std::string folder = colon == std::string::npos ? "" : Trim(content.substr(0, colon));
    // A line without a colon arrives here as an empty folder name. A folder with nothing after the
    // colon is valid and links nothing.
    if (folder.empty() || Words(folder).size() != 1) {
      rules.error = "line " + std::to_string(number) + ": expected \"folder: links\"";
      return rules;
    }
    if (rules.links.count(folder)) {
      rules.error = "line " + std::to_string(number) + ": " + folder + " is declared twice";
      return rules;
    }
    rules.links[folder] = Words(content.substr(colon + 1));
    // Inner spacing is kept as written, so a comparison with other text is exact there.
    rules.lines.push_back(content);
  }
  // Checked only after all lines are read, so a folder may link one declared further down. It must
  // also precede FindCircle, which looks up every link.
  for (const auto& [folder, links] : rules.links) {
    for (const std::string& link : links) {
      if (!rules.links.count(link)) {
        rules.error = folder + " links " + link + ", which is not declared";
        return rules;
      }
    }
  }
  std::string circle;
  if (FindCircle(rules, &circle)) rules.error = "a circle of links: " + circle;
  return rules;
}

std::set<std::string> ReachableFolders(const LayerRules& rules, const std::string& folder) {
  std::set<std::string> seen;
  std::vector<std::string> todo{folder};
  while (!todo.empty()) {
    const std::string next = todo.back();
    todo.pop_back();
    // Skipping folders already seen ends the walk even if the links form a circle.
    if (!seen.insert(next).second) continue;
    const auto it = rules.links.find(next);
    if (it != rules.links.end()) todo.insert(todo.end(), it->second.begin(), it->second.end());
  }
  return seen;
}

IncludeReport CheckIncludes(const std::string& root, const std::vector<std::string>& tops,
                            const LayerRules& rules) {
  IncludeReport report;
  std::vector<std::string> files;
  for (const std::string& top : tops) {
    const fs::path base = fs::path(root) / top;
    // A missing top folder is skipped without a violation; iterating over it would throw.
    if (!fs::exists(base)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
        files.push_back(fs::relative(entry.path(), root).generic_string());
      }
    }
  }
  // Directory iteration has no fixed order; sorting keeps the violations in the same order on each
  // run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    ++report.files;
    const std::string folder = FolderOfFile(file);
    if (!rules.links.count(folder)) {
      report.violations.push_back(file + ": its folder " + folder + " is not a declared library");
      continue;
    }
    const std::set<std::string> allowed = ReachableFolders(rules, folder);
    std::ifstream in(fs::path(root) / file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string trimmed = Trim(line);
      // The prefix is 10 characters long, so the header's name starts at index 10. In `#include
      // "core/a.h"` the closing quote is at 18, giving 8 characters. Includes in angle brackets
      // don't match and are passed over.
      if (trimmed.rfind("#include \"", 0) != 0) continue;
      const size_t end = trimmed.find('"', 10);
      if (end == std::string::npos) continue;
      const std::string header = trimmed.substr(10, end - 10);
      const std::string target = FolderOfFile(header);
      const std::string where = file + ":" + std::to_string(number) + ": ";
      // A bare name such as "layer_rules.h" ends here even when the header lies beside the file,
      // because its folder is "".
      if (!rules.links.count(target)) {
        report.violations.push_back(where + "\"" + header +
                                    "\" is not named from the source root by a declared folder");
        continue;
      }
      // Counted before the link check, so the graph also shows forbidden includes, as well as
      // those within one folder.
      ++report.graph[{folder, target}];
      if (!allowed.count(target)) {
        report.violations.push_back(where + folder + " includes " + header + ", but " + folder +
                                    " does not link " + target);
      }
    }
  }
  return report;
}

std::vector<std::string> ReadmeLayoutLines(const std::string& readme) {
  std::istringstream in(readme);
  std::vector<std::string> lines;
  bool in_section = false;
  bool in_block = false;
  for (std::string line; std::getline(in, line);) {
    if (!in_section) {
      in_section = Trim(line) == "### Layout";
      continue;
    }
    // Only the start of the fence is compared, so an opening one may carry a language tag. Fences
    // above the heading are never reached, and the second one after it ends the reading.
    if (Trim(line).rfind("```", 0) == 0) {
      if (in_block) break;
      in_block = true;
      continue;
    }
    if (in_block && !Trim(line).empty()) lines.push_back(Trim(line));
  }
  return lines;
}
