// Long use: a million pseudo-random keys (fixed seed) through the whole program, in runs of at
// most ChunkKeys keys in one directory that lives through them all, so files made, renamed and
// deleted in one run are there in the next. Keys are drawn for the screen shown: the main
// menu, the file manager and its name prompt and the plot-parameter editor are told by the
// console's text, graphics screens by the command that opened them; a few keys are any code.
// After every run each file must be whole and keep the invariants, and the program must never
// have stopped reading keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless_host.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "support/test_machine.h"
#include "support/whole_program.h"

namespace {

constexpr std::uint64_t TotalKeys = 1'000'000;
constexpr std::uint64_t ChunkKeys = 20'000;
constexpr std::uint64_t Seed = 20240601;

enum class Screen {
  Menu,
  FileManager,
  NewName,
  Parameters,
  TextPage,
  Editor,
  CombinationEditor,
  Plot,
  Calibration,
  Patterns,
  OtherGraphics,
};

class KeyMonkey {
 public:
  explicit KeyMonkey(std::uint64_t seed) : random_(seed) {}

  // Adds the keys of one step of a user on the screen the machine shows.
  void Refill(platform::Machine& machine, testsupport::TestHost& host) {
    host_ = &host;
    if (Chance(3)) {
      Key(Below(256));
      return;
    }
    switch (ScreenOf(machine)) {
      case Screen::Menu:
        Menu();
        break;
      case Screen::FileManager:
        FileManager();
        break;
      case Screen::NewName:
        Text(Chance(85) ? ValidName() : InvalidName());
        Key(13);
        break;
      case Screen::Parameters:
        Parameters();
        break;
      case Screen::TextPage:
        if (Chance(15)) Text(Pick<std::string_view>({"x", "12", "abc", "\b", "\x1b"}));
        Key(13);
        break;
      case Screen::Editor:
      case Screen::OtherGraphics:
        Editor();
        break;
      case Screen::CombinationEditor:
        Chance(75) ? Arrow(Pick({72, 80, 80})) : Key(Pick<int>({13, 27, 'x'}));
        break;
      case Screen::Plot:
        Plot();
        break;
      case Screen::Calibration:
        Chance(85) ? Arrow(Pick({72, 80, 75, 77})) : Key(13);
        break;
      case Screen::Patterns:
        Key(Chance(70) ? 13 : Below(128));
        break;
    }
  }

 private:
  Screen ScreenOf(platform::Machine& machine) const {
    if (machine.display.GraphicsMode()) {
      switch (lastCommand_) {
        case 'E':
        case 'F':
        case 'G':
          return Screen::Editor;
        case 'H':
          return Screen::CombinationEditor;
        case 'C':
          return Screen::Calibration;
        case 'L':
        case 'M':
        case 'N':
        case 'O':
          return Screen::Plot;
        case 'P':
          return Screen::Patterns;
        default:
          return Screen::OtherGraphics;
      }
    }
    const std::string text = machine.console.Text();
    if (text.find("MAIN MENU") != std::string::npos) return Screen::Menu;
    if (text.find("Enter new file name") != std::string::npos) return Screen::NewName;
    if (text.find("First, select a file") != std::string::npos) return Screen::FileManager;
    if (text.find("Minimum X value") != std::string::npos) return Screen::Parameters;
    return Screen::TextPage;
  }

  void Menu() {
    // Weighted towards the commands with most to do; Quit and the help texts are rare.
    static constexpr std::string_view Letters = "EEEFFFFGGGHHIIIIJJKKKKLLLMMMNNNOOOCCPABDQ";
    if (Chance(15)) {
      Chance(70) ? Arrow(Pick({72, 80, 75, 77})) : Key(Chance(50) ? 13 : 27);
      lastCommand_ = '?';
      return;
    }
    const char letter = Letters[Below(Letters.size())];
    lastCommand_ = letter;
    Key(Chance(30) ? letter - 'A' + 'a' : letter);
    // A key pressed while the picture is still being drawn.
    if ((letter >= 'L' && letter <= 'P') && Chance(30)) {
      host_->AddBusyKey(Chance(50) ? 13 : 'x');
    }
  }

  // The plot's closing line, or the trace: its arrows, its letters in either case, a typed x,
  // the table, zoom and Escape.
  void Plot() {
    const int roll = Below(100);
    if (roll < 35) {
      Arrow(Pick({72, 80, 75, 77, 71, 79}));
    } else if (roll < 75) {
      Key(Pick<int>({'Z', 'z', 'M', 'm', 'X', 'x', 'I', 'i', 'S', 's', 'A',
                     'a', 'G', 'g', 'T', 't', '+', '-', 'R', 'r', 27}));
    } else if (roll < 88) {
      Text(Pick<std::string_view>({"a", "xy", "1", "-0.5", "\b", " "}));
    } else {
      Key(13);
    }
  }

  void FileManager() {
    const int roll = static_cast<int>(Below(100));
    if (roll < 50) {
      Arrow(Pick({72, 80, 75, 77}));
    } else if (roll < 90) {
      Key(Pick({'1', '1', '1', '2', '2', '3', '3', '3', '4', '4', '5', '5', '6'}));
    } else {
      Key(roll < 98 ? 13 : 'z');
    }
  }

  void Parameters() {
    const int roll = static_cast<int>(Below(100));
    if (roll < 40) {
      Arrow(Pick({72, 80, 80, 75, 77}));
    } else if (roll < 80) {
      Text(Chance(20) ? std::string(1, Pick({'E', 'P', 'R', 'e', 'p', 'x'})) : Number());
      if (Chance(60)) Chance(50) ? Arrow(80) : Key(13);
    } else if (roll < 88) {
      Key(8);
    } else {
      Key(roll < 96 ? 13 : 27);
    }
  }

  void Editor() {
    const int roll = static_cast<int>(Below(100));
    if (roll < 45) {
      Arrow(Pick({72, 80, 75, 77, 77, 77}));
    } else if (roll < 85) {
      const std::uint64_t kind = Below(3);
      Text(kind == 0   ? Number()
           : kind == 1 ? Fraction()
                       : Pick<std::string>(
                             {"sin", "cos", "tan", "ctn", "sinh", "cosh", "tanh", "sec", "e"}));
      if (Chance(70)) Chance(50) ? Arrow(77) : Key(13);
    } else if (roll < 92) {
      Key(8);
    } else {
      Key(roll < 97 ? 13 : 27);
    }
  }

  std::string Number() {
    switch (Below(8)) {
      case 0:
        return std::to_string(Below(10));
      case 1:
        return "-" + std::to_string(Below(10000));
      case 2:
        return std::to_string(Below(20000)) + "." + std::to_string(Below(100));
      case 3:
        return Pick<std::string>({"e", "0", "-0", ".5", "+7", "9999.999", "10000", "-10000"});
      case 4:
        return Pick<std::string>({"1e3", "5.", "--3", "1.2.3", "+", "-", "."});
      case 5:
        return std::to_string(Below(2000000)) + (Chance(50) ? "" : ".25");
      case 6:
        return "0." + std::to_string(Below(1000));
      default:
        return std::to_string(Below(1000));
    }
  }

  std::string Fraction() {
    std::string text = Chance(20) ? "-" : "";
    text += std::to_string(Below(10));
    if (Chance(70)) text += "/" + std::to_string(Below(10));
    return text;
  }

  // A small pool, so names come back and files are overwritten, renamed and deleted; large
  // enough that the directory can fill up.
  std::string ValidName() {
    std::string name(1, static_cast<char>('A' + Below(26)));
    if (Chance(80)) name += static_cast<char>('0' + Below(4));
    if (Chance(10)) name += "_LONGER";
    return Chance(20) ? std::string(1, static_cast<char>(name[0] - 'A' + 'a')) + name.substr(1)
                      : name;
  }

  std::string InvalidName() {
    return Pick<std::string>({"", "9LIVES", "_X", "A B", "NINELETTR", "A.B", "\x1b"});
  }

  void Key(int code) { host_->AddKey(code); }
  void Arrow(int code) {
    Key(0);
    Key(code);
  }
  void Text(std::string_view text) {
    for (const char c : text) Key(static_cast<unsigned char>(c));
  }

  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }
  template <typename T>
  T Pick(std::initializer_list<T> choices) {
    return *(choices.begin() + Below(choices.size()));
  }

  std::mt19937_64 random_;
  testsupport::TestHost* host_ = nullptr;
  char lastCommand_ = '?';
};

// The bounds that keep every run finite, on a machine that only waits and polls.
TEST(RunBounds, CountTheNextKeyAsPressedOnceAWaitOutlastsThePatience) {
  testsupport::TestMachine rig;
  testsupport::TestHost& host = rig.host;
  host.bounds = testsupport::RunBounds{};
  host.bounds->patienceMs = 3000;
  platform::Machine& machine = rig.machine;
  host.AddKey('x');
  EXPECT_FALSE(machine.keyboard.KeyWaiting());
  machine.PauseMs(2900);
  EXPECT_FALSE(machine.keyboard.KeyWaiting());
  machine.PauseMs(200);
  EXPECT_TRUE(machine.keyboard.KeyWaiting());
  EXPECT_EQ(machine.keyboard.ReadKey(), 'x');
  EXPECT_FALSE(machine.keyboard.KeyWaiting());
  machine.PauseMs(3100);
  try {
    machine.keyboard.KeyWaiting();
    ADD_FAILURE() << "a wait with no key left did not end the run";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.status, hosts::KeysUsedUpStatus);
  }
  EXPECT_FALSE(host.Hung());
}

TEST(RunBounds, StopAProgramThatIgnoresWaitingKeysAsAHang) {
  testsupport::TestMachine rig;
  testsupport::TestHost& host = rig.host;
  host.bounds = testsupport::RunBounds{};
  host.bounds->idleLimitMs = 60'000;
  platform::Machine& machine = rig.machine;
  host.AddKey(13);
  int status = 0;
  try {
    for (int second = 0; second < 3600; ++second) machine.PauseMs(1000);
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, testsupport::StoppedStatus);
  EXPECT_TRUE(host.Hung());
  EXPECT_LE(host.VirtualMilliseconds() - hosts::NoonMs, 61'000u);
}

TEST(Soak, AMillionKeysKeepEveryFileWholeAndTheProgramResponsive) {
  testsupport::ScratchDirectory dir;
  KeyMonkey monkey(Seed);
  std::uint64_t keys = 0;
  int runs = 0;
  while (keys < TotalKeys) {
    testsupport::TestHost host;
    host.bounds = testsupport::RunBounds{};
    host.bounds->maxKeys = std::min(ChunkKeys, TotalKeys - keys);
    host.refill = [&](platform::Machine& m, testsupport::TestHost& h) { monkey.Refill(m, h); };
    const testsupport::RunOutcome outcome = dir.Run(host);
    ++runs;
    ASSERT_GT(host.KeysRead(), 0u);
    keys += host.KeysRead();
    SCOPED_TRACE("run " + std::to_string(runs) + ", " + std::to_string(keys) + " keys in all");
    ASSERT_FALSE(outcome.hung) << outcome.consoleText;
    ASSERT_TRUE(outcome.status == 0 || outcome.status == testsupport::StoppedStatus)
        << "status " << outcome.status << "\n"
        << outcome.consoleText;
    ASSERT_EQ(dir.Problems(), std::vector<std::string>{});
  }
  RecordProperty("runs", runs);
}

}  // namespace
