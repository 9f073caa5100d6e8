#pragma once
#include <string>
#include <string_view>

// Text for XML character data and attribute values: & < > " ' as entities; control characters
// that XML 1.0 forbids are dropped and bytes that are not UTF-8 become "?".
std::string XmlEscape(std::string_view text);
