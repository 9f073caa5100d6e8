#pragma once
#include <string>
#include <utility>

// Outcome of an operation that can fail: the message is the text shown to the user.
struct Status {
  bool ok = true;
  std::string message;

  static Status Ok() { return {}; }
  static Status Fail(std::string text) { return {false, std::move(text)}; }
  explicit operator bool() const { return ok; }
};

// A message for the user raised by an operation (shown by the UI after the call).
struct UserMessage {
  enum class Icon { Information, Exclamation, Error };
  Icon icon = Icon::Information;
  std::string text;
  bool operator==(const UserMessage&) const = default;
};
