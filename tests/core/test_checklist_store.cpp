#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "core/checklists/checklist_store.h"
#include "temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The 37-byte file of an aircraft "Sample" with tab "1", group "A" and an empty subgroup "1",
// written out by hand.
const Bytes kSampleFile = {0x43, 0x68, 0x65, 0x63, 0x6B, 0x4C, 0x69, 0x73, 0x74, 0x00,  // CheckList
                           0x01, 0x00,                                                  // version
                           0x15, 0x00, 0x00, 0x00,                                      // N = 21
                           0x00, 0x07, 'S',  'a',  'm',  'p',  'l',  'e',  0x00,        // aircraft
                           0x01, 0x02, '1',  0x00,                                      // tab
                           0x02, 0x02, 'A',  0x00,                                      // group
                           0x03, 0x02, '1',  0x00};                                     // subgroup

// Two aircraft: C172 with two tabs (the second one's last group ends the image of C172), then R22
// with no tabs; a third aircraft with everything at the end.
const std::vector<ChecklistRecord> kTree = {{0, "C172"},
                                            {1, "Normal"},
                                            {2, "Preflight"},
                                            {3, "Cabin"},
                                            {4, "Master switch:ON"},
                                            {4, "Fuel quantity:Check"},
                                            {3, "Wings"},
                                            {4, "Mixture:rich:full"},
                                            {2, "Before takeoff"},
                                            {3, "Run-up"},
                                            {4, "Mags"},
                                            {1, "Emergency"},
                                            {2, "Engine fire"},
                                            {3, "In flight"},
                                            {4, "Fuel:Off"},
                                            {0, "R22"},
                                            {0, "PA28"},
                                            {1, "Normal"},
                                            {2, "Cruise"},
                                            {3, "Level"},
                                            {4, "Power:65 % \xC2\xB0"}};

Bytes FileOf(const std::vector<ChecklistRecord>& records) {
  return EncodeChecklistFile(BuildChecklistImage(records).image);
}

std::vector<std::string> Texts(const std::vector<ChecklistEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.text);
  return out;
}

}  // namespace

TEST(ChecklistStore, TheWorkedExampleFileInBothDirections) {
  const ChecklistImageBuild built =
      BuildChecklistImage({{0, "Sample"}, {1, "1"}, {2, "A"}, {3, "1"}});
  ASSERT_TRUE(built.status.ok);
  EXPECT_EQ(EncodeChecklistFile(built.image), kSampleFile);

  TempFolder folder;
  const std::string path = folder.File("checklist.db");
  ASSERT_TRUE(WriteFileAtomic(path, kSampleFile).ok);
  ChecklistStore store;
  ASSERT_TRUE(store.Load(path).ok);
  EXPECT_EQ(store.aircraft_index(), (std::vector<uint32_t>{0, 21}));
  EXPECT_EQ(store.AircraftNames(), std::vector<std::string>{"Sample"});
  const auto tabs = store.Tabs(0);
  ASSERT_EQ(tabs, (std::vector<ChecklistEntry>{{"1", 9}}));
  const auto groups = store.Groups(tabs[0].offset);
  ASSERT_EQ(groups, (std::vector<ChecklistEntry>{{"A", 13}}));
  const auto subgroups = store.Subgroups(groups[0].offset);
  ASSERT_EQ(subgroups, (std::vector<ChecklistEntry>{{"1", 17}}));
  EXPECT_TRUE(store.Items(subgroups[0].offset).empty());
  EXPECT_FALSE(store.modified());
}

TEST(ChecklistStore, QueriesStopAtTheirLevelAndAtTheImageEdges) {
  ChecklistStore store;
  ASSERT_TRUE(store.ReplaceImage(BuildChecklistImage(kTree).image));
  EXPECT_EQ(store.AircraftNames(), (std::vector<std::string>{"C172", "R22", "PA28"}));
  EXPECT_EQ(Texts(store.Tabs(0)), (std::vector<std::string>{"Normal", "Emergency"}));
  EXPECT_TRUE(store.Tabs(1).empty());  // R22 has none; C172's end where R22 begins
  EXPECT_TRUE(store.Tabs(3).empty());  // past the last aircraft
  const auto normal = store.Tabs(0)[0];
  EXPECT_EQ(Texts(store.Groups(normal.offset)),
            (std::vector<std::string>{"Preflight", "Before takeoff"}));
  const auto preflight = store.Groups(normal.offset)[0];
  const auto subgroups = store.Subgroups(preflight.offset);
  EXPECT_EQ(Texts(subgroups), (std::vector<std::string>{"Cabin", "Wings"}));
  EXPECT_EQ(store.Items(subgroups[0].offset),
            (std::vector<std::string>{"Master switch:ON", "Fuel quantity:Check"}));
  // The emergency tab's group runs to the next aircraft, not into it.
  const auto emergency = store.Tabs(0)[1];
  EXPECT_EQ(Texts(store.Groups(emergency.offset)), std::vector<std::string>{"Engine fire"});
  // The last tab of the last aircraft ends at the end of the image.
  const auto pa28 = store.Tabs(2)[0];
  const auto cruise = store.Groups(pa28.offset)[0];
  const auto level = store.Subgroups(cruise.offset)[0];
  EXPECT_EQ(store.Items(level.offset), std::vector<std::string>{"Power:65 % \xC2\xB0"});
  // Offsets beyond the image give nothing.
  EXPECT_TRUE(store.Groups(100000).empty());
  EXPECT_TRUE(store.Items(static_cast<uint32_t>(store.image().size())).empty());
}

TEST(ChecklistStore, ItemsSplitAtTheFirstColonAndTextsCountUtf8Bytes) {
  EXPECT_EQ(SplitChecklistItem("Master switch:ON"), (ChecklistItem{"Master switch", "ON"}));
  EXPECT_EQ(SplitChecklistItem("Mixture:rich:full"), (ChecklistItem{"Mixture", "rich:full"}));
  EXPECT_EQ(SplitChecklistItem("Brief passengers"), (ChecklistItem{"Brief passengers", ""}));
  // "20°" is 4 bytes: the length byte is 5.
  const Bytes image = BuildChecklistImage({{0, "20\xC2\xB0"}}).image;
  EXPECT_EQ(image, (Bytes{0, 5, '2', '0', 0xC2, 0xB0, 0}));
  // 254 bytes fit; 255 are refused with the text named.
  EXPECT_TRUE(BuildChecklistImage({{0, std::string(254, 'x')}}).status.ok);
  const ChecklistImageBuild long_text = BuildChecklistImage({{0, std::string(255, 'y')}});
  EXPECT_FALSE(long_text.status.ok);
  EXPECT_NE(long_text.status.message.find("255 bytes"), std::string::npos);
  EXPECT_FALSE(BuildChecklistImage({{5, "x"}}).status.ok);
  // A record round trip keeps every text.
  EXPECT_EQ(ChecklistRecords(BuildChecklistImage(kTree).image), kTree);
}

TEST(ChecklistStore, DamagedFilesAreRefusedAtEveryLength) {
  const Bytes good = FileOf(kTree);
  // Every cut-short file is refused, and none reads past its end (the sanitizer build checks).
  for (size_t n = 0; n < good.size(); ++n) {
    const ChecklistFileRead read = DecodeChecklistFile({good.data(), n});
    EXPECT_FALSE(read.status.ok) << n;
    EXPECT_TRUE(read.image.empty()) << n;
  }
  EXPECT_TRUE(DecodeChecklistFile(good).status.ok);
  // An empty image is a valid, empty checklist.
  EXPECT_TRUE(DecodeChecklistFile(EncodeChecklistFile({})).status.ok);

  // The file's records "C172", "Normal" and "Preflight" start at bytes 16, 23 and 32.
  const std::string invalid = std::string(kChecklistInvalidMessage) + "\n";
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
    std::string message;
  } cases[] = {
      {"signature", 0, 'c', kChecklistInvalidMessage},
      {"signature's zero", 9, 'x', kChecklistInvalidMessage},
      {"version 2", 10, 2, kChecklistVersionMessage},
      {"image longer than the file", 12, 0xFF, kChecklistInvalidMessage},
      {"first record runs past the image", 17, 0xFF,
       invalid + "Record 1 (byte 16) runs past the end of the checklist."},
      {"a text without its zero", 17, 3,
       invalid + "Record 1 (byte 16) does not end its text with a zero byte."},
      {"a record length of 0", 17, 0,
       invalid + "Record 1 (byte 16) has a length of 0; a text has at least its zero byte."},
      {"level 9", 16, 9, invalid + "Record 1 (byte 16) has level 9; the levels are 0 to 4."},
      {"a zero inside a text", 19, 0,
       invalid + "Record 1 (byte 16) holds a zero byte inside its text."},
      {"a tab first", 16, 1,
       invalid + "Record 1 (byte 16) is a tab before any aircraft; a tab belongs under an "
                 "aircraft."},
      {"a group right under its aircraft", 23, 2,
       invalid + "Record 2 (byte 23) is a group directly under an aircraft; a group belongs "
                 "under a tab."},
      {"an item right under its tab", 32, 4,
       invalid + "Record 3 (byte 32) is an item directly under a tab; an item belongs under "
                 "a subgroup."},
  };
  ASSERT_EQ(good[23], 1);  // "Normal" is a tab
  ASSERT_EQ(good[32], 2);  // "Preflight" is a group
  for (const Case& c : cases) {
    Bytes bad = good;
    bad[c.offset] = c.value;
    EXPECT_EQ(DecodeChecklistFile(bad).status.message, c.message) << c.what;
  }
  // The last record's length running one byte past the image.
  Bytes last = good;
  // "Power:65 % °" is 13 bytes: its length byte (14) sits 15 bytes before the end.
  ASSERT_EQ(last[last.size() - 15], 14);
  last[last.size() - 15] = 15;
  EXPECT_EQ(DecodeChecklistFile(last).status.message.rfind(invalid + "Record 21 ", 0), 0u);
}

// What the reader accepts is what the editor keeps and the outline writes back: a record with no
// parent, and a zero byte inside a text, are refused, also when an image is built.
TEST(ChecklistStore, RecordsWithoutAParentAndInnerZerosAreRefusedEverywhere) {
  EXPECT_EQ(BuildChecklistImage({{0, "A"}, {2, "G"}}).status.message,
            "Record 2 is a group with no tab above it.");
  EXPECT_EQ(BuildChecklistImage({{3, "S"}}).status.message,
            "Record 1 is a subgroup with no group above it.");
  EXPECT_EQ(BuildChecklistImage({{0, std::string("a\0b", 3)}}).status.message,
            "Record 1 holds a zero byte inside its text.");
  EXPECT_TRUE(
      BuildChecklistImage({{0, "A"}, {1, "T"}, {2, "G"}, {3, "S"}, {4, "I"}, {1, "U"}}).status.ok);
  // The file: "Notes" with an item directly under it.
  ChecklistStore store;
  const Bytes orphan = {0,   5,   'C', '1', '7', '2', 0, 1, 2,   'N', 0,   2,   6,
                        'N', 'o', 't', 'e', 's', 0,   4, 5, 'F', 'u', 'e', 'l', 0};
  EXPECT_FALSE(IsValidChecklistImage(orphan));
  EXPECT_FALSE(store.ReplaceImage(orphan));
  EXPECT_EQ(CheckChecklistImage(orphan).message,
            "Record 4 (byte 19) is an item directly under a group; an item belongs under a "
            "subgroup.");
}

TEST(ChecklistStore, LoadFailuresLeaveAnEmptyStoreAndSavesAreAtomic) {
  TempFolder folder;
  const std::string path = folder.File("checklist.db");
  ChecklistStore store;
  EXPECT_EQ(store.Load(path).message, kChecklistNotFoundMessage);
  ASSERT_TRUE(store.ReplaceImage(BuildChecklistImage(kTree).image));
  EXPECT_TRUE(store.modified());
  ASSERT_TRUE(store.Save(path).ok);
  EXPECT_FALSE(store.modified());
  EXPECT_EQ(ReadWholeFile(path).bytes, FileOf(kTree));

  ChecklistStore loaded;
  ASSERT_TRUE(loaded.Load(path).ok);
  EXPECT_EQ(loaded.image(), store.image());
  EXPECT_FALSE(loaded.Differs(store.image()));
  EXPECT_TRUE(loaded.Differs(BuildChecklistImage({{0, "C172"}}).image));
  // An invalid image from outside is refused and the store keeps its own.
  EXPECT_FALSE(loaded.ReplaceImage({0, 200, 'x'}));
  EXPECT_EQ(loaded.AircraftNames().size(), 3u);

  // A damaged file empties the store and is told apart from a missing one.
  Bytes bad = FileOf(kTree);
  bad[10] = 7;
  ASSERT_TRUE(WriteFileAtomic(path, bad).ok);
  bool refused = false;
  EXPECT_EQ(loaded.Load(path, &refused).message, kChecklistVersionMessage);
  EXPECT_TRUE(refused);
  EXPECT_EQ(loaded.Load(folder.File("none.db"), &refused).message, kChecklistNotFoundMessage);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(loaded.AircraftNames().empty());
  EXPECT_EQ(loaded.aircraft_index(), std::vector<uint32_t>{0});

  // A save that cannot be written (a file stands where the folder should be) keeps the store
  // and its mark.
  ASSERT_TRUE(store.ReplaceImage(BuildChecklistImage({{0, "R44"}}).image));
  ASSERT_TRUE(WriteFileAtomic(folder.File("blocker"), std::string("x")).ok);
  const Status failed = store.Save(folder.File("blocker/checklist.db"));
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.message.rfind(kChecklistSaveFailedMessage, 0), 0u);
  EXPECT_TRUE(store.modified());
  EXPECT_EQ(store.AircraftNames(), std::vector<std::string>{"R44"});
}
