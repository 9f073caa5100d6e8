#pragma once
#include <QString>
#include <cstdint>
#include <functional>

// Sets the system's UTC clock to the whole second `utc_seconds`, keeping the clock's fraction of
// a second. Returns "" on success, else the system's reason ("Operation not permitted" for a user
// without the right to set the clock).
QString SetSystemUtcSeconds(int64_t utc_seconds);

// Whatever sets the system clock for the program: SetSystemUtcSeconds, or a stand-in in tests.
using SystemClockSetter = std::function<QString(int64_t utc_seconds)>;
