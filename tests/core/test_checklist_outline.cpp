#include <gtest/gtest.h>

#include <random>

#include "core/base/file_io.h"
#include "core/base/text_codec.h"
#include "core/checklists/checklist_outline.h"
#include "temp_folder.h"
#include "tool_runner.h"

namespace {

const char kOutline[] =
    "# C172 sample\n"
    "C172\n"
    "  Normal\n"
    "    Before takeoff\n"
    "      Run-up\n"
    "        Parking brake:SET\n"
    "        Mags:Check, 125 RPM drop max\n"
    "\n"
    "        Mixture:rich:full\n"
    "      Line-up\n"
    "        Transponder:ALT\n"
    "R22\n";

}  // namespace

TEST(ChecklistOutline, ReadsLevelsChecksAndComments) {
  const ChecklistOutlineRead read = ReadChecklistOutline(kOutline);
  ASSERT_TRUE(read.status.ok) << read.status.message;
  const std::vector<ChecklistRecord> expected = {{0, "C172"},
                                                 {1, "Normal"},
                                                 {2, "Before takeoff"},
                                                 {3, "Run-up"},
                                                 {4, "Parking brake:SET"},
                                                 {4, "Mags:Check, 125 RPM drop max"},
                                                 {4, "Mixture:rich:full"},
                                                 {3, "Line-up"},
                                                 {4, "Transponder:ALT"},
                                                 {0, "R22"}};
  EXPECT_EQ(read.records, expected);
  // Written back, it is the outline without the comment and the blank line.
  EXPECT_EQ(WriteChecklistOutline(read.records),
            "C172\n  Normal\n    Before takeoff\n      Run-up\n        Parking brake:SET\n"
            "        Mags:Check, 125 RPM drop max\n        Mixture:rich:full\n      Line-up\n"
            "        Transponder:ALT\nR22\n");
  // CR LF line ends and a byte order mark are accepted.
  EXPECT_EQ(ReadChecklistOutline("\xEF\xBB\xBF"
                                 "A\r\n  B\r\n")
                .records,
            (std::vector<ChecklistRecord>{{0, "A"}, {1, "B"}}));
}

TEST(ChecklistOutline, OddTextsRoundTripByteForByte) {
  const std::vector<ChecklistRecord> odd = {{0, " leading and trailing  "},
                                            {1, "#hash"},
                                            {2, "back\\slash"},
                                            {3, "tab\there\nnew line\r"},
                                            {4, ""},
                                            {4, "20\xC2\xB0 flaps"},
                                            {4, "bad \xFF\xC0 utf-8 \xE2\x82"},
                                            {4, "\\x41 looks escaped"}};
  const std::string outline = WriteChecklistOutline(odd);
  const ChecklistOutlineRead read = ReadChecklistOutline(outline);
  ASSERT_TRUE(read.status.ok) << read.status.message << "\n" << outline;
  EXPECT_EQ(read.records, odd);

  // Random texts of any non-zero bytes, at random valid levels.
  std::mt19937 rng(3);
  for (int run = 0; run < 300; ++run) {
    std::vector<ChecklistRecord> records;
    int level = 0;
    for (int i = 0; i < 12; ++i) {
      ChecklistRecord r;
      r.level = static_cast<uint8_t>(level);
      const size_t size = rng() % 40;
      for (size_t k = 0; k < size; ++k) r.text += static_cast<char>(1 + rng() % 255);
      records.push_back(r);
      level = static_cast<int>(rng() % static_cast<unsigned>(std::min(level + 2, 5)));
    }
    const ChecklistOutlineRead again = ReadChecklistOutline(WriteChecklistOutline(records));
    ASSERT_TRUE(again.status.ok) << again.status.message;
    ASSERT_EQ(again.records, records);
  }
}

TEST(ChecklistOutline, MalformedLinesNameTheirLine) {
  struct Case {
    const char* outline;
    const char* message;
  } cases[] = {
      {"  Tab first\n", "Line 1: the first line must be an aircraft, not indented."},
      {"C172\n\n      Subgroup\n",
       "Line 3: a level is skipped; indent two spaces more than the "
       "line above at most."},
      {"C172\n   Odd\n", "Line 2: the indentation is not a multiple of two spaces."},
      {"C172\n\tTab\n", "Line 2: indent with spaces, two for each level."},
      {"A\n  B\n    C\n      D\n        E\n          F\n",
       "Line 6: too deep: an item is the fifth level (eight spaces)."},
      {"A\n  B \xC3\x28\n", "Line 2: the line is not valid UTF-8."},
      {"A\n  ends with \\\n", "Line 2: a backslash ends the line; write \\\\ for a backslash."},
      {"A\n  \\q\n", "Line 2: unknown escape \\q; a backslash is written \\\\."},
      {"A\n  \\x4\n", "Line 2: \\x needs two hexadecimal digits."},
      {"A\n  \\x00\n", "Line 2: a text cannot hold a zero byte."},
  };
  for (const Case& c : cases) {
    const ChecklistOutlineRead read = ReadChecklistOutline(c.outline);
    EXPECT_EQ(read.status.message, c.message) << c.outline;
    EXPECT_TRUE(read.records.empty());
  }
  // 254 bytes fit a text; 255 do not ("é" is two bytes).
  std::string fits = "A\n  ";
  for (int i = 0; i < 127; ++i) fits += "\xC3\xA9";
  EXPECT_TRUE(ReadChecklistOutline(fits).status.ok);
  EXPECT_EQ(ReadChecklistOutline(fits + "x").status.message,
            "Line 2: the text is 255 bytes long; a checklist text holds at most 254 bytes of "
            "UTF-8.");
}

TEST(ChecklistOutline, ToolDumpsAndBuildsAndWritesNothingOnError) {
  TempFolder folder;
  const std::string outline = folder.File("c172.txt");
  const std::string db = folder.File("checklist.db");
  ASSERT_TRUE(WriteFileAtomic(outline, std::string(kOutline)).ok);
  ToolRun run = RunNimbrelTool("checklist build '" + outline + "' '" + db + "'");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const ChecklistFileRead file = DecodeChecklistFile(ReadWholeFile(db).bytes);
  ASSERT_TRUE(file.status.ok);
  EXPECT_EQ(ChecklistRecords(file.image), ReadChecklistOutline(kOutline).records);

  run = RunNimbrelTool("checklist dump '" + db + "'", true);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, WriteChecklistOutline(ReadChecklistOutline(kOutline).records));
  // Built again from the dump, the file is the same to the byte.
  const std::string dumped = folder.File("dumped.txt");
  const std::string again = folder.File("again.db");
  ASSERT_TRUE(WriteFileAtomic(dumped, run.output).ok);
  ASSERT_EQ(RunNimbrelTool("checklist build '" + dumped + "' '" + again + "'").exit_code, 0);
  EXPECT_EQ(ReadWholeFile(again).bytes, ReadWholeFile(db).bytes);

  const std::string bad = folder.File("bad.txt");
  const std::string not_written = folder.File("never.db");
  ASSERT_TRUE(WriteFileAtomic(bad, std::string("A\n      too deep\n")).ok);
  run = RunNimbrelTool("checklist build '" + bad + "' '" + not_written + "'");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("bad.txt: Line 2: a level is skipped"), std::string::npos)
      << run.output;
  EXPECT_FALSE(FileExists(not_written));

  ASSERT_TRUE(WriteFileAtomic(bad, std::string("NotAChecklist")).ok);
  run = RunNimbrelTool("checklist dump '" + bad + "'");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("Invalid checklist data file."), std::string::npos) << run.output;
  EXPECT_EQ(RunNimbrelTool("checklist dump").exit_code, 2);
}

TEST(Utf8Validity, WellFormedSequencesOnly) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"plain", true},
               {"20\xC2\xB0", true},
               {"\xE2\x82\xAC", true},       // euro sign
               {"\xF0\x9F\x98\x80", true},   // U+1F600
               {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
               {"\xC0\x80", false},          // overlong zero
               {"\xE0\x80\xAF", false},      // overlong slash
               {"\xED\xA0\x80", false},      // a surrogate
               {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
               {"\xE2\x82", false},          // cut short
               {"\x80", false},              // a stray continuation byte
               {"\xFF", false}};
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}
