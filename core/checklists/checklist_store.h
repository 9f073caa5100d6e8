#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/status.h"

// The checklists: one byte image of a five-level tree (aircraft, tab, group, subgroup, item),
// kept in checklist.db. A record is a level byte, a length byte counting the text's bytes with
// its terminating zero, and the UTF-8 text; the records follow each other in pre-order.

enum ChecklistLevel : uint8_t {
  kChecklistAircraft = 0,
  kChecklistTab = 1,
  kChecklistGroup = 2,
  kChecklistSubgroup = 3,
  kChecklistItem = 4,
};

// The most UTF-8 bytes a record's text can hold (its zero makes 255).
inline constexpr size_t kChecklistTextLimit = 254;

inline constexpr const char* kChecklistNotFoundMessage =
    "Error:\nChecklist data file not found.  Please reinstall Nimbrel to install the file.";
inline constexpr const char* kChecklistInvalidMessage = "Error:\nInvalid checklist data file.";
inline constexpr const char* kChecklistVersionMessage = "Error:\nInvalid checklist file version.";
inline constexpr const char* kChecklistSaveFailedMessage =
    "Error:\nUnable to save checklist file.\n";

struct ChecklistRecord {
  uint8_t level = 0;
  std::string text;  // UTF-8, without the zero
  bool operator==(const ChecklistRecord&) const = default;
};

// A selector entry: the record's text and where the record starts in the image.
struct ChecklistEntry {
  std::string text;
  uint32_t offset = 0;
  bool operator==(const ChecklistEntry&) const = default;
};

// An item text split at its first colon: "Mixture:rich:full" is item "Mixture", check
// "rich:full"; without a colon there is no check.
struct ChecklistItem {
  std::string item;
  std::string check;
  bool operator==(const ChecklistItem&) const = default;
};
ChecklistItem SplitChecklistItem(const std::string& text);

// An image is valid when every record lies within it, has a level of 0..4, holds its text's only
// zero byte at the text's end, and has a parent: the first record is an aircraft and no record
// lies more than one level below the record before it. Those are the images the editor keeps
// whole and the outline writes back byte for byte; any other is refused, never shortened. On
// failure the message names the first bad record (1-based) and where it starts, counting bytes
// from `first_byte` (16 for an image inside its file).
Status CheckChecklistImage(std::span<const uint8_t> image, size_t first_byte = 0);
bool IsValidChecklistImage(std::span<const uint8_t> image);

// The records of a valid image, in order.
std::vector<ChecklistRecord> ChecklistRecords(std::span<const uint8_t> image);

// The image of the records; fails, naming the record (1-based), when a text holds more than
// kChecklistTextLimit bytes or a zero byte, a level is above 4, or a record has no parent.
struct ChecklistImageBuild {
  Status status;
  std::vector<uint8_t> image;
};
ChecklistImageBuild BuildChecklistImage(const std::vector<ChecklistRecord>& records);

// The file: "CheckList" and a zero, version 1 (16-bit), the image length (32-bit), the image.
struct ChecklistFileRead {
  Status status;  // the user's message when the file is refused (the bad record on its own line)
  std::vector<uint8_t> image;
};
ChecklistFileRead DecodeChecklistFile(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeChecklistFile(std::span<const uint8_t> image);

class ChecklistStore {
 public:
  // Reads the file; on failure the store is empty and the status carries the message. `refused`
  // (optional) tells a file that was read but refused (damaged, or of another version) from one
  // that could not be read at all.
  Status Load(const std::string& path, bool* refused = nullptr);
  // Writes the file atomically; on failure the store is unchanged and still marked as it was.
  Status Save(const std::string& path);
  // Takes the editor's image and rebuilds the aircraft index; an invalid image is refused
  // (false) and the store keeps its own.
  bool ReplaceImage(std::vector<uint8_t> image);
  // True when `image` differs from the stored one.
  bool Differs(std::span<const uint8_t> image) const;

  const std::vector<uint8_t>& image() const { return image_; }
  bool modified() const { return modified_; }

  std::vector<std::string> AircraftNames() const;
  std::vector<ChecklistEntry> Tabs(size_t aircraft) const;
  std::vector<ChecklistEntry> Groups(uint32_t tab_offset) const;
  std::vector<ChecklistEntry> Subgroups(uint32_t group_offset) const;
  std::vector<std::string> Items(uint32_t subgroup_offset) const;
  // Aircraft record offsets, then the image length.
  const std::vector<uint32_t>& aircraft_index() const { return index_; }

 private:
  void RebuildIndex();
  // The entries of `level` after the record at `offset`, up to the first record of a lower
  // level or the end.
  std::vector<ChecklistEntry> Children(uint32_t offset, uint8_t level) const;

  std::vector<uint8_t> image_;
  std::vector<uint32_t> index_ = {0};
  bool modified_ = false;
};
