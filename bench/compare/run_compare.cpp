// Whole-process timings for the comparison: each case is started as its own process in a
// fresh folder (the data files copied in beforehand, outside the timed span), from fork to the
// end of wait4, and the cases take turns run by run, in an order that rotates, so that a slow
// moment of the machine falls on all of them alike. Prints the median, the range and the peak
// resident memory of each case, then the ratios the aims are stated in.
//
//   compare_runner RUNS DATA_DIR WORK_DIR REPLAY BARE EMPTY GNUPLOT_SCRIPT|- [BEFORE_REPLAY]
//
// BEFORE_REPLAY, another build of the replay tool, is timed in the same turns, so that a cut
// is measured against the code before it on the same machine at the same moment.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Case {
  std::string name;
  std::vector<std::string> argv;  // argv[0] is looked up on PATH when it holds no slash
  int expectedStatus = 0;
  const char* output = nullptr;  // a file the run must leave in its folder
  std::vector<double> ms;
  std::vector<long> maxRssKb;
};

struct Outcome {
  double ms = 0;
  long maxRssKb = 0;
  int status = -1;
};

Outcome RunOnce(const Case& c, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& a : c.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  Outcome outcome;
  outcome.ms = std::chrono::duration<double, std::milli>(end - start).count();
  outcome.maxRssKb = usage.ru_maxrss;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void AddCase(std::vector<Case>& cases, std::string name, std::vector<std::string> argv,
             int expectedStatus, const char* output) {
  Case c;
  c.name = std::move(name);
  c.argv = std::move(argv);
  c.expectedStatus = expectedStatus;
  c.output = output;
  cases.push_back(std::move(c));
}

const Case* Find(const std::vector<Case>& cases, const std::string& name) {
  for (const Case& c : cases)
    if (c.name == name) return &c;
  return nullptr;
}

void Ratio(const std::vector<Case>& cases, const char* slow, const char* fast, const char* what,
           const char* aim) {
  const Case* s = Find(cases, slow);
  const Case* f = Find(cases, fast);
  if (!s || !f) return;
  std::printf("  %-44s %6.2f%s%s\n", what, Median(s->ms) / Median(f->ms), *aim ? "   " : "", aim);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8 && argc != 9) {
    std::fprintf(stderr,
                 "usage: compare_runner RUNS DATA_DIR WORK_DIR REPLAY BARE EMPTY GNUPLOT_SCRIPT|- "
                 "[BEFORE_REPLAY]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const fs::path data = fs::absolute(argv[2]);
  const fs::path work = fs::absolute(argv[3]);
  const std::string replay = fs::absolute(argv[4]);
  const std::string gnuplotScript = argv[7];

  std::vector<Case> cases;
  AddCase(cases, "plotwell N, shot, quit", {replay, "--keys", "N{shot x.png}{enter}q"}, 0, "x.png");
  if (gnuplotScript != "-")
    AddCase(cases, "gnuplot png, same curves", {"gnuplot", fs::absolute(gnuplotScript)}, 0,
            "x.png");
  AddCase(cases, "bare static C++", {fs::absolute(argv[5]), "x.png"}, 0, "x.png");
  AddCase(cases, "plotwell to first key wait", {replay, "--keys", ""}, 125, nullptr);
  AddCase(cases, "empty static C++", {fs::absolute(argv[6])}, 0, nullptr);
  if (argc == 9) {
    const std::string before = fs::absolute(argv[8]);
    AddCase(cases, "before: N, shot, quit", {before, "--keys", "N{shot x.png}{enter}q"}, 0,
            "x.png");
    AddCase(cases, "before: to first key wait", {before, "--keys", ""}, 125, nullptr);
  }

  fs::remove_all(work);
  fs::create_directories(work);
  for (int run = 0; run < runs; ++run) {
    for (std::size_t turn = 0; turn < cases.size(); ++turn) {
      Case& c = cases[(turn + static_cast<std::size_t>(run)) % cases.size()];
      const fs::path folder = work / "run";
      fs::remove_all(folder);
      fs::create_directories(folder);
      for (const fs::directory_entry& file : fs::directory_iterator(data))
        fs::copy_file(file.path(), folder / file.path().filename());
      const Outcome outcome = RunOnce(c, folder);
      if (outcome.status != c.expectedStatus || (c.output && !fs::exists(folder / c.output))) {
        std::fprintf(stderr, "%s: exit status %d (expected %d)%s\n", c.name.c_str(), outcome.status,
                     c.expectedStatus,
                     c.output && !fs::exists(folder / c.output) ? ", no picture" : "");
        return 1;
      }
      // The first run's pictures are kept to be looked at side by side.
      if (run == 0 && c.output) {
        const std::string kept = c.name.substr(0, c.name.find_first_of(" :")) + ".png";
        fs::copy_file(folder / c.output, work / kept, fs::copy_options::overwrite_existing);
      }
      c.ms.push_back(outcome.ms);
      c.maxRssKb.push_back(outcome.maxRssKb);
    }
  }
  fs::remove_all(work / "run");

  std::printf("Whole process, %d interleaved runs each, fresh folder per run\n", runs);
  std::printf("  %-30s %9s %9s %9s %12s\n", "case", "median", "min", "max", "peak RSS");
  for (const Case& c : cases) {
    std::printf("  %-30s %6.2f ms %6.2f ms %6.2f ms %9.1f MB\n", c.name.c_str(), Median(c.ms),
                *std::min_element(c.ms.begin(), c.ms.end()),
                *std::max_element(c.ms.begin(), c.ms.end()), Median(c.maxRssKb) / 1024.0);
  }
  std::printf("Ratios of the medians\n");
  Ratio(cases, "gnuplot png, same curves", "plotwell N, shot, quit", "gnuplot / plotwell",
        "(aim: at least 10)");
  Ratio(cases, "plotwell N, shot, quit", "bare static C++", "plotwell / bare program",
        "(aim: at most 3)");
  Ratio(cases, "plotwell to first key wait", "empty static C++",
        "plotwell to first key wait / empty process", "(aim: at most 2)");
  Ratio(cases, "plotwell N, shot, quit", "before: N, shot, quit", "N, shot, quit: now / before",
        "");
  Ratio(cases, "plotwell to first key wait", "before: to first key wait",
        "to first key wait: now / before", "");
  return 0;
}
