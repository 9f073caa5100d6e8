#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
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

// The process's file mode mask, read from the system's own account of the process.
mode_t ProcessUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
  }
  return 022;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Two processes save the same file `saves` times each, each its own content; returns how many
// saves failed in each.
std::vector<int> SaveInTwoProcesses(const std::string& path, int saves) {
  std::vector<pid_t> children;
  for (int who = 0; who < 2; ++who) {
    const pid_t child = fork();
    if (child == 0) {
      int failed = 0;
      for (int i = 0; i < saves; ++i) {
        if (!WriteFileAtomic(path, std::string(3000, static_cast<char>('a' + who))).ok) ++failed;
      }
      _exit(std::min(failed, 255));
    }
    children.push_back(child);
  }
  std::vector<int> failures;
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    failures.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return failures;
}

TEST(FileIo, TwoProcessesSavingOneFileInLoopsNeverBreakEachOther) {
  TempFolder folder;
  const std::string path = folder.File("checklist.db");
  // A leftover of a save killed before both start.
  SaveKilledMidway(path, std::string(100000, 'k'));
  EXPECT_EQ(SaveInTwoProcesses(path, 150), (std::vector<int>{0, 0}));
  // The file is one save's content, whole; the old leftover is gone and nothing new is left.
  const std::string content = Content(path);
  EXPECT_TRUE(content == std::string(3000, 'a') || content == std::string(3000, 'b'));
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"checklist.db"});
}

TEST(FileIo, SavesThroughSymbolicLinksWriteTheTargetAndKeepTheLinks) {
  TempFolder folder;
  fs::create_directories(folder.File("real"));
  const std::string real = folder.File("real/checklist.db");
  ASSERT_TRUE(WriteFileAtomic(real, std::string("old")).ok);
  // A relative link, and an absolute link to that link.
  fs::create_symlink("real/checklist.db", folder.File("checklist.db"));
  fs::create_symlink(folder.File("checklist.db"), folder.File("second.db"));
  ASSERT_TRUE(WriteFileAtomic(folder.File("checklist.db"), std::string("new")).ok);
  EXPECT_TRUE(fs::is_symlink(folder.File("checklist.db")));
  EXPECT_EQ(fs::read_symlink(folder.File("checklist.db")), fs::path("real/checklist.db"));
  EXPECT_EQ(Content(real), "new");
  ASSERT_TRUE(WriteFileAtomic(folder.File("second.db"), std::string("newer")).ok);
  EXPECT_TRUE(fs::is_symlink(folder.File("second.db")));
  EXPECT_TRUE(fs::is_symlink(folder.File("checklist.db")));
  EXPECT_EQ(Content(real), "newer");
  EXPECT_EQ(Names(folder.File("real")), std::vector<std::string>{"checklist.db"});

  // A link to a file not yet there: the file is made where the link points.
  fs::create_symlink("real/waypoints.db", folder.File("waypoints.db"));
  ASSERT_TRUE(WriteFileAtomic(folder.File("waypoints.db"), std::string("w")).ok);
  EXPECT_TRUE(fs::is_symlink(folder.File("waypoints.db")));
  EXPECT_EQ(Content(folder.File("real/waypoints.db")), "w");

  // Links in a loop: the save fails and replaces neither link.
  fs::create_symlink("loop-b", folder.File("loop-a"));
  fs::create_symlink("loop-a", folder.File("loop-b"));
  const Status looped = WriteFileAtomic(folder.File("loop-a"), std::string("x"));
  EXPECT_FALSE(looped.ok);
  EXPECT_NE(looped.message.find("loop-a"), std::string::npos) << looped.message;
  EXPECT_TRUE(fs::is_symlink(folder.File("loop-a")));
  EXPECT_TRUE(fs::is_symlink(folder.File("loop-b")));
}

TEST(FileIo, SavesKeepTheFilesPermissions) {
  TempFolder folder;
  const std::string path = folder.File("aircraft.db");
  ASSERT_TRUE(WriteFileAtomic(path, std::string("a")).ok);
  // A new file gets what the mask leaves of rw-rw-rw-.
  EXPECT_EQ(ModeOf(path), 0666 & ~ProcessUmask());
  for (mode_t mode : {0600, 0640, 0444, 0604}) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomic(path, std::string("b")).ok);
    EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    EXPECT_EQ(Content(path), "b");
  }
  // Through a link, the target keeps its mode.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  fs::create_symlink("aircraft.db", folder.File("link.db"));
  ASSERT_TRUE(WriteFileAtomic(folder.File("link.db"), std::string("c")).ok);
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(Content(path), "c");
}

TEST(FileIo, DamagedFilesAreKeptAsideWithoutReplacingAnEarlierOne) {
  TempFolder folder;
  const std::string path = folder.File("checklist.db");
  ASSERT_TRUE(WriteFileAtomic(path, std::string("first")).ok);
  EXPECT_EQ(KeepDamagedFile(path), path + ".damaged");
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(WriteFileAtomic(path, std::string("second")).ok);
  EXPECT_EQ(KeepDamagedFile(path), path + ".damaged-2");
  EXPECT_EQ(Content(path + ".damaged"), "first");
  EXPECT_EQ(Content(path + ".damaged-2"), "second");
  EXPECT_EQ(KeepDamagedFile(folder.File("missing.db")), "");
}

}  // namespace
