#pragma once
#include <string>
#include <string_view>
#include <vector>

// Stable numbers for the serial ports that may carry a receiver: a port's identity (see
// port_identity.h) keeps the number it was given, across runs and re-plugging; a new identity
// gets the lowest free number from 1. The assignments are kept as "number=identity" entries
// joined by ";" (a ";" or "%" inside an identity is written %3B or %25).

inline constexpr int kMaxPortNumber = 9999;
// Entries kept for ports not present now (the least recently seen go first); present ports are
// always kept.
inline constexpr size_t kMaxRememberedPorts = 100;

struct PortNumbering {
  std::vector<int> numbers;  // one per identity present, in the same order; all different
  std::string text;          // the assignments to keep: the ones absent now, then those present
};

// Numbers for the identities present now from the kept text. The text is read defensively: an
// entry without "=", with a number that is not a whole number in 1..kMaxPortNumber, with an
// empty identity, or repeating an earlier entry's number or identity is dropped. An identity
// present twice gets a number of its own for each place; only its first place is kept.
PortNumbering AssignPortNumbers(const std::vector<std::string>& present, std::string_view kept);
