/*
 * Builds a complete navigation file in memory. Airports and navigation aids are sorted by key and
 * checked first. The variable-length part is then written to its own buffer, which yields the
 * absolute offsets that the tables in front of it must hold. Header and tables follow in a second
 * buffer, and the two are joined. Output is cleared at the start and filled at the end, so a
 * failure leaves it empty.
 */
#include "core/navdata/nav_file_writer.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "core/base/byte_io.h"
#include "core/base/format.h"
#include "core/base/text_codec.h"

namespace {

std::string FileText(std::string_view utf8, size_t capacity) {
  std::string bytes = Utf8ToCp1252(utf8);
  // One byte of the capacity is kept for the terminator: with a capacity of 80, a text of 100
  // bytes is cut to 79 and WriteText stores a count of 80.
  if (bytes.size() > capacity - 1) bytes.resize(capacity - 1);
  return bytes;
}

void WriteText(ByteWriter& w, std::string_view utf8, size_t capacity) {
  const std::string bytes = FileText(utf8, capacity);
  w.WriteUInt16(static_cast<uint16_t>(bytes.size() + 1));
  w.WriteBytes(bytes);
  w.WriteUInt8(0);
}

void WriteDesignator(ByteWriter& w, std::string_view utf8) {
  std::string bytes = Utf8ToCp1252(utf8);
  // The field has a fixed width: "9" is padded with three zero bytes, a longer text is cut, and
  // one of exactly four bytes has no terminator.
  bytes.resize(kDesignatorSize, '\0');
  w.WriteBytes(bytes);
}

void WriteFloat(ByteWriter& w, float v) { w.WriteInt32(std::bit_cast<int32_t>(v)); }

void WriteAirport(ByteWriter& w, const Airport& a) {
  const AirportHeader& h = a.header;
  w.WriteInt32(static_cast<int32_t>(h.key));
  w.WriteInt32(h.latitude);
  w.WriteInt32(h.longitude);
  // Counts come from the vectors, not from the header's own count fields, so they match the
  // records that follow.
  w.WriteUInt16(static_cast<uint16_t>(a.runways.size()));
  w.WriteUInt16(static_cast<uint16_t>(a.frequencies.size()));
  w.WriteInt32(h.elevation);
  WriteFloat(w, h.variation);
  w.WriteInt32(h.utc_offset);
  for (const Runway& r : a.runways) {
    WriteDesignator(w, r.first_end);
    WriteDesignator(w, r.second_end);
    w.WriteInt32(r.first_latitude);
    w.WriteInt32(r.second_latitude);
    w.WriteInt32(r.first_longitude);
    w.WriteInt32(r.second_longitude);
    w.WriteInt32(r.length);
    w.WriteInt32(r.width);
  }
  for (const AirportFrequency& f : a.frequencies) {
    WriteText(w, f.label, kFrequencyTextCapacity);
    WriteText(w, f.frequency, kFrequencyTextCapacity);
  }
  WriteText(w, a.name, kNameTextCapacity);
  WriteText(w, a.city, kNameTextCapacity);
}

// Items in key order; equal keys keep their order in `items`. A zero key fails, and so does a
// repeated one unless `repeats_allowed`.
template <typename T, typename KeyOf>
Status SortedByKey(const std::vector<T>& items, KeyOf key_of, const char* what,
                   bool repeats_allowed, std::vector<const T*>* sorted) {
  sorted->clear();
  // The result points into `items`, which must stay alive and unchanged while the pointers are in
  // use.
  for (const T& item : items) sorted->push_back(&item);
  std::stable_sort(sorted->begin(), sorted->end(), [&](const T* a, const T* b) {
    // Compares with the first character most significant. As raw numbers "B" (0x42) would come
    // before "AB" (0x4241); with the bytes reversed "AB" comes first.
    return KeyOrder(key_of(*a)) < KeyOrder(key_of(*b));
  });
  for (size_t i = 0; i < sorted->size(); ++i) {
    const uint32_t key = key_of(*(*sorted)[i]);
    if (key == 0) return Status::Fail(Format("%s with an empty identifier", what));
    // Sorting has put equal keys side by side, so comparing with the previous item finds every
    // repeat.
    if (!repeats_allowed && i > 0 && key == key_of(*(*sorted)[i - 1])) {
      return Status::Fail(Format("%s %s appears twice", what, KeyText(key).c_str()));
    }
  }
  return Status::Ok();
}

}  // namespace

Status BuildNavFile(const NavFileContent& content, std::vector<uint8_t>* bytes) {
  bytes->clear();
  std::vector<const Airport*> airports;
  Status s = SortedByKey(
      content.airports, [](const Airport& a) { return a.header.key; }, "Airport", false, &airports);
  if (!s) return s;
  std::vector<const NavAidEntry*> navaids;
  s = SortedByKey(
      content.navaids, [](const NavAidEntry& n) { return n.record.key; }, "Navigation aid", true,
      &navaids);
  if (!s) return s;
  for (const Airport* a : airports) {
    // Both counts are checked before anything is written, because WriteAirport narrows them to 16
    // bits.
    if (a->runways.size() > static_cast<size_t>(kMaxRunways)) {
      return Status::Fail(
          Format("Airport %s has more than %d runways", a->ident().c_str(), kMaxRunways));
    }
    if (a->frequencies.size() > std::numeric_limits<uint16_t>::max()) {
      return Status::Fail(Format("Airport %s has too many frequencies", a->ident().c_str()));
    }
  }

  // Records and names first, to learn their offsets.
  const std::string description = FileText(content.description, kDescriptionCapacity);
  // The extra byte is the description's terminator. With the description "Test", one airport and
  // one navigation aid, the tables start at 22 + 4 + 1 = 27 and the records at 27 + 8 + 28 = 63.
  const size_t tables_at = kNavHeaderSize + description.size() + 1;
  const size_t records_at =
      tables_at + airports.size() * kIndexEntrySize + navaids.size() * kNavAidRecordSize;
  ByteWriter body;
  std::vector<size_t> airport_offsets;
  for (const Airport* a : airports) {
    airport_offsets.push_back(records_at + body.size());
    WriteAirport(body, *a);
  }
  std::vector<size_t> name_offsets;
  for (const NavAidEntry* n : navaids) {
    if (n->name.empty()) {
      // Offset 0 marks a missing name; the placeholder keeps name_offsets parallel to navaids.
      name_offsets.push_back(0);
      continue;
    }
    name_offsets.push_back(records_at + body.size());
    WriteText(body, n->name, kNameTextCapacity);
  }
  // Offsets are stored in 32 bits, so this must hold before the narrowing casts below.
  if (records_at + body.size() > std::numeric_limits<uint32_t>::max()) {
    return Status::Fail("The airport file would exceed 4 GiB");
  }

  ByteWriter w;
  w.WriteInt32(0);
  w.WriteUInt16(kNavFileVersion);
  w.WriteUInt16(0);
  w.WriteInt32(static_cast<int32_t>(content.valid_until));
  w.WriteInt32(static_cast<int32_t>(airports.size()));
  w.WriteInt32(static_cast<int32_t>(navaids.size()));
  w.WriteUInt16(static_cast<uint16_t>(description.size() + 1));
  w.WriteBytes(description);
  w.WriteUInt8(0);
  // From the header to the end of both tables, exactly records_at bytes must be written; a changed
  // field size without a matching constant would shift every stored offset.
  for (size_t i = 0; i < airports.size(); ++i) {
    w.WriteInt32(static_cast<int32_t>(airports[i]->header.key));
    w.WriteInt32(static_cast<int32_t>(airport_offsets[i]));
  }
  for (size_t i = 0; i < navaids.size(); ++i) {
    const NavAid& n = navaids[i]->record;
    w.WriteInt32(static_cast<int32_t>(n.key));
    w.WriteInt32(n.type);
    w.WriteInt32(n.latitude);
    w.WriteInt32(n.longitude);
    WriteFloat(w, n.variation);
    WriteFloat(w, n.frequency);
    // The offset comes from this build; the record's own name_offset is ignored.
    w.WriteInt32(static_cast<int32_t>(name_offsets[i]));
  }
  *bytes = w.bytes();
  bytes->insert(bytes->end(), body.bytes().begin(), body.bytes().end());
  return Status::Ok();
}
