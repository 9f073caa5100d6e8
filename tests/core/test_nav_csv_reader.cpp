/*
 * Checks how CSV text is split into records and fields, how malformed text is reported, and how
 * columns are found by name. ReadAll drives a CsvReader until Next returns false and then takes
 * its error text, which stays empty when the input simply ended. Line numbers are those of the
 * text, so a quoted line break moves later records down.
 */
#include <gtest/gtest.h>

#include "core/base/csv_reader.h"

namespace {

std::vector<std::vector<std::string>> ReadAll(std::string_view data, std::string* error = nullptr) {
  CsvReader r(data);
  std::vector<std::vector<std::string>> out;
  while (r.Next()) out.emplace_back(r.fields().begin(), r.fields().end());
  // The error is read after the loop because Next returns false both at the end of the data and on
  // a malformed record.
  if (error) *error = r.error();
  return out;
}

using Rows = std::vector<std::vector<std::string>>;

}  // namespace

TEST(CsvReader, WellFormedInputs) {
  struct Case {
    const char* name;
    std::string_view data;
    Rows rows;
  };
  // In these literals a \x escape runs on over any hex digits that follow, so the next character
  // must not be one; the T of Tacoma ends \x93.
  const Case cases[] = {
      {"plain", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
      {"no final newline", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"crlf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"quoted comma", "\"x,y\",z\n", {{"x,y", "z"}}},
      {"doubled quotes", "\"Fly \"\"N\"\" K\",\"\"\"\"\n", {{"Fly \"N\" K", "\""}}},
      {"NA is a value", "\"NA\",NA,\"\"\n", {{"NA", "NA", ""}}},
      {"empty fields", ",,\n", {{"", "", ""}}},
      {"trailing comma at end", "a,", {{"a", ""}}},
      {"line break inside quotes", "\"two\nlines\",x\n", {{"two\nlines", "x"}}},
      {"byte order mark", "\xEF\xBB\xBFid,name\n", {{"id", "name"}}},
      {"empty lines skipped", "\n\na\n\n\nb\n", {{"a"}, {"b"}}},
      {"utf-8 kept", "\"Seattle\xE2\x80\x93Tacoma\"\n", {{"Seattle\xE2\x80\x93Tacoma"}}},
      {"bare quote inside unquoted field", "5\"3,x\n", {{"5\"3", "x"}}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ReadAll(c.data, &error), c.rows) << c.name;
    EXPECT_EQ(error, "") << c.name;
  }
}

TEST(CsvReader, MalformedInputsNameTheLine) {
  struct Case {
    std::string_view data;
    const char* error;
  };
  const Case cases[] = {
      {"a\n\"open,b\n", "line 2: a quoted field has no closing quote"},
      {"a\nb\n\"x\"y,z\n", "line 3: text follows a closing quote"},
      {"\"multi\nline\",ok\n\"x\" ,y\n", "line 3: text follows a closing quote"},
  };
  for (const Case& c : cases) {
    std::string error;
    ReadAll(c.data, &error);
    EXPECT_EQ(error, c.error) << c.data;
  }
}

TEST(CsvReader, RecordLinesCountBreaksInsideQuotes) {
  CsvReader r("h\n\"a\nb\"\nc\n");
  ASSERT_TRUE(r.Next());
  EXPECT_EQ(r.line(), 1u);
  ASSERT_TRUE(r.Next());
  EXPECT_EQ(r.line(), 2u);
  ASSERT_TRUE(r.Next());
  EXPECT_EQ(r.line(), 4u);
  EXPECT_FALSE(r.Next());
}

TEST(CsvColumns, FindsByName) {
  CsvReader r("id,ident,name\n");
  ASSERT_TRUE(r.Next());
  const CsvColumns c(r.fields());
  EXPECT_EQ(c.Find("ident"), 1);
  EXPECT_EQ(c.Find("missing"), -1);
  EXPECT_EQ(c.count(), 3u);
}
