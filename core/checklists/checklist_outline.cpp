/*
 * Converts checklist records to indented text and back. A record becomes one line whose
 * indentation carries its level, and the escapes put in when writing are undone when reading, so
 * both sides must be changed together. Reading checks a line's encoding, indentation and level
 * before taking its text, and the first error empties the result and names the line.
 */
#include "core/checklists/checklist_outline.h"

#include "core/base/format.h"
#include "core/base/text_codec.h"

namespace {

constexpr size_t kIndentPerLevel = 2;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string EscapeText(const std::string& text) {
  if (text.empty()) return "\\e";  // a bare indentation would read as a blank line
  std::string out;
  // Leading and trailing spaces would be lost to the indentation or to an editor.
  size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  // In a text of spaces alone, first has already reached the end and last stays there. The i <
  // first test below then writes each space as "\s".
  size_t last = text.size();
  while (last > first && text[last - 1] == ' ') --last;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ' && (i < first || i >= last)) {
      out += "\\s";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '#' && i == 0) {
      out += "\\#";
    } else {
      const size_t n = Utf8SequenceLength(text, i);
      // A byte order mark would be taken for the outline's own at the start of the file.
      const bool mark = text.compare(i, 3, kByteOrderMark) == 0;
      // A length of 0 marks a byte that starts no well-formed sequence; it is written alone, so
      // 0xFF becomes "\xFF", and the scan resumes at the next byte. A byte order mark is written
      // as its three bytes wherever it stands in the text.
      if (n == 0 || mark) {
        const size_t bytes = mark ? 3 : 1;
        for (size_t k = 0; k < bytes; ++k) {
          out += Format("\\x%02X", static_cast<unsigned char>(text[i + k]));
        }
        i += bytes;
        // i has already moved past the bytes written, so the ++i at the end of the loop must be
        // skipped.
        continue;
      }
      out.append(text, i, n);
      i += n;
      continue;
    }
    ++i;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text of a line with its escapes undone; false with `error` for an unknown escape.
bool UnescapeText(std::string_view text, std::string* out, std::string* error) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      *out += text[i];
      continue;
    }
    if (i + 1 >= text.size()) {
      *error = "a backslash ends the line; write \\\\ for a backslash.";
      return false;
    }
    const char e = text[++i];
    switch (e) {
      case '\\':
        *out += '\\';
        break;
      case 'n':
        *out += '\n';
        break;
      case 'r':
        *out += '\r';
        break;
      case 't':
        *out += '\t';
        break;
      case 's':
        *out += ' ';
        break;
      // Adds nothing: the escape is there just to keep the line of an empty text from being blank.
      case 'e':
        break;
      case '#':
        *out += '#';
        break;
      case 'x': {
        // A missing digit and a wrong one both give -1, so "\x4" at the end of a line fails just
        // as "\xG1" does. "\x41" gives 4 * 16 + 1 = 65, the letter A.
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          *error = "\\x needs two hexadecimal digits.";
          return false;
        }
        const char byte = static_cast<char>(high * 16 + low);
        if (byte == 0) {
          *error = "a text cannot hold a zero byte.";
          return false;
        }
        *out += byte;
        // Moves i from the x to the second digit; the loop's own ++i then goes on to the next
        // character.
        i += 2;
        break;
      }
      default:
        *error = Format("unknown escape \\%c; a backslash is written \\\\.", e);
        return false;
    }
  }
  return true;
}

}  // namespace

std::string WriteChecklistOutline(const std::vector<ChecklistRecord>& records) {
  std::string out;
  for (const ChecklistRecord& r : records) {
    // An aircraft starts at the margin and an item, level 4, after eight spaces. Levels are not
    // checked here, so records with a skipped level give an outline that the reader refuses.
    out.append(kIndentPerLevel * r.level, ' ');
    out += EscapeText(r.text);
    out += '\n';
  }
  return out;
}

ChecklistOutlineRead ReadChecklistOutline(std::string_view outline) {
  ChecklistOutlineRead out;
  auto fail = [&out](size_t line, const std::string& why) {
    out.records.clear();
    out.status = Status::Fail(Format("Line %zu: %s", line, why.c_str()));
    return out;
  };
  if (outline.substr(0, 3) == kByteOrderMark) outline.remove_prefix(3);
  size_t line_number = 0;
  int previous_level = -1;
  while (!outline.empty()) {
    ++line_number;
    const size_t end = outline.find('\n');
    std::string_view line = outline.substr(0, end);
    outline.remove_prefix(end == std::string_view::npos ? outline.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // This sees the line before its escapes are undone. Malformed bytes written as "\xHH" are
    // plain ASCII here and pass, then become the original bytes again below.
    if (!IsValidUtf8(line)) return fail(line_number, "the line is not valid UTF-8.");
    const size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos) continue;  // blank
    const std::string_view text = line.substr(indent);
    // Tested before the indentation, so a comment may be indented by any number of spaces and does
    // not affect the level expected next.
    if (text[0] == '#') continue;  // a comment
    if (text[0] == '\t') return fail(line_number, "indent with spaces, two for each level.");
    if (indent % kIndentPerLevel != 0) {
      return fail(line_number, "the indentation is not a multiple of two spaces.");
    }
    const int level = static_cast<int>(indent / kIndentPerLevel);
    if (level > kChecklistItem) {
      return fail(line_number, "too deep: an item is the fifth level (eight spaces).");
    }
    // After a tab (two spaces) a line may have up to four spaces; six would be level 3 > 1 + 1 and
    // fails. Coming back out by several levels is fine.
    if (level > previous_level + 1) {
      return fail(line_number, previous_level < 0
                                   ? "the first line must be an aircraft, not indented."
                                   : "a level is skipped; indent two spaces more than the "
                                     "line above at most.");
    }
    ChecklistRecord record;
    record.level = static_cast<uint8_t>(level);
    std::string error;
    if (!UnescapeText(text, &record.text, &error)) return fail(line_number, error);
    // The limit applies to the unescaped text: "\xFF" counts as one byte, not four.
    if (record.text.size() > kChecklistTextLimit) {
      return fail(line_number, Format("the text is %zu bytes long; a checklist text holds at "
                                      "most %zu bytes of UTF-8.",
                                      record.text.size(), kChecklistTextLimit));
    }
    out.records.push_back(std::move(record));
    previous_level = level;
  }
  return out;
}
