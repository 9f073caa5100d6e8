/*
 * Checks that a checklist survives the trip between its indented text outline and its binary file.
 * One way, ReadChecklistOutline turns text into records, BuildChecklistImage packs them into an
 * image and EncodeChecklistFile wraps that as a file; the other way runs DecodeChecklistFile,
 * ChecklistRecords and WriteChecklistOutline. Some tests call these functions directly with tables
 * and random records, others run the command line tool on files in a temporary folder and compare
 * the results with the direct calls. The generators use fixed seeds, so a failing random case
 * comes back on the next run.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/base/file_io.h"
#include "core/base/text_codec.h"
#include "core/checklists/checklist_outline.h"
#include "temp_folder.h"
#include "tool_runner.h"

namespace {

// Two spaces make one level, so the eight spaces before "Mags" put it at level 4. The comment and
// the blank line must yield no record. The parser test and the tool test share this text, and a
// change here must be carried into the expected records and the expected outline below.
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
  // The level is the number of leading spaces divided by two: "Run-up" has six and gets level 3.
  // Colons stay in the text, since the outline does not split items. A line may climb several
  // levels at once, as from "Transponder:ALT" at 4 to "R22" at 0.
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
  // Each text would be misread if written plainly: leading spaces as indentation, '#' as a
  // comment, a new line as the end of the record, an empty text as a blank line. The last one
  // holds a literal backslash, x, 4, 1 and must not come back as "A". The levels descend one at a
  // time so that the records form a valid tree.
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
  // The generator's raw output is fixed by the C++ standard for a given seed, so the 300 runs see
  // the same records on every platform.
  for (int run = 0; run < 300; ++run) {
    std::vector<ChecklistRecord> records;
    // The first record has to be an aircraft, hence level 0.
    int level = 0;
    for (int i = 0; i < 12; ++i) {
      ChecklistRecord r;
      r.level = static_cast<uint8_t>(level);
      // Sizes run from 0 to 39, which includes empty texts and stays far below the limit of 254
      // bytes.
      const size_t size = rng() % 40;
      // The sum lies between 1 and 255: a zero byte is left out because a text cannot hold one.
      for (size_t k = 0; k < size; ++k) r.text += static_cast<char>(1 + rng() % 255);
      records.push_back(r);
      // The next level is at most one deeper and never above 4. After level 0 the modulus is 2,
      // giving 0 or 1; after level 4 it is min(6, 5) = 5, giving 0 to 4.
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
    // A failed read gives no records at all, even when the lines before the bad one were well
    // formed, so a caller cannot mistake part of a tree for the whole.
    EXPECT_TRUE(read.records.empty());
  }
  // 254 bytes fit a text; 255 do not ("é" is two bytes).
  std::string fits = "A\n  ";
  // 127 times two bytes is 254. With its closing zero the text then takes 255, the largest value
  // the record's single length byte can hold. The indentation does not count, and the last line
  // needs no line end.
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
  // The file written by the tool is decoded here in the test, so the tool's own dump command is
  // not needed to judge its build command.
  const ChecklistFileRead file = DecodeChecklistFile(ReadWholeFile(db).bytes);
  ASSERT_TRUE(file.status.ok);
  EXPECT_EQ(ChecklistRecords(file.image), ReadChecklistOutline(kOutline).records);

  run = RunNimbrelTool("checklist dump '" + db + "'", true);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, WriteChecklistOutline(ReadChecklistOutline(kOutline).records));
  // Built again from the dump, the file is the same to the byte.
  const std::string dumped = folder.File("dumped.txt");
  // The dump has lost the comment and the blank line of the first outline, so equal files also
  // show that neither leaves a trace in the binary form.
  const std::string again = folder.File("again.db");
  ASSERT_TRUE(WriteFileAtomic(dumped, run.output).ok);
  ASSERT_EQ(RunNimbrelTool("checklist build '" + dumped + "' '" + again + "'").exit_code, 0);
  EXPECT_EQ(ReadWholeFile(again).bytes, ReadWholeFile(db).bytes);

  // Six spaces mean level 3, but only level 1 may follow the aircraft "A".
  const std::string bad = folder.File("bad.txt");
  const std::string not_written = folder.File("never.db");
  ASSERT_TRUE(WriteFileAtomic(bad, std::string("A\n      too deep\n")).ok);
  run = RunNimbrelTool("checklist build '" + bad + "' '" + not_written + "'");
  EXPECT_EQ(run.exit_code, 1);
  // Only a part of the output is searched for, because the folder in front of the file name
  // differs from run to run.
  EXPECT_NE(run.output.find("bad.txt: Line 2: a level is skipped"), std::string::npos)
      << run.output;
  // A refused outline must not leave an output file behind, not even an empty one.
  EXPECT_FALSE(FileExists(not_written));

  ASSERT_TRUE(WriteFileAtomic(bad, std::string("NotAChecklist")).ok);
  run = RunNimbrelTool("checklist dump '" + bad + "'");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("Invalid checklist data file."), std::string::npos) << run.output;
  // Exit code 2 stands for a command with its file argument missing, while 1 above stands for
  // input that was read and refused.
  EXPECT_EQ(RunNimbrelTool("checklist dump").exit_code, 2);
}

TEST(Utf8Validity, WellFormedSequencesOnly) {
  // The cases sit on both sides of the limits: F4 8F BF BF is the last code point, and F4 90 80 80
  // would be U+110000, one past it. ED A0 80 would be U+D800, the first surrogate.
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

namespace {

// Dumped as an outline and built back, the file's bytes; empty when a step refuses.
std::vector<uint8_t> DumpAndBuildBack(const std::vector<uint8_t>& file, std::string* why) {
  const ChecklistFileRead read = DecodeChecklistFile(file);
  // This return leaves the reason unset; both callers decode the file themselves first and come
  // here only with accepted ones.
  if (!read.status.ok) return {};
  const std::string outline = WriteChecklistOutline(ChecklistRecords(read.image));
  const ChecklistOutlineRead again = ReadChecklistOutline(outline);
  if (!again.status.ok) {
    *why = again.status.message + "\n" + outline;
    return {};
  }
  const ChecklistImageBuild built = BuildChecklistImage(again.records);
  if (!built.status.ok) {
    *why = built.status.message;
    return {};
  }
  // An encoded file has at least its header, so the empty vector returned on failure can never
  // equal the file a caller expects.
  return EncodeChecklistFile(built.image);
}

// A record as bytes: level, length with the zero, the text and its zero.
void AppendRecord(std::vector<uint8_t>* image, uint8_t level, const std::string& text) {
  // Nothing is checked here, which lets the tests make records that BuildChecklistImage would
  // refuse. "C172" at level 0 becomes the seven bytes 0, 5, 'C', '1', '7', '2', 0.
  image->push_back(level);
  // The text may have at most 254 bytes; with 255 the sum of 256 would wrap to 0 in the byte.
  image->push_back(static_cast<uint8_t>(text.size() + 1));
  image->insert(image->end(), text.begin(), text.end());
  image->push_back(0);
}

}  // namespace

// Every file the reader accepts dumps and builds back to the same bytes; the reader refuses what
// could not come back whole (a record under a skipped level, a zero byte inside a text).
TEST(ChecklistOutline, EveryFileTheReaderAcceptsBuildsBackByteForByte) {
  struct Case {
    const char* what;
    // The text is a std::string so that it can carry a zero byte: the length 9 given for
    // "Fuel\0BOTH" keeps the part after the zero.
    std::vector<std::pair<uint8_t, std::string>> records;
    bool accepted;
  } cases[] = {
      {"a byte order mark starting the first name",
       {{0,
         "\xEF\xBB\xBF"
         "C172"},
        {1, "\xEF\xBB\xBF"}},
       true},
      {"a byte order mark inside a text",
       {{0,
         "A\xEF\xBB\xBF"
         "B"}},
       true},
      {"bytes that are not UTF-8", {{0, "\xFF\xFE"}, {1, "\xC0\x80"}}, true},
      {"an empty text and spaces only", {{0, ""}, {1, "   "}}, true},
      {"a zero byte inside a text", {{0, std::string("Fuel\0BOTH", 9)}}, false},
      {"an item directly under a group", {{0, "C172"}, {1, "T"}, {2, "Notes"}, {4, "Fuel"}}, false},
      {"a tab before any aircraft", {{1, "T"}, {0, "C172"}}, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image;
    for (const auto& [level, text] : c.records) AppendRecord(&image, level, text);
    // Encoding does not judge the image, so refusing a bad one is left to the decoder.
    const std::vector<uint8_t> file = EncodeChecklistFile(image);
    EXPECT_EQ(DecodeChecklistFile(file).status.ok, c.accepted) << c.what;
    if (!c.accepted) continue;
    std::string why;
    EXPECT_EQ(DumpAndBuildBack(file, &why), file) << c.what << "\n" << why;
  }

  // Random images of random records: any level, any bytes (zeros and byte order marks
  // included), mostly in tree order.
  std::mt19937 rng(20);
  int accepted = 0;
  for (int run = 0; run < 3000; ++run) {
    std::vector<uint8_t> image;
    int level = 0;
    const int records = 1 + static_cast<int>(rng() % 10);
    for (int i = 0; i < records; ++i) {
      std::string text;
      // About one text in eight starts with a byte order mark; with up to 11 more bytes it reaches
      // 14 at most, well within the length byte.
      if (rng() % 8 == 0) text = "\xEF\xBB\xBF";
      const size_t size = rng() % 12;
      for (size_t k = 0; k < size; ++k) {
        // About one byte in fifty is zero, which makes the reader refuse that image.
        text += static_cast<char>(rng() % 50 == 0 ? 0 : 1 + rng() % 255);
      }
      AppendRecord(&image, static_cast<uint8_t>(level), text);
      // About one step in forty jumps to any level from 0 to 5, where 5 is invalid and others may
      // skip a level. The remaining steps go at most one level deeper, so enough images stay
      // acceptable.
      level = rng() % 40 == 0
                  ? static_cast<int>(rng() % 6)
                  : static_cast<int>(rng() % static_cast<unsigned>(std::min(level + 2, 5)));
    }
    const std::vector<uint8_t> file = EncodeChecklistFile(image);
    // Refused images are passed over here; the table above checks which ones are refused.
    if (!DecodeChecklistFile(file).status.ok) continue;
    ++accepted;
    std::string why;
    ASSERT_EQ(DumpAndBuildBack(file, &why), file) << why;
  }
  // Without this floor the test would still pass if the reader refused nearly everything and no
  // round trip took place.
  EXPECT_GT(accepted, 1000);
}

TEST(ChecklistOutline, ToolBuildsADumpedByteOrderMarkBack) {
  TempFolder folder;
  std::vector<uint8_t> image;
  // The literal is in two parts because a C++ hex escape takes every hex digit that follows:
  // joined, "\xBFC172" would be read as one oversized escape.
  AppendRecord(&image, 0,
               "\xEF\xBB\xBF"
               "C172");
  AppendRecord(&image, 1, "Normal");
  const std::vector<uint8_t> file = EncodeChecklistFile(image);
  const std::string db = folder.File("checklist.db");
  ASSERT_TRUE(WriteFileAtomic(db, file).ok);
  const ToolRun dump = RunNimbrelTool("checklist dump '" + db + "'", true);
  ASSERT_EQ(dump.exit_code, 0) << dump.output;
  // The mark is written as escapes because the outline reader drops a raw one at the start of the
  // text, and the name would lose three bytes. An outline escape has exactly two digits, so the
  // "C" after \xBF already belongs to the name.
  EXPECT_EQ(dump.output, "\\xEF\\xBB\\xBFC172\n  Normal\n");
  const std::string outline = folder.File("dump.txt");
  ASSERT_TRUE(WriteFileAtomic(outline, dump.output).ok);
  const std::string again = folder.File("again.db");
  ASSERT_EQ(RunNimbrelTool("checklist build '" + outline + "' '" + again + "'").exit_code, 0);
  EXPECT_EQ(ReadWholeFile(again).bytes, file);

  // A file with a record under a skipped level is refused by the dump with the record named.
  std::vector<uint8_t> orphan;
  // The header takes 16 bytes and the "C172" record 7, so the second record starts at byte 23, as
  // the message says. Records are counted from 1.
  AppendRecord(&orphan, 0, "C172");
  AppendRecord(&orphan, 2, "Notes");
  ASSERT_TRUE(WriteFileAtomic(db, EncodeChecklistFile(orphan)).ok);
  const ToolRun refused = RunNimbrelTool("checklist dump '" + db + "'");
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.output.find("Invalid checklist data file. Record 2 (byte 23) is a group "
                                "directly under an aircraft"),
            std::string::npos)
      << refused.output;
}
