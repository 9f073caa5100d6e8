// Start-up benchmark: runs Nimbrel and a bare Qt window alternately, each until its first painted
// frame (offscreen), and compares the median wall time and the peak memory.
//   startup_bench NIMBREL BARE [RUNS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Starts two programs in turn as child processes and reports how one compares with the other.
// RunOnce measures a single child from just before the fork until it has exited, so each program
// must quit by itself. The environment set in main is inherited by the children and has to be in
// place before the first run. Times are reduced to a median, memory to the largest peak.
struct Run {
  double seconds;
  long peak_kb;
};

Run RunOnce(const std::vector<std::string>& argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv fails. _exit leaves the parent's exit handlers and buffered output
    // alone, and the parent sees a non-zero status and stops.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this child alone, while getrusage for all children would keep the
  // largest one so far.
  wait4(pid, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0].c_str(), status);
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

// Needs at least one value. An even count takes the upper of the two middle ones: 4 values give
// index 2, 21 give index 10.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench NIMBREL BARE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 21;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("NIMBREL_QUIT_AFTER_FIRST_FRAME", "1", 1);
  char dir_template[] = "/tmp/nimbrel-startup-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::vector<std::string> nimbrel = {argv[1], "--data-dir", dir + "/data", "--settings",
                                            dir + "/settings.ini"};
  const std::vector<std::string> bare = {argv[2]};

  RunOnce(nimbrel);  // warm the file cache
  RunOnce(bare);
  std::vector<double> t_nimbrel, t_bare;
  long m_nimbrel = 0, m_bare = 0;
  for (int i = 0; i < runs; ++i) {
    const Run a = RunOnce(nimbrel);
    const Run b = RunOnce(bare);
    t_nimbrel.push_back(a.seconds);
    t_bare.push_back(b.seconds);
    m_nimbrel = std::max(m_nimbrel, a.peak_kb);
    m_bare = std::max(m_bare, b.peak_kb);
  }
  const double tn = Median(t_nimbrel), tb = Median(t_bare);
  std::printf("runs: %d each, offscreen, median wall time to the first painted frame\n", runs);
  std::printf("nimbrel: %.1f ms, peak %.1f MB\n", tn * 1000, m_nimbrel / 1024.0);
  std::printf("bare:    %.1f ms, peak %.1f MB\n", tb * 1000, m_bare / 1024.0);
  // The goals are only printed: missing one does not change the exit status.
  std::printf("ratio:   %.2f (goal <= 1.30); memory over bare: %.1f MB (goal <= 30)\n", tn / tb,
              (m_nimbrel - m_bare) / 1024.0);
  return 0;
}
