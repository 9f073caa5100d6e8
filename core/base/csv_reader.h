#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// RFC 4180 CSV: fields separated by commas, records by LF or CR LF; a field in double quotes may
// hold commas, line breaks and doubled quotes (""), which stand for one quote. Every text is a
// value as it stands ("NA" is the text NA). A UTF-8 byte order mark is skipped and empty lines
// are passed over.
class CsvReader {
 public:
  explicit CsvReader(std::string_view data);

  // Reads the next record; false at the end of the data or on malformed input (see error()).
  bool Next();
  // Fields of the current record; valid until the next call of Next().
  const std::vector<std::string_view>& fields() const { return fields_; }
  // Line on which the current record starts (1-based).
  size_t line() const { return record_line_; }
  // Empty unless the input is malformed: "line N: ...".
  const std::string& error() const { return error_; }

 private:
  bool Fail(const char* what);

  std::string_view data_;
  size_t pos_ = 0;
  size_t line_ = 1;
  size_t record_line_ = 0;
  std::vector<std::string_view> fields_;
  std::deque<std::string> unescaped_;  // fields with doubled quotes, for the current record
  std::string error_;
};

// Column positions by header name.
class CsvColumns {
 public:
  explicit CsvColumns(const std::vector<std::string_view>& header);
  // Position of a column, or -1.
  int Find(std::string_view name) const;
  size_t count() const { return names_.size(); }

 private:
  std::vector<std::string> names_;
};
