#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Upper-cased texts of numbered items held side by side in memory, so that a search for a piece
// of text reads one block instead of decoding every record of a file. Item numbers run from 0 in
// the order the items were added; an item may hold several texts (a name and a city).
class NameSearchIndex {
 public:
  void Clear();
  bool empty() const { return starts_.empty(); }

  // Room for `items` items holding `text_bytes` bytes in all (a guess is fine).
  void Reserve(size_t items, size_t text_bytes);
  // Starts the next item; its texts follow with AddText.
  void BeginItem();
  // Adds a Windows-1252 text to the current item, upper-cased.
  void AddText(std::string_view text);
  // Ends the index (after the last item).
  void Finish();

  // The items with a text containing `needle` (already upper-cased, not empty, without a zero
  // byte), in increasing order.
  std::vector<uint32_t> Find(std::string_view needle) const;

 private:
  std::string texts_;             // each text followed by a zero byte
  std::vector<uint32_t> starts_;  // where each item's texts begin; one more at the end
};
