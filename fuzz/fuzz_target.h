#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Fuzz targets are plain functions over bytes, registered by name. The libFuzzer programs call
// one of them from LLVMFuzzerTestOneInput; the regression test replays stored inputs through the
// same functions in the ordinary build.

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
  const char* name;
  FuzzEntry entry;
};

std::vector<FuzzTarget>& FuzzTargets();

struct FuzzTargetRegistration {
  FuzzTargetRegistration(const char* name, FuzzEntry entry) {
    FuzzTargets().push_back({name, entry});
  }
};

// A broken invariant: prints the message and aborts, so the fuzzer keeps the input.
[[noreturn]] void FuzzFail(const char* what, const char* file, int line);

#define FUZZ_CHECK(cond)                              \
  do {                                                \
    if (!(cond)) FuzzFail(#cond, __FILE__, __LINE__); \
  } while (0)

#define NIMBREL_FUZZ_TARGET(name)                                                         \
  static int FuzzTarget_##name(const uint8_t* data, size_t size);                         \
  static const FuzzTargetRegistration fuzz_registration_##name(#name, FuzzTarget_##name); \
  static int FuzzTarget_##name(const uint8_t* data, size_t size)

inline std::string_view FuzzText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Writes the bytes to a file in this process's scratch folder and returns its path (for readers
// that take a path).
std::string FuzzScratchFile(const std::string& name, const uint8_t* data, size_t size);
// The scratch folder itself (created on first use).
std::string FuzzScratchFolder();

// Splits the input at each occurrence of `separator`, for targets that read several texts.
std::vector<std::string_view> FuzzSplit(std::string_view text, std::string_view separator,
                                        size_t max_parts);
