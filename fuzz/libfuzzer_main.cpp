// Entry of one libFuzzer program: the single target linked into it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzEntry entry = [] {
    if (FuzzTargets().size() != 1) {
      std::fprintf(stderr, "expected one fuzz target, found %zu\n", FuzzTargets().size());
      std::abort();
    }
    return FuzzTargets().front().entry;
  }();
  return entry(data, size);
}
