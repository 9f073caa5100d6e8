/*
 * Walks the text once and yields one record for each call of Next(). Plain fields are views
 * straight into the caller's data, which must outlive the reader; just those with doubled quotes
 * are copied, into unescaped_. The first malformed record sets error_ and ends the reading for
 * good. CsvColumns then maps header names to positions in later records.
 */
#include "core/base/csv_reader.h"

#include "core/base/format.h"

CsvReader::CsvReader(std::string_view data) : data_(data) {
  if (data_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool CsvReader::Fail(const char* what) {
  error_ = Format("line %zu: %s", line_, what);
  pos_ = data_.size();
  return false;
}

// Fields read before an error stay in fields_, so use them only after a true return.
bool CsvReader::Next() {
  fields_.clear();
  unescaped_.clear();
  if (!error_.empty()) return false;
  // Pass over empty lines.
  while (pos_ < data_.size() && (data_[pos_] == '\n' || data_[pos_] == '\r')) {
    if (data_[pos_] == '\n') ++line_;
    ++pos_;
  }
  if (pos_ >= data_.size()) return false;
  record_line_ = line_;
  const size_t n = data_.size();
  for (;;) {
    // A quote opens a quoted field only as its first character; further on in a plain field it is
    // ordinary text.
    if (pos_ < n && data_[pos_] == '"') {
      // Quoted field.
      const size_t start = ++pos_;
      bool doubled = false;
      for (;;) {
        const size_t q = data_.find('"', pos_);
        if (q == std::string_view::npos) return Fail("a quoted field has no closing quote");
        // Line breaks inside quotes are counted here, which keeps later line numbers right.
        for (size_t i = pos_; i < q; ++i) line_ += data_[i] == '\n';
        if (q + 1 < n && data_[q + 1] == '"') {
          doubled = true;
          pos_ = q + 2;
          continue;
        }
        pos_ = q + 1;
        break;
      }
      const std::string_view raw = data_.substr(start, pos_ - 1 - start);
      if (!doubled) {
        fields_.push_back(raw);
      } else {
        // A deque does not move its elements when it grows at the end, so views of earlier strings
        // stay valid.
        std::string& text = unescaped_.emplace_back();
        text.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
          text += raw[i];
          // For a""b the first quote is copied and the second skipped, giving a"b.
          if (raw[i] == '"') ++i;  // the second quote of a pair
        }
        fields_.push_back(text);
      }
      if (pos_ < n && data_[pos_] != ',' && data_[pos_] != '\n' && data_[pos_] != '\r') {
        return Fail("text follows a closing quote");
      }
    } else {
      size_t end = pos_;
      while (end < n && data_[end] != ',' && data_[end] != '\n' && data_[end] != '\r') ++end;
      fields_.push_back(data_.substr(pos_, end - pos_));
      pos_ = end;
    }
    if (pos_ >= n) return true;
    const char c = data_[pos_++];
    // The loop runs again even at the end of the data, so "a,b," yields a third, empty field.
    if (c == ',') continue;
    if (c == '\r' && pos_ < n && data_[pos_] == '\n') ++pos_;
    ++line_;
    return true;
  }
}

// Copies the names, since the header's views expire at the next call of Next().
CsvColumns::CsvColumns(const std::vector<std::string_view>& header)
    : names_(header.begin(), header.end()) {}

// The match is exact, and the first of duplicate names wins.
int CsvColumns::Find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}
