/*
 * Keeps a checklist as one flat run of bytes, the image, whose records follow each other in
 * reading order so that nesting shows in their levels alone. A file is this image behind a header,
 * and it is checked as a whole before it is accepted. The store holds the image with a table of
 * where each aircraft starts; lookups walk forward from an offset and return offsets for the next,
 * deeper lookup. A new image must be followed by RebuildIndex, and offsets obtained earlier no
 * longer apply to it.
 */
#include "core/checklists/checklist_store.h"

#include <algorithm>
#include <cstring>

#include "core/base/byte_io.h"
#include "core/base/file_io.h"
#include "core/base/format.h"

namespace {

constexpr char kSignature[] = "CheckList";  // with its zero, 10 bytes
// 10 bytes of signature, 2 of version and 4 of image length.
constexpr size_t kHeaderSize = 16;
constexpr uint16_t kVersion = 1;

// Level, text and the offset of the next record; false past the end or for a damaged record.
bool ReadRecord(std::span<const uint8_t> image, size_t offset, uint8_t* level, std::string* text,
                size_t* next) {
  // Both leading bytes must be there before the length is read. At the exact end of the image this
  // test also fails, which is how the loops over records stop.
  if (offset + 2 > image.size()) return false;
  // Counts the closing zero, so it is at least 1, and a whole record takes 2 + length bytes.
  const uint8_t length = image[offset + 1];
  if (length == 0 || offset + 2 + length > image.size()) return false;
  const uint8_t* bytes = image.data() + offset + 2;
  if (bytes[length - 1] != 0) return false;
  *level = image[offset];
  // Callers that only step over records pass null and save building the string.
  if (text)
    *text = std::string(reinterpret_cast<const char*>(bytes),
                        strnlen(reinterpret_cast<const char*>(bytes), length));
  *next = offset + 2 + length;
  return true;
}

const char* LevelNoun(int level) {
  static const char* const kNouns[] = {"aircraft", "tab", "group", "subgroup", "item"};
  return level >= 0 && level <= kChecklistItem ? kNouns[level] : "record";
}

// "an item", "a group", ...
std::string LevelName(int level) {
  const char* noun = LevelNoun(level);
  return std::string(*noun == 'a' || *noun == 'i' ? "an " : "a ") + noun;
}

}  // namespace

ChecklistItem SplitChecklistItem(const std::string& text) {
  // Later colons belong to the check: "Time:10:30" splits into "Time" and "10:30". Without a colon
  // the check is empty.
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return {text, ""};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// Walks the records in order and stops at the first that breaks a rule. first_byte merely shifts
// the positions in messages: with 16, a fault in the first record is reported at byte 16, its
// place in the file.
Status CheckChecklistImage(std::span<const uint8_t> image, size_t first_byte) {
  size_t offset = 0;
  int previous = -1;  // the level of the record before; an aircraft comes first
  for (size_t number = 1; offset < image.size(); ++number) {
    const auto fail = [&](const std::string& why) {
      return Status::Fail(
          Format("Record %zu (byte %zu) %s", number, first_byte + offset, why.c_str()));
    };
    if (offset + 2 > image.size()) return fail("is cut short.");
    const uint8_t level = image[offset];
    const uint8_t length = image[offset + 1];
    if (length == 0) return fail("has a length of 0; a text has at least its zero byte.");
    if (offset + 2 + length > image.size()) return fail("runs past the end of the checklist.");
    const uint8_t* text = image.data() + offset + 2;
    if (text[length - 1] != 0) return fail("does not end its text with a zero byte.");
    // The search leaves out the closing zero. For an empty text the length is 1, so nothing is
    // searched and the record passes.
    if (std::memchr(text, 0, length - 1)) return fail("holds a zero byte inside its text.");
    if (level > kChecklistItem) {
      return fail(Format("has level %u; the levels are 0 to 4.", static_cast<unsigned>(level)));
    }
    // An item (4) right after a group (2) fails, as 4 > 2 + 1; the message then says it belongs
    // under a subgroup. The level is at least 1 here, so level - 1 names a real parent.
    if (level > previous + 1) {
      const std::string where = previous < 0 ? std::string("before any aircraft")
                                             : "directly under " + LevelName(previous);
      return fail(Format("is %s %s; %s belongs under %s.", LevelName(level).c_str(), where.c_str(),
                         LevelName(level).c_str(), LevelName(level - 1).c_str()));
    }
    previous = level;
    offset += 2 + length;
  }
  return Status::Ok();
}

bool IsValidChecklistImage(std::span<const uint8_t> image) { return CheckChecklistImage(image).ok; }

std::vector<ChecklistRecord> ChecklistRecords(std::span<const uint8_t> image) {
  std::vector<ChecklistRecord> out;
  size_t offset = 0;
  ChecklistRecord r;
  size_t next = 0;
  // Stops at the first record that cannot be read, so a damaged image yields the records before
  // the damage.
  while (ReadRecord(image, offset, &r.level, &r.text, &next)) {
    out.push_back(r);
    offset = next;
  }
  return out;
}

ChecklistImageBuild BuildChecklistImage(const std::vector<ChecklistRecord>& records) {
  ChecklistImageBuild out;
  int previous = -1;
  for (size_t i = 0; i < records.size(); ++i) {
    const ChecklistRecord& r = records[i];
    // Drops what was built so far, so a failure comes with an empty image.
    const auto fail = [&](const std::string& why) {
      out.status = Status::Fail(why);
      out.image.clear();
      return out;
    };
    if (r.level > kChecklistItem) {
      return fail(Format("Record %zu has level %u; the levels are 0 to 4.", i + 1,
                         static_cast<unsigned>(r.level)));
    }
    if (r.level > previous + 1) {
      return fail(Format("Record %zu is %s with no %s above it.", i + 1, LevelName(r.level).c_str(),
                         LevelNoun(r.level - 1)));
    }
    // A zero would end the text early on reading.
    if (r.text.find('\0') != std::string::npos) {
      return fail(Format("Record %zu holds a zero byte inside its text.", i + 1));
    }
    if (r.text.size() > kChecklistTextLimit) {
      return fail(Format(
          "\"%.40s...\" is %zu bytes long; a checklist text holds at most %zu bytes of UTF-8.",
          r.text.c_str(), r.text.size(), kChecklistTextLimit));
    }
    out.image.push_back(r.level);
    // The closing zero is counted: "ON" is stored with length 3. One byte holds at most 255, so
    // kChecklistTextLimit must not go above 254.
    out.image.push_back(static_cast<uint8_t>(r.text.size() + 1));
    out.image.insert(out.image.end(), r.text.begin(), r.text.end());
    out.image.push_back(0);
    previous = r.level;
  }
  return out;
}

ChecklistFileRead DecodeChecklistFile(std::span<const uint8_t> bytes) {
  ChecklistFileRead out;
  ByteReader reader(bytes);
  // sizeof includes the signature's closing zero, so that byte is compared as well.
  const uint8_t* signature = reader.ReadBytes(sizeof kSignature);
  if (!signature || std::memcmp(signature, kSignature, sizeof kSignature) != 0) {
    out.status = Status::Fail(kChecklistInvalidMessage);
    return out;
  }
  const uint16_t version = reader.ReadUInt16();
  // Comes before the version test so that a file cut off inside its version is reported as
  // invalid, not as another version.
  if (!reader.ok()) {
    out.status = Status::Fail(kChecklistInvalidMessage);
    return out;
  }
  if (version != kVersion) {
    out.status = Status::Fail(kChecklistVersionMessage);
    return out;
  }
  const uint32_t length = reader.ReadUInt32();
  const uint8_t* image = reader.ok() ? reader.ReadBytes(length) : nullptr;
  // A null pointer is accepted for an empty image, since a checklist without records is valid.
  if (!reader.ok() || (length > 0 && !image)) {
    out.status = Status::Fail(kChecklistInvalidMessage);
    return out;
  }
  const Status valid = CheckChecklistImage({image, image ? length : 0}, kHeaderSize);
  if (!valid) {
    out.status = Status::Fail(std::string(kChecklistInvalidMessage) + "\n" + valid.message);
    return out;
  }
  if (length > 0) out.image.assign(image, image + length);
  return out;
}

// Writes the header and then the image as given, without checking it. Version and length go low
// byte first whatever the machine's own order: a length of 300 becomes 2C 01 00 00.
std::vector<uint8_t> EncodeChecklistFile(std::span<const uint8_t> image) {
  std::vector<uint8_t> out(kHeaderSize + image.size());
  std::memcpy(out.data(), kSignature, sizeof kSignature);
  out[10] = kVersion & 0xFF;
  out[11] = kVersion >> 8;
  const uint32_t length = static_cast<uint32_t>(image.size());
  for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<uint8_t>(length >> (8 * i));
  if (!image.empty()) std::memcpy(out.data() + kHeaderSize, image.data(), image.size());
  return out;
}

Status ChecklistStore::Load(const std::string& path, bool* refused) {
  // Emptied before reading, so a failed load leaves an empty store, not the previous checklist.
  image_.clear();
  modified_ = false;
  RebuildIndex();
  if (refused) *refused = false;
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) return Status::Fail(kChecklistNotFoundMessage);
  ChecklistFileRead read = DecodeChecklistFile(file.bytes);
  if (!read.status) {
    // Tells a file that was read but not accepted from one that could not be read, for which it
    // stays false.
    if (refused) *refused = true;
    return read.status;
  }
  image_ = std::move(read.image);
  RebuildIndex();
  return Status::Ok();
}

Status ChecklistStore::Save(const std::string& path) {
  const Status written = WriteFileAtomic(path, EncodeChecklistFile(image_));
  // Returns before modified_ is cleared, so changes still count as unsaved after a failed write.
  if (!written) return Status::Fail(kChecklistSaveFailedMessage + written.message);
  modified_ = false;
  return Status::Ok();
}

bool ChecklistStore::ReplaceImage(std::vector<uint8_t> image) {
  // Checked before anything is assigned, so a refused image leaves the store as it was. An
  // accepted one sets modified_ even if it equals the old; Differs can tell that beforehand.
  if (!IsValidChecklistImage(image)) return false;
  image_ = std::move(image);
  modified_ = true;
  RebuildIndex();
  return true;
}

bool ChecklistStore::Differs(std::span<const uint8_t> image) const {
  // The form of std::equal with both ends also compares lengths, so an image that is just the
  // start of the other differs.
  return !std::equal(image.begin(), image.end(), image_.begin(), image_.end());
}

void ChecklistStore::RebuildIndex() {
  index_.clear();
  size_t offset = 0;
  uint8_t level = 0;
  size_t next = 0;
  while (ReadRecord(image_, offset, &level, nullptr, &next)) {
    if (level == kChecklistAircraft) index_.push_back(static_cast<uint32_t>(offset));
    offset = next;
  }
  // The extra entry closes the last aircraft: number i spans index_[i] up to index_[i + 1]. Two
  // aircraft give three entries, an empty image gives the single entry 0.
  index_.push_back(static_cast<uint32_t>(image_.size()));
}

std::vector<std::string> ChecklistStore::AircraftNames() const {
  std::vector<std::string> out;
  // Written as i + 1 to leave out the closing entry.
  for (size_t i = 0; i + 1 < index_.size(); ++i) {
    uint8_t level = 0;
    std::string text;
    size_t next = 0;
    if (ReadRecord(image_, index_[i], &level, &text, &next)) out.push_back(text);
  }
  return out;
}

std::vector<ChecklistEntry> ChecklistStore::Tabs(size_t aircraft) const {
  std::vector<ChecklistEntry> out;
  // With two aircraft the index has three entries, so aircraft 2 gives 3 >= 3 and an empty list.
  if (aircraft + 1 >= index_.size()) return out;
  const size_t end = index_[aircraft + 1];
  size_t offset = index_[aircraft];
  uint8_t level = 0;
  std::string text;
  size_t next = 0;
  // Starts at the aircraft's own record, which the level test passes over, and end keeps the walk
  // out of the next aircraft.
  while (offset < end && ReadRecord(image_, offset, &level, &text, &next)) {
    if (level == kChecklistTab) out.push_back({text, static_cast<uint32_t>(offset)});
    offset = next;
  }
  return out;
}

// Collects the records of the given level below the one at offset. Deeper records are stepped over
// and the first shallower one ends the walk: for the groups (2) of a tab, subgroups and items are
// skipped and the next tab (1) stops it. The parent's level is not checked, so offset must be the
// start of a suitable record.
std::vector<ChecklistEntry> ChecklistStore::Children(uint32_t offset, uint8_t level) const {
  std::vector<ChecklistEntry> out;
  uint8_t record_level = 0;
  std::string text;
  size_t next = 0;
  // Skip the parent itself.
  if (!ReadRecord(image_, offset, &record_level, nullptr, &next)) return out;
  size_t at = next;
  while (ReadRecord(image_, at, &record_level, &text, &next) && record_level >= level) {
    if (record_level == level) out.push_back({text, static_cast<uint32_t>(at)});
    at = next;
  }
  return out;
}

std::vector<ChecklistEntry> ChecklistStore::Groups(uint32_t tab_offset) const {
  return Children(tab_offset, kChecklistGroup);
}

std::vector<ChecklistEntry> ChecklistStore::Subgroups(uint32_t group_offset) const {
  return Children(group_offset, kChecklistSubgroup);
}

std::vector<std::string> ChecklistStore::Items(uint32_t subgroup_offset) const {
  std::vector<std::string> out;
  uint8_t level = 0;
  std::string text;
  size_t next = 0;
  if (!ReadRecord(image_, subgroup_offset, &level, nullptr, &next)) return out;
  size_t at = next;
  // Items are the deepest level, so there is nothing to step over and the first other record ends
  // the list.
  while (ReadRecord(image_, at, &level, &text, &next) && level == kChecklistItem) {
    out.push_back(text);
    at = next;
  }
  return out;
}
