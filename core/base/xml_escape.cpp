/*
 * Turns arbitrary bytes into text that can stand in XML. XmlEscape walks the input once, writes
 * entities for the five markup characters and asks XmlCharLength about the rest, copying a valid
 * sequence whole.
 */
#include "core/base/xml_escape.h"

#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence at `i` that XML allows, or 0.
size_t XmlCharLength(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
  size_t n = 0;
  uint32_t cp = 0;
  // C0 and C1 could start only overlong two-byte forms; leaving them out here is why the overlong
  // test below needs no two-byte case.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp == 0xFFFE || cp == 0xFFFF || cp > 0x10FFFF) return 0;
  return n;
}

}  // namespace

std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default: {
        const size_t n = XmlCharLength(text, i);
        if (n == 0) {
          if (static_cast<unsigned char>(c) >= 0x80) out += '?';  // controls are dropped
          ++i;
        } else {
          out.append(text.substr(i, n));
          i += n;
        }
        // The index has already moved past the sequence; the shared increment below is for the
        // entity cases.
        continue;
      }
    }
    ++i;
  }
  return out;
}
