// Whole-process timings for the comparison: each case is started as its own process in a
// folder made for it (the files copied in beforehand, outside the timed span), from fork to
// the end of wait4, and the cases take turns run by run, in an order that rotates, so that a
// slow moment of the machine falls on all of them alike. Two starts of the program are timed:
// the first, in a folder holding only the files of the data folder (start-up writes
// STANDARD.TPW and DEFAULT.TPW), and the later one, in a folder that already holds both sets,
// as a user's every later start is; the dense case (DEFAULT.TPW holding x, sin x and their sum
// at PointCount 1000) is a later start too. Prints the median, the range and the peak resident
// memory of each case, then the ratios the aims are stated in, for each start.
//
//   compare_runner RUNS DATA_DIR WORK_DIR REPLAY BARE EMPTY DENSE_SET GNUPLOT_DIR|- [BEFORE]
//
// DENSE_SET writes the dense case's set file; GNUPLOT_DIR holds standard_set.gp and
// dense_set.gp ("-" when gnuplot is missing). BEFORE, another build of the replay tool, is
// timed in the same turns, so that a cut is measured against the code before it on the same
// machine at the same moment.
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

// What a run's folder holds before it starts.
enum class Folder { Fresh, Later, Dense };

struct Case {
  std::string name;
  std::vector<std::string> argv;  // argv[0] is looked up on PATH when it holds no slash
  Folder folder = Folder::Fresh;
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

Outcome RunOnce(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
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
             Folder folder, int expectedStatus, const char* output) {
  Case c;
  c.name = std::move(name);
  c.argv = std::move(argv);
  c.folder = folder;
  c.expectedStatus = expectedStatus;
  c.output = output;
  cases.push_back(std::move(c));
}

const Case* Find(const std::vector<Case>& cases, const std::string& name) {
  for (const Case& c : cases)
    if (c.name == name) return &c;
  return nullptr;
}

// The ratio of the medians, and of the fastest runs, which other work on the machine disturbed
// least.
void Ratio(const std::vector<Case>& cases, const std::string& slow, const std::string& fast,
           const char* what, const char* aim) {
  const Case* s = Find(cases, slow);
  const Case* f = Find(cases, fast);
  if (!s || !f) return;
  const double fastest =
      *std::min_element(s->ms.begin(), s->ms.end()) / *std::min_element(f->ms.begin(), f->ms.end());
  std::printf("  %-48s %6.2f %6.2f%s%s\n", what, Median(s->ms) / Median(f->ms), fastest,
              *aim ? "   " : "", aim);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const fs::directory_entry& file : fs::directory_iterator(from))
    fs::copy_file(file.path(), to / file.path().filename());
}

void PrintCase(const Case& c) {
  std::printf("  %-36s %6.2f ms %6.2f ms %6.2f ms %9.1f MB\n", c.name.c_str(), Median(c.ms),
              *std::min_element(c.ms.begin(), c.ms.end()),
              *std::max_element(c.ms.begin(), c.ms.end()), Median(c.maxRssKb) / 1024.0);
}

// The table of one start: its own cases (named with its prefix), then the others it is
// compared with.
void PrintStart(const std::vector<Case>& cases, const std::string& start, const char* title,
                const char* keyAim) {
  std::printf("%s\n", title);
  std::printf("  %-36s %9s %9s %9s %12s\n", "case", "median", "min", "max", "peak RSS");
  for (const Case& c : cases)
    if (c.name.rfind(start, 0) == 0 || c.name.rfind("before, " + start, 0) == 0) PrintCase(c);
  for (const Case& c : cases)
    if (c.name.rfind("first", 0) != 0 && c.name.rfind("later", 0) != 0 &&
        c.name.rfind("before", 0) != 0)
      PrintCase(c);
  std::printf("  ratios: of the medians, of the fastest runs\n");
  const bool later = start == "later";
  Ratio(cases, "gnuplot png, standard set", start + ": N, shot, quit", "gnuplot / plotwell",
        later ? "(aim: at least 10)" : "(aim: at least 7 on ext4)");
  if (later)
    Ratio(cases, "gnuplot png, dense case", "later: dense N, shot, quit",
          "dense case: gnuplot / plotwell", "(aim: at least 10)");
  Ratio(cases, start + ": N, shot, quit", "bare static C++", "plotwell / bare program",
        later ? "(aim: at most 2)" : "");
  Ratio(cases, start + ": to first key wait", "empty static C++",
        "plotwell to first key wait / empty process", keyAim);
  Ratio(cases, start + ": N, shot, quit", "before, " + start + ": N, shot, quit",
        "N, shot, quit: now / before", "");
  if (later)
    Ratio(cases, "later: dense N, shot, quit", "before, later: dense N, shot, quit",
          "dense case: now / before", "");
  Ratio(cases, start + ": to first key wait", "before, " + start + ": to first key wait",
        "to first key wait: now / before", "");
}

// The plotwell cases of one build of the replay tool.
void AddPlotwell(std::vector<Case>& cases, const std::string& prefix, const std::string& replay) {
  const std::vector<std::string> shot = {replay, "--keys", "N{shot x.png}{enter}q"};
  const std::vector<std::string> wait = {replay, "--keys", ""};
  AddCase(cases, prefix + "first: N, shot, quit", shot, Folder::Fresh, 0, "x.png");
  AddCase(cases, prefix + "first: to first key wait", wait, Folder::Fresh, 125, nullptr);
  AddCase(cases, prefix + "later: N, shot, quit", shot, Folder::Later, 0, "x.png");
  AddCase(cases, prefix + "later: to first key wait", wait, Folder::Later, 125, nullptr);
  AddCase(cases, prefix + "later: dense N, shot, quit", shot, Folder::Dense, 0, "x.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9 && argc != 10) {
    std::fprintf(stderr,
                 "usage: compare_runner RUNS DATA_DIR WORK_DIR REPLAY BARE EMPTY DENSE_SET "
                 "GNUPLOT_DIR|- [BEFORE_REPLAY]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const fs::path data = fs::absolute(argv[2]);
  const fs::path work = fs::absolute(argv[3]);
  const std::string replay = fs::absolute(argv[4]);
  const std::string gnuplotDir = argv[8];

  std::vector<Case> cases;
  AddPlotwell(cases, "", replay);
  if (gnuplotDir != "-") {
    AddCase(cases, "gnuplot png, standard set",
            {"gnuplot", fs::absolute(gnuplotDir) / "standard_set.gp"}, Folder::Fresh, 0, "x.png");
    AddCase(cases, "gnuplot png, dense case",
            {"gnuplot", fs::absolute(gnuplotDir) / "dense_set.gp"}, Folder::Fresh, 0, "x.png");
  }
  AddCase(cases, "bare static C++", {fs::absolute(argv[5]), "x.png"}, Folder::Fresh, 0, "x.png");
  AddCase(cases, "empty static C++", {fs::absolute(argv[6])}, Folder::Fresh, 0, nullptr);
  if (argc == 10) AddPlotwell(cases, "before, ", fs::absolute(argv[9]));

  fs::remove_all(work);
  fs::create_directories(work);
  // The folders each run starts from: the data files; the same after a first start, which
  // wrote STANDARD.TPW and DEFAULT.TPW; the same with the dense case's DEFAULT.TPW.
  const fs::path fresh = work / "fresh", later = work / "later", dense = work / "dense";
  CopyFolder(data, fresh);
  CopyFolder(data, later);
  if (RunOnce({replay, "--keys", ""}, later).status != 125) {
    std::fprintf(stderr, "the first start in %s failed\n", later.c_str());
    return 1;
  }
  CopyFolder(later, dense);
  if (RunOnce({fs::absolute(argv[7]), "DEFAULT.TPW"}, dense).status != 0) {
    std::fprintf(stderr, "the dense case's set could not be written\n");
    return 1;
  }
  for (int run = 0; run < runs; ++run) {
    for (std::size_t turn = 0; turn < cases.size(); ++turn) {
      Case& c = cases[(turn + static_cast<std::size_t>(run)) % cases.size()];
      const fs::path folder = work / "run";
      CopyFolder(c.folder == Folder::Fresh   ? fresh
                 : c.folder == Folder::Later ? later
                                             : dense,
                 folder);
      const Outcome outcome = RunOnce(c.argv, folder);
      if (outcome.status != c.expectedStatus || (c.output && !fs::exists(folder / c.output))) {
        std::fprintf(stderr, "%s: exit status %d (expected %d)%s\n", c.name.c_str(), outcome.status,
                     c.expectedStatus,
                     c.output && !fs::exists(folder / c.output) ? ", no picture" : "");
        return 1;
      }
      // The first run's pictures are kept to be looked at side by side.
      if (run == 0 && c.output && c.name.rfind("before", 0) != 0) {
        std::string kept = c.name;
        for (char& ch : kept)
          if (ch == ' ' || ch == ':' || ch == ',') ch = '_';
        fs::copy_file(folder / c.output, work / (kept + ".png"),
                      fs::copy_options::overwrite_existing);
      }
      c.ms.push_back(outcome.ms);
      c.maxRssKb.push_back(outcome.maxRssKb);
    }
  }
  fs::remove_all(work / "run");

  std::printf("%d interleaved runs of each case\n", runs);
  PrintStart(cases, "later", "Later start (the folder already holds STANDARD.TPW and DEFAULT.TPW)",
             "(aim: at most 2)");
  PrintStart(cases, "first", "First start (a fresh folder: start-up writes both sets)",
             "(aim: at most 3)");
  return 0;
}
