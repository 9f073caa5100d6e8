#pragma once
#include <cstdint>

// The views: persistent command number, title and help topic.
struct ViewInfo {
  int32_t command;
  const char* title;
  const char* help_topic;
};

inline constexpr int32_t kDefaultView = 32881;  // Times

// The views in command order.
const ViewInfo* Views(int* count);
// The view of a command number, or nullptr when it is not a view command.
const ViewInfo* FindView(int32_t command);
