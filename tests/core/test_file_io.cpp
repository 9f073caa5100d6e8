#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/file_io.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Content(const std::string& path) {
  const FileBytes f = ReadWholeFile(path);
  return std::string(f.bytes.begin(), f.bytes.end());
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Saves `bytes` in a child process that the system kills once the file grows past 4 KB, so the
// save stops in the middle of writing its temporary file, as when the program is killed.
void SaveKilledMidway(const std::string& path, const std::string& bytes) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    const rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    WriteFileAtomic(path, bytes);
    _exit(0);  // not reached: the write past the limit raises SIGXFSZ
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
}

TEST(FileIo, KilledSavesKeepTheOldFileAndTheNextSaveRemovesTheirLeftovers) {
  TempFolder folder;
  const std::string path = folder.File("aircraft.db");
  const std::string old_content(3000, 'o');
  ASSERT_TRUE(WriteFileAtomic(path, old_content).ok);
  // Files that are not leftovers of this file's saves stay.
  ASSERT_TRUE(WriteFileAtomic(folder.File("aircraft.db.backup"), std::string("b")).ok);
  ASSERT_TRUE(WriteFileAtomic(folder.File("waypoints.db"), std::string("w")).ok);
  SaveKilledMidway(folder.File("waypoints.db"), std::string(100000, 'w'));

  const std::string prefix = fs::path(TempFileNamePrefix(path)).filename();
  EXPECT_EQ(prefix, ".aircraft.db.nimbrel-tmp-");
  // Each killed save leaves its own temporary file and has removed the one before.
  for (int i = 0; i < 3; ++i) {
    SaveKilledMidway(path, std::string(100000, 'n'));
    EXPECT_EQ(Content(path), old_content);  // whole, not a part of the new content
    size_t leftovers = 0;
    for (const std::string& name : Names(folder.path())) {
      if (name.rfind(prefix, 0) == 0) {
        ++leftovers;
        EXPECT_EQ(name.size(), prefix.size() + 6) << name;
      }
    }
    EXPECT_EQ(leftovers, 1u);
  }

  const std::string new_content(5000, 'n');
  ASSERT_TRUE(WriteFileAtomic(path, new_content).ok);
  EXPECT_EQ(Content(path), new_content);
  const std::vector<std::string> names = Names(folder.path());
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0].rfind(".waypoints.db.nimbrel-tmp-", 0), 0u) << names[0];
  EXPECT_EQ(names[1], "aircraft.db");
  EXPECT_EQ(names[2], "aircraft.db.backup");
  EXPECT_EQ(names[3], "waypoints.db");
}

TEST(FileIo, FailedRenameLeavesNoTemporaryFile) {
  TempFolder folder;
  fs::create_directories(folder.File("target.db"));  // a folder where the file should go
  const Status st = WriteFileAtomic(folder.File("target.db"), std::string("x"));
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("target.db"), std::string::npos) << st.message;
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"target.db"});
}

}  // namespace
