// Every input that once crashed or hung a fuzz target is replayed through the same target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "core/base/file_io.h"
#include "fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

// Subfolders here are named after fuzz targets and hold their inputs. The replay walks the
// targets, not the folders, so a misnamed folder would be skipped silently; the first test catches
// that.
const fs::path kRegressions = NIMBREL_FUZZ_REGRESSIONS;

TEST(FuzzRegressions, EveryFolderNamesATarget) {
  std::set<std::string> names;
  for (const FuzzTarget& t : FuzzTargets()) names.insert(t.name);
  EXPECT_GE(names.size(), 10u);
  // Fatal, because directory_iterator throws on a missing folder.
  ASSERT_TRUE(fs::is_directory(kRegressions));
  for (const auto& entry : fs::directory_iterator(kRegressions)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(names.count(entry.path().filename().string()))
        << entry.path() << " has no fuzz target of that name";
  }
}

TEST(FuzzRegressions, StoredInputsRunClean) {
  size_t replayed = 0;
  for (const FuzzTarget& t : FuzzTargets()) {
    const fs::path folder = kRegressions / t.name;
    // A target without stored inputs needs no folder.
    if (!fs::is_directory(folder)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // directory_iterator gives no fixed order; sorting keeps the replay order repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      SCOPED_TRACE(file.string());
      const FileBytes input = ReadWholeFile(file.string());
      // An unreadable file ends the whole test, so later files and targets are not replayed.
      ASSERT_TRUE(input.ok);
      EXPECT_EQ(t.entry(input.bytes.data(), input.bytes.size()), 0);
      ++replayed;
    }
  }
  RecordProperty("replayed", static_cast<int>(replayed));
}

}  // namespace
