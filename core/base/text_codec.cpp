/*
 * Converts text between UTF-8, Windows-1252 and UTF-16LE, and measures, cuts and checks UTF-8.
 * Conversions out of UTF-8 read through NextCodePoint, and those into UTF-8 write through
 * AppendUtf8. Converting does not fail: input that cannot be decoded becomes U+FFFD, and a code
 * point that Windows-1252 lacks becomes "?". Checking is separate, with IsValidUtf8 stepping
 * through the text by Utf8SequenceLength.
 */
#include "core/base/text_codec.h"

#include <array>
#include <cstdint>

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0 marks the five unassigned bytes).
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: the top bits go in the lead byte, the low six in the next.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one code point at `i`, advancing it; malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // The lead byte is consumed whatever follows, so callers that loop on `i` always advance. Needs
  // i < s.size().
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed: C3 41 gives U+FFFD and then "A".
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    // Outside 0x80..0x9F, Windows-1252 bytes equal their code points. U+0080..U+009F fall through
    // to the table, which lacks them, and become "?".
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    char mapped = '?';
    for (size_t k = 0; k < kHighTable.size(); ++k) {
      if (kHighTable[k] != 0 && kHighTable[k] == cp) {
        // The index is the byte's offset from 0x80: U+20AC, at index 0, becomes 0x80.
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80 || b >= 0xA0) {
      AppendUtf8(out, b);
    } else {
      const char32_t cp = kHighTable[b - 0x80];
      AppendUtf8(out, cp ? cp : 0xFFFD);
    }
  }
  return out;
}

std::string Utf16LeToUtf8(const unsigned char* data, size_t units) {
  std::string out;
  for (size_t k = 0; k < units; ++k) {
    // Reads two bytes per unit, low byte first, so `data` must hold 2 * units bytes unless a zero
    // unit ends the text sooner.
    char32_t u = data[2 * k] | (data[2 * k + 1] << 8);
    if (u == 0) break;
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
      const char32_t lo = data[2 * k + 2] | (data[2 * k + 3] << 8);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        ++k;
      } else {
        // Only the high surrogate is replaced; the unit after it is decoded on its own next.
        u = 0xFFFD;
      }
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string Utf8ToUtf16LeFixed(std::string_view utf8, size_t units) {
  // The result is 2 * units bytes whatever the input, and the part not written stays zero.
  std::string out(units * 2, '\0');
  size_t i = 0;
  size_t k = 0;
  while (i < utf8.size()) {
    char32_t cp = NextCodePoint(utf8, i);
    const size_t need = cp >= 0x10000 ? 2 : 1;
    // With 4 units at most 3 are filled. A surrogate pair that does not fit is left out whole,
    // never split.
    if (k + need >= units) break;  // keep the terminator
    auto put = [&](char32_t u) {
      out[2 * k] = static_cast<char>(u & 0xFF);
      out[2 * k + 1] = static_cast<char>((u >> 8) & 0xFF);
      ++k;
    };
    if (need == 2) {
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

size_t Utf8Length(std::string_view utf8) {
  size_t n = 0;
  for (const char c : utf8) {
    // Continuation bytes (10xxxxxx) are skipped, so each character counts once, at its lead byte.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string Utf8Truncate(std::string_view utf8, size_t max_chars) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      // Cuts just before the lead byte of the first character too many, so no sequence is split.
      if (n == max_chars) return std::string(utf8.substr(0, i));
      ++n;
    }
  }
  return std::string(utf8);
}

size_t Utf8SequenceLength(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(at);
  if (b0 < 0x80) return 1;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    // A smaller second byte would encode a code point below U+10000, which needs only three bytes.
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // up to U+10FFFF
  } else {
    return 0;
  }
  // A sequence that the end of the text cuts off is invalid; this also keeps the reads below in
  // bounds.
  if (at + n > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  return n;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8SequenceLength(text, i);
    // Zero must end the loop, since `i` would no longer advance.
    if (n == 0) return false;
    i += n;
  }
  return true;
}
