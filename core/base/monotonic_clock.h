#pragma once
#include <cstdint>
#include <functional>

// Milliseconds of a clock that never jumps (std::chrono::steady_clock): for elapsed time and the
// age of live data. Setting the system time, an NTP step or a suspend does not move it backwards.
int64_t MonotonicMs();

// A replaceable source of monotonic milliseconds (tests give their own).
using MonotonicClock = std::function<int64_t()>;
