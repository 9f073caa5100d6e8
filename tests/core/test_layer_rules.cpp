/*
 * Checks the parsing of folder link declarations, the include check that rests on them, and the
 * extraction of the layout block from a readme. Parsed rules feed both the lookup of reachable
 * folders and the scan of a source tree, which is first written to a temporary folder. One rule
 * text serves the parsing and the scanning tests, so a change to it moves the expected counts and
 * paths in both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "layer_rules.h"
#include "temp_folder.h"

namespace {

constexpr const char* kRules =
    "# comment\n"
    "core/base:\n"
    "core/navdata: core/base   # trailing comment\n"
    "core/planning: core/navdata\n"
    "ui/base: core/base\n"
    "ui/app: core/planning ui/base\n";

// The parent folders come first because an ofstream does not create them. The stream is a
// temporary, closed when its statement ends, so the text is on disk before a scan reads it.
void Put(const TempFolder& root, const std::string& file, const std::string& text) {
  const std::filesystem::path path = std::filesystem::path(root.path()) / file;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(LayerRules, DeclarationsAndTheirErrors) {
  const LayerRules rules = ParseLayerRules(kRules);
  ASSERT_EQ(rules.error, "");
  // The comment-only line does not count, which leaves five; the trailing comment and the spaces
  // before it are cut from the second.
  EXPECT_EQ(rules.lines.size(), 5u);
  EXPECT_EQ(rules.lines[1], "core/navdata: core/base");
  EXPECT_EQ(
      ReachableFolders(rules, "ui/app"),
      (std::set<std::string>{"ui/app", "core/planning", "core/navdata", "core/base", "ui/base"}));
  EXPECT_EQ(ReachableFolders(rules, "core/base"), (std::set<std::string>{"core/base"}));

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"core/base:\ncore/a: core/b\n", "core/a links core/b, which is not declared"},
      {"core/base:\ncore/base:\n", "line 2: core/base is declared twice"},
      {"core/a: core/b\ncore/b: core/c\ncore/c: core/a\n", "a circle of links: core/a -> core/b"},
      {"no colon here\n", "line 1: expected"},
  };
  for (const auto& c : bad) {
    EXPECT_NE(ParseLayerRules(c.text).error.find(c.error), std::string::npos)
        << c.text << " gave " << ParseLayerRules(c.text).error;
  }
}

// The check passes a tree that keeps to its links and names every stray include by file and line.
TEST(LayerRules, StrayIncludesAreNamedByFileAndLine) {
  const LayerRules rules = ParseLayerRules(kRules);
  TempFolder root;
  Put(root, "core/base/a.h", "#pragma once\n#include <string>\n");
  Put(root, "core/navdata/n.h", "#pragma once\n#include \"core/base/a.h\"\n");
  Put(root, "core/planning/p.cpp", "#include \"core/navdata/n.h\"\n#include \"core/base/a.h\"\n");
  Put(root, "ui/app/frame.cpp", "#include \"core/planning/p.h\"\n#include \"ui/base/v.h\"\n");
  Put(root, "ui/base/v.h", "#pragma once\n#include \"core/base/a.h\"\n");
  IncludeReport clean = CheckIncludes(root.path(), {"core", "ui"}, rules);
  // The front() is evaluated only when the expectation fails, so not on an empty list.
  EXPECT_TRUE(clean.violations.empty()) << clean.violations.front();
  EXPECT_EQ(clean.files, 5);
  // core/planning declares just core/navdata, yet may include core/base because links are followed
  // onward. The key is the including folder, then the included one.
  EXPECT_EQ((clean.graph[{"core/planning", "core/base"}]), 1);
  EXPECT_EQ((clean.graph[{"ui/app", "ui/base"}]), 1);

  // A view reaching up into the application, a base reaching into a subsystem, a header named
  // relative to its folder, and a folder no library holds.
  Put(root, "ui/base/v.cpp", "#include \"ui/base/v.h\"\n\n#include \"ui/app/frame.h\"\n");
  Put(root, "core/base/b.cpp", "#include \"core/navdata/n.h\"\n");
  Put(root, "core/navdata/m.cpp", "#include \"n.h\"\n");
  Put(root, "core/extra/x.cpp", "int x;\n");
  const IncludeReport stray = CheckIncludes(root.path(), {"core", "ui"}, rules);
  EXPECT_EQ(stray.violations.size(), 4u);
  EXPECT_TRUE(Has(stray.violations,
                  "ui/base/v.cpp:3: ui/base includes ui/app/frame.h, but ui/base does not link "
                  "ui/app"));
  EXPECT_TRUE(Has(stray.violations, "core/base/b.cpp:1: core/base includes core/navdata/n.h"));
  EXPECT_TRUE(Has(stray.violations, "core/navdata/m.cpp:1: \"n.h\" is not named"));
  // This source has no include; it is reported for its folder, so no line number follows the path.
  EXPECT_TRUE(Has(stray.violations, "core/extra/x.cpp: its folder core/extra is not"));
}

TEST(LayerRules, ReadmeLayoutBlock) {
  const std::string readme =
      "# Title\n```\nnot this\n```\n### Layout\nText.\n\n```\ncore/base:\n  ui/base: core/base\n"
      "```\n```\nnor this\n```\n";
  // The block fenced after the Layout heading is taken, not the one before it or the one after,
  // and indentation is dropped.
  EXPECT_EQ(ReadmeLayoutLines(readme),
            (std::vector<std::string>{"core/base:", "ui/base: core/base"}));
  EXPECT_TRUE(ReadmeLayoutLines("no layout\n").empty());
}
