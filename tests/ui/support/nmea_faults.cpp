/*
 * Turns log lines into replay steps with random damage, and finds or rewrites the speed of valid
 * RMC sentences. ReplaySteps first marks the lines that end a second and swaps neighbours, then
 * walks the lines, putting void runs, restarts and unplugs before a second and damaging the bytes
 * within it. Its draws come from one generator, so adding or moving a draw changes the steps that
 * a seed gives. FlownAt and ReferenceRmcSpeed both rest on FindValidRmc and so agree on which
 * sentence counts.
 */
#include "nmea_faults.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

namespace nmea_faults {

namespace {

// A valid RMC found in a line: where its body (after "$") begins and where its "*" stands.
struct RmcSpan {
  size_t body = 0;
  size_t star = 0;
  double knots = 0;
};

// Takes both cases; -1 marks a character that is no hex digit.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Field n of a sentence body ("GPRMC,a,b,..."), field 0 the tag; nullopt past the last.
std::optional<std::string_view> FieldOf(std::string_view body, int n) {
  // Skips n commas: in "GPRMC,a,b" field 2 starts at "b". A field with nothing in it comes back as
  // an empty view, which is not the same as nullopt.
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const size_t comma = body.find(',', start);
    if (comma == std::string_view::npos) return std::nullopt;
    start = comma + 1;
  }
  const size_t end = body.find(',', start);
  return body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Digits with at most one point, at least one digit.
std::optional<double> Decimal(std::string_view text) {
  // The first pass only checks, so the second can take each character for a digit or the point.
  // Signs, exponents and blanks are refused.
  int digits = 0, points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double whole = 0, scale = 0;
  for (const char c : text) {
    if (c == '.') {
      scale = 1;
      continue;
    }
    // A scale of 0 means that no point has come yet. "12.5" builds 1, then 12, then adds 5 * 0.1.
    if (scale > 0) {
      scale /= 10;
      whole += (c - '0') * scale;
    } else {
      whole = whole * 10 + (c - '0');
    }
  }
  return whole;
}

// A candidate that fails any test moves the search to the next "$", so a whole sentence is still
// found behind a broken one on the same line. The first valid one wins.
std::optional<RmcSpan> FindValidRmc(std::string_view line) {
  for (size_t dollar = line.find('$'); dollar != std::string_view::npos;
       dollar = line.find('$', dollar + 1)) {
    const size_t body = dollar + 1;
    const size_t star = line.find('*', body);
    // Both checksum digits must lie within the line before they are read.
    if (star == std::string_view::npos || star + 3 > line.size()) continue;
    const std::string_view text = line.substr(body, star - body);
    if (text.size() < 6 || text[0] == 'P' || text.substr(2, 4) != "RMC,") continue;
    // A "$" in between means that this "*" closes a later sentence, which the loop reaches by
    // itself.
    if (text.find('$') != std::string_view::npos) continue;
    const int high = Hex(line[star + 1]), low = Hex(line[star + 2]);
    if (high < 0 || low < 0) continue;
    unsigned sum = 0;
    for (const char c : text) sum ^= static_cast<unsigned char>(c);
    // The digits "4A" stand for 4 * 16 + 10 = 74.
    if (sum != unsigned(high * 16 + low)) continue;
    const std::optional<std::string_view> status = FieldOf(text, 2);
    const std::optional<std::string_view> speed = FieldOf(text, 7);
    if (!status || *status != "A" || !speed) continue;
    const std::optional<double> knots = Decimal(*speed);
    if (!knots) continue;
    return RmcSpan{body, star, *knots};
  }
  return std::nullopt;
}

// Builds a correct sentence with status V, which FindValidRmc refuses for its status. Second 3661
// gives the time 010101; the hours wrap after 24.
std::string VoidRmc(int second) {
  char body[80];
  std::snprintf(body, sizeof body, "GPRMC,%02d%02d%02d.00,V,,,,,,,,,,N", second / 3600 % 24,
                second / 60 % 60, second % 60);
  return "$" + std::string(body) + "*" + Checksum(body) + "\r\n";
}

bool EndsSecond(const std::string& line, const char* marker) {
  return marker && line.find(marker) != std::string::npos;
}

}  // namespace

std::vector<std::string> ReadLogLines(const std::string& path) {
  // Binary mode keeps carriage returns and odd bytes as they are in the log.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    // Moves past the line feed, so the line keeps its own ending; each piece holds at least one
    // character, which back() below needs.
    end = end == std::string::npos ? all.size() : end + 1;
    std::string line = all.substr(start, end - start);
    start = end;
    if (!line.empty() && line[0] == '#') continue;
    if (line.back() != '\n') line += "\r\n";  // the last line of a file without one
    lines.push_back(std::move(line));
  }
  return lines;
}

Faults AllFaults() {
  Faults f;
  f.cut = 0.03;
  f.split = 0.10;
  f.nul = 0.02;
  f.repeat = 0.03;
  f.reorder = 0.03;
  f.void_run = 0.04;
  f.restart = 0.03;
  f.unplug = 0.01;
  return f;
}

std::vector<ReplayStep> ReplaySteps(const std::vector<std::string>& lines, const Faults& faults,
                                    uint32_t seed) {
  std::mt19937 random(seed);
  // A rate of 0 draws no number, so turning a fault on or off shifts what the other faults get
  // from the same seed.
  const auto chance = [&](double p) {
    return p > 0 && std::uniform_real_distribution<double>(0, 1)(random) < p;
  };
  // Gives 0 to n - 1; the test for 0 keeps n - 1 from wrapping round.
  const auto below = [&](size_t n) {
    return n == 0 ? size_t(0) : std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  const char* marker = nullptr;
  for (const char* m : {"RMC,", "GGA,"}) {
    for (const std::string& line : lines) {
      if (line.find(m) != std::string::npos) {
        marker = m;
        break;
      }
    }
    if (marker) break;
  }

  // Line faults first; each line keeps whether it ends a second.
  struct Line {
    std::string bytes;
    bool ends_second;
  };
  std::vector<Line> sent;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool ends = marker ? EndsSecond(lines[i], marker) : (i + 1) % 10 == 0;
    sent.push_back({lines[i], ends});
  }
  for (size_t i = 0; i + 1 < sent.size(); ++i) {
    if (chance(faults.reorder)) {
      std::swap(sent[i], sent[i + 1]);
      // Steps past the swapped pair, so no line moves more than one place.
      ++i;
    }
  }
  std::vector<ReplayStep> steps;
  int void_second = 0;
  // Joins on to the last byte step, so undamaged lines between two events go out as one write.
  const auto bytes = [&](std::string b) {
    if (!steps.empty() && steps.back().kind == ReplayStep::Kind::Bytes) {
      steps.back().bytes += b;
    } else {
      steps.push_back({ReplayStep::Kind::Bytes, std::move(b)});
    }
  };
  // Always opens a new step, which is what makes a split visible as two writes; later lines may
  // join the second piece.
  const auto piece = [&](std::string b) {
    steps.push_back({ReplayStep::Kind::Bytes, std::move(b)});
  };
  bool second_begins = true;
  for (const Line& line : sent) {
    if (second_begins) {
      if (chance(faults.void_run)) {
        // 2 plus 0 to 6 gives 2 to 8 seconds. `void_second` runs on from one void run to the next.
        const int seconds = 2 + int(below(7));
        for (int s = 0; s < seconds; ++s) {
          bytes(VoidRmc(++void_second));
          steps.push_back({ReplayStep::Kind::Second, {}});
        }
      }
      if (chance(faults.restart)) steps.push_back({ReplayStep::Kind::Restart, {}});
      if (chance(faults.unplug)) steps.push_back({ReplayStep::Kind::Unplug, {}});
      second_begins = false;
    }
    std::string text = line.bytes;
    if (chance(faults.cut)) {
      // The new length is always below the old one, so at least the last character is lost.
      // Without the added ending, the rest runs into the next line.
      text = text.substr(0, below(text.size()));
      if (chance(0.5)) text += "\r\n";
    }
    if (chance(faults.nul)) {
      text.insert(below(text.size() + 1), std::string(1 + below(16), '\0'));
    }
    // Both copies carry the same cut and NULs, but each draws its own split.
    const int copies = chance(faults.repeat) ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
      if (text.size() > 1 && chance(faults.split)) {
        // From 1 to size - 1, so neither piece is empty.
        const size_t at = 1 + below(text.size() - 1);
        bytes(text.substr(0, at));
        piece(text.substr(at));
      } else {
        bytes(text);
      }
    }
    if (line.ends_second) {
      steps.push_back({ReplayStep::Kind::Second, {}});
      second_begins = true;
    }
  }
  // Closes the second for lines left after the last marker; an empty log gives no steps at all.
  if (!second_begins) steps.push_back({ReplayStep::Kind::Second, {}});
  return steps;
}

std::string FlownAt(const std::string& line, double knots) {
  const std::optional<RmcSpan> rmc = FindValidRmc(line);
  if (!rmc) return line;
  const std::string body = line.substr(rmc->body, rmc->star - rmc->body);
  // Field 7 begins after the seventh comma.
  size_t start = 0;
  // The search for a valid RMC has already read field 7, so all seven commas are there.
  for (int i = 0; i < 7; ++i) start = body.find(',', start) + 1;
  const size_t end = body.find(',', start);
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.1f", knots);
  const std::string flown =
      body.substr(0, start) + speed + (end == std::string::npos ? "" : body.substr(end));
  // Skips "*" and its two old digits; what follows, such as the line ending, is kept.
  return line.substr(0, rmc->body) + flown + "*" + Checksum(flown) + line.substr(rmc->star + 3);
}

std::string Checksum(std::string_view body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  // Two digits and the closing zero. The leading zero is kept: "AB" gives 41 xor 42 = "03".
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", sum & 0xFF);
  return hex;
}

std::optional<double> ReferenceRmcSpeed(std::string_view line) {
  const std::optional<RmcSpan> rmc = FindValidRmc(line);
  if (!rmc) return std::nullopt;
  return rmc->knots;
}

}  // namespace nmea_faults
