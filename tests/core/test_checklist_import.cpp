/*
 * Checks the import of checklists from Markdown, from text to the question put to the user.
 * ReadChecklistMarkdown turns headings and list items into a flat list of records, each with a
 * level from 0 for an aircraft to 4 for an item, or reports the first bad line.
 * MergeChecklistAircraft then combines such a list with the current one, treating each level 0
 * record and the records after it as one aircraft. ChecklistImportQuestion words the result.
 */
#include <gtest/gtest.h>

#include "core/checklists/checklist_import.h"
#include "core/checklists/checklist_outline.h"

namespace {

// Each line tries one variation: all three bullet signs, task boxes, a closing run of #, an
// escaped # and a Windows line end. Blank lines are skipped.
const char kMarkdown[] =
    "# C172\n"
    "## Normal\n"
    "### Before takeoff\n"
    "#### Run-up\n"
    "- Parking brake: SET\n"
    "* Mags : Check, 125 RPM drop max\n"
    "\n"
    "+ [ ] Mixture: rich: full\n"
    "  - [x] Trim\n"
    "#### Line-up ####\n"
    "- Transponder:ALT\n"
    "- \\# of people: briefed\n"
    "# R22\r\n";

}  // namespace

TEST(ChecklistMarkdown, ReadsHeadingsAndItems) {
  const ChecklistOutlineRead read = ReadChecklistMarkdown(kMarkdown);
  ASSERT_TRUE(read.status.ok) << read.status.message;
  // Spaces around the first colon are removed, and later colons stay in the check text, as in
  // "rich: full". An item without a colon keeps its text alone.
  const std::vector<ChecklistRecord> expected = {{0, "C172"},
                                                 {1, "Normal"},
                                                 {2, "Before takeoff"},
                                                 {3, "Run-up"},
                                                 {4, "Parking brake:SET"},
                                                 {4, "Mags:Check, 125 RPM drop max"},
                                                 {4, "Mixture:rich: full"},
                                                 {4, "Trim"},
                                                 {3, "Line-up"},
                                                 {4, "Transponder:ALT"},
                                                 {4, "# of people:briefed"},
                                                 {0, "R22"}};
  EXPECT_EQ(read.records, expected);
  // With its byte order mark too.
  EXPECT_EQ(ReadChecklistMarkdown(std::string("\xEF\xBB\xBF") + kMarkdown).records, expected);
}

TEST(ChecklistMarkdown, ErrorsNameTheLine) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"## Normal\n", "Line 1: a tab (##) needs an aircraft (#) above it."},
      {"# A\n\n### G\n", "Line 3: a group (###) needs a tab (##) above it."},
      {"# A\n## T\n### G\n- item\n", "Line 4: an item (-) needs a subgroup (####) above it."},
      {"# A\nSome notes\n", "Line 2: not a heading (# to ####) or an item (\"- item: check\")."},
      {"# A\n##### Deep\n",
       "Line 2: five or more # are no level: # aircraft, ## tab, ### group, "
       "#### subgroup, and items as \"- item: check\"."},
      {"#A\n", "Line 1: a space must follow the # of a heading."},
      {"# \n", "Line 1: the heading has no text."},
      {"# A\n## T\n### G\n#### S\n- \n", "Line 5: the item has no text."},
      {"    # A\n",
       "Line 1: indented four spaces or more; headings and items start the line (up "
       "to three spaces)."},
      {"# Z\xFCrich\n", "Line 1: the line is not valid UTF-8."},
      {"# " + std::string(255, 'x') + "\n",
       "Line 1: the text is 255 bytes long; a checklist text holds at most 254 bytes of UTF-8."},
  };
  for (const auto& c : cases) {
    const ChecklistOutlineRead read = ReadChecklistMarkdown(c.text);
    EXPECT_FALSE(read.status.ok) << c.text;
    EXPECT_EQ(read.status.message, c.message);
    // Nothing is kept from a failed read, even where valid lines came before the bad one.
    EXPECT_TRUE(read.records.empty());
  }
}

TEST(ChecklistMarkdown, PathsByExtension) {
  EXPECT_TRUE(IsMarkdownChecklistPath("/a/C172.md"));
  EXPECT_TRUE(IsMarkdownChecklistPath("/a/C172.MARKDOWN"));
  EXPECT_FALSE(IsMarkdownChecklistPath("/a/C172.txt"));
  // A name that is just "md" has no extension.
  EXPECT_FALSE(IsMarkdownChecklistPath("md"));
}

// Imported aircraft replace those of their name in place (letter case ignored), one for one;
// the others are added at the end.
TEST(ChecklistMerge, ReplacesByNameAndAddsTheRest) {
  const std::vector<ChecklistRecord> current = {{0, "C172"}, {1, "Old"},  {0, "R22"},
                                                {1, "Keep"}, {0, "C172"}, {1, "Second"}};
  const std::vector<ChecklistRecord> imported = {{0, "c172"},  {1, "New"},  {0, "PA28"},
                                                 {1, "Added"}, {0, "C172"}, {1, "New second"}};
  // The first C172 in the import takes the place of the first one in the current list and the
  // second that of the second, each with all its records, so "Old" and "Second" disappear. PA28
  // matches nothing and goes to the end.
  const ChecklistMerge m = MergeChecklistAircraft(current, imported);
  const std::vector<ChecklistRecord> expected = {{0, "c172"}, {1, "New"},  {0, "R22"},
                                                 {1, "Keep"}, {0, "C172"}, {1, "New second"},
                                                 {0, "PA28"}, {1, "Added"}};
  EXPECT_EQ(m.records, expected);
  // Names are listed as the import spells them.
  EXPECT_EQ(m.replaced, (std::vector<std::string>{"c172", "C172"}));
  EXPECT_EQ(m.added, (std::vector<std::string>{"PA28"}));
  EXPECT_EQ(ChecklistImportQuestion("C172.md", m),
            "Import 3 aircraft from C172.md?\nReplaces: c172, C172\nAdds: PA28\nOK in the editor "
            "keeps the checklists; Cancel there leaves them as they were.");
  // A whole checklist imported over itself is itself.
  EXPECT_EQ(MergeChecklistAircraft(current, current).records, current);
}
