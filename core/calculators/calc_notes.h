#pragma once

// One-line notes shown instead of a result the wind and heading calculators cannot give (the result
// texts then read "---").

inline constexpr const char* kNoResultText = "---";
inline constexpr const char* kNoWindSolutionNote =
    "No wind solution: the crosswind is stronger than the TAS.";
inline constexpr const char* kNoGroundSpeedNote =
    "No ground speed: the headwind is as strong as the TAS or stronger.";
inline constexpr const char* kTooLargeNote = "No result: the numbers are too large.";
inline constexpr const char* kNegativeSpeedNote = "No result: a speed is below 0.";
inline constexpr const char* kNoTasNote = "No ground speed: the TAS is missing.";
inline constexpr const char* kNegativeTimeNote = "No result: the time would be negative.";
