#include "hosts/headless_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace hosts {
namespace {

using platform::DiskFileSystem;
using platform::HundredthsOfDay;
using platform::Machine;
using platform::ProgramExit;
using platform::TimeOfDay;

struct HeadlessHostTest : ::testing::Test {
  HeadlessHost host;
  DiskFileSystem fs;
  Machine machine{host, fs};
  std::vector<std::string> log;

  HeadlessHost::Action Note(const std::string& what) {
    return [this, what](platform::ShownScreen&) { log.push_back(what); };
  }
  int KeysUsedUpStatusOfRead() {
    try {
      machine.keyboard.ReadKey();
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    return -1;
  }
};

TEST_F(HeadlessHostTest, HandsKeysInOrderThenEndsWithKeysUsedUp) {
  host.AddText("a\xe9");
  host.AddKey(0);
  host.AddKey(72);
  EXPECT_TRUE(host.KeysLeft());
  EXPECT_EQ(machine.keyboard.ReadKey(), 'a');
  EXPECT_EQ(machine.keyboard.ReadKey(), 0xe9);
  EXPECT_EQ(machine.keyboard.ReadKey(), 0);
  EXPECT_EQ(machine.keyboard.ReadKey(), 72);
  EXPECT_FALSE(host.KeysLeft());
  EXPECT_EQ(KeysUsedUpStatusOfRead(), 125);
}

TEST_F(HeadlessHostTest, ActionsRunWhenProgramNextWaitsForKey) {
  host.AddKey('x');
  host.AddAction(Note("shot"));
  host.AddKey('y');
  host.AddAction(Note("text"));
  host.AddAction(Note("end"));

  EXPECT_EQ(machine.keyboard.ReadKey(), 'x');
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(machine.keyboard.ReadKey(), 'y');
  EXPECT_EQ(log, std::vector<std::string>{"shot"});
  EXPECT_FALSE(host.KeysLeft());

  // The script is used up: the pending actions run once, then the program ends
  EXPECT_EQ(KeysUsedUpStatusOfRead(), 125);
  EXPECT_EQ(log, (std::vector<std::string>{"shot", "text", "end"}));
  host.ProgramEnded();
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(HeadlessHostTest, ProgramEndedRunsPendingActions) {
  host.AddAction(Note("shot"));
  host.AddKey('q');
  host.AddAction(Note("after q"));
  host.ProgramEnded();
  EXPECT_EQ(log, std::vector<std::string>{"shot"});
}

TEST_F(HeadlessHostTest, OnlyBusyKeyIsSeenWaiting) {
  host.AddKey('a');
  host.AddAction(Note("shot"));
  host.AddBusyKey(27);
  host.AddKey('b');

  EXPECT_FALSE(machine.keyboard.KeyWaiting());  // 'a' is typed only when a read waits
  EXPECT_EQ(machine.keyboard.ReadKey(), 'a');
  // The busy key counts as pressed, even behind a pending action, and stays until read
  EXPECT_TRUE(machine.keyboard.KeyWaiting());
  EXPECT_TRUE(machine.keyboard.KeyWaiting());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(machine.keyboard.ReadKey(), 27);
  EXPECT_EQ(log, std::vector<std::string>{"shot"});
  EXPECT_FALSE(machine.keyboard.KeyWaiting());
  EXPECT_EQ(machine.keyboard.ReadKey(), 'b');
  EXPECT_FALSE(machine.keyboard.KeyWaiting());
}

TEST(HeadlessClock, VirtualTimeStartsAtNoonAndAdvancesByReadingsAndPauses) {
  HeadlessHost host;
  EXPECT_EQ(host.VirtualMilliseconds(), 12ull * 3600 * 1000);

  // Each reading advances one millisecond: ten readings move the hundredths on by one
  const TimeOfDay first = host.Now();
  EXPECT_EQ(HundredthsOfDay(first), 12L * 360000);
  for (int i = 0; i < 9; ++i) host.Now();
  EXPECT_EQ(host.Now().hundredths, 1);

  // A pause advances at once (a negative one not at all)
  DiskFileSystem fs;
  Machine machine(host, fs);
  const std::uint64_t before = host.VirtualMilliseconds();
  machine.PauseMs(61500);
  machine.PauseMs(-5);
  EXPECT_EQ(host.VirtualMilliseconds(), before + 61500);
  const TimeOfDay later = machine.Now();
  EXPECT_EQ(later.minutes, 1);
  EXPECT_EQ(later.seconds, 1);
  EXPECT_EQ(later.hundredths, 51);

  // A wait for the clock, as the timed screens do, ends after about as many readings as
  // milliseconds
  const long until = HundredthsOfDay(machine.Now()) + 300;
  int readings = 0;
  while (HundredthsOfDay(machine.Now()) < until) ++readings;
  EXPECT_LT(readings, 3010);

  // Midnight wraps to 00:00:00.00
  machine.PauseMs(static_cast<int>(24ull * 3600 * 1000 - 5 - host.VirtualMilliseconds()));
  EXPECT_EQ(HundredthsOfDay(machine.Now()), 24L * 360000 - 1);
  machine.PauseMs(10);
  EXPECT_EQ(HundredthsOfDay(machine.Now()), 0);
}

}  // namespace
}  // namespace hosts

namespace hosts {
namespace {

// F1 opens the key help over whatever the program shows; the next key, one code or an
// extended pair, closes it, and neither reaches the program.
TEST(HeadlessKeyHelp, F1ShowsTheScreensKeysAndTheNextKeyClosesIt) {
  struct Case {
    std::vector<int> codes;     // queued after the screen's keys are set
    std::vector<int> program;   // what the program reads
    std::vector<bool> shownAt;  // the help shown before the first code, then after each
  };
  const Case cases[] = {
      {{0, 59, 'x', 'y'}, {'y'}, {false, false, true, false, false}},
      {{0, 59, 0, 77, 0, 72}, {0, 72}, {false, false, true, true, false, false, false}},
      {{0, 72, 0, 59, 0, 59, 13},
       {0, 72, 13},
       {false, false, false, false, true, true, false, false}},
      {{'a', 0, 60}, {'a', 0, 60}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    platform::DiskFileSystem fs;
    platform::Machine machine{host, fs};
    machine.said.SetKeys("Enter: continue\n");
    std::vector<bool> shown;
    std::string text;
    const auto note = [&](platform::ShownScreen&) {
      shown.push_back(!host.KeyHelpShown().empty());
      if (!host.KeyHelpShown().empty()) text = host.KeyHelpShown();
    };
    host.AddAction(note);
    for (const int code : c.codes) {
      host.AddKey(code);
      host.AddAction(note);
    }
    std::vector<int> read;
    try {
      for (;;) read.push_back(machine.keyboard.ReadKey());
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.status, KeysUsedUpStatus);
    }
    EXPECT_EQ(read, c.program);
    EXPECT_EQ(shown, c.shownAt);
    const bool opened = std::find(c.shownAt.begin(), c.shownAt.end(), true) != c.shownAt.end();
    EXPECT_EQ(text, opened ? "Keys of this screen:\nEnter: continue\nF1: this list. Any key "
                             "closes it.\n"
                           : "");
  }
}

// A key whose second code is queued only after the program read its 0 (keys topped up as the
// program goes) reaches the program as two codes, whatever they are.
TEST(HeadlessKeyHelp, AnExtendedKeyQueuedApartReachesTheProgram) {
  HeadlessHost host;
  platform::DiskFileSystem fs;
  platform::Machine machine{host, fs};
  host.AddKey(0);
  EXPECT_EQ(machine.keyboard.ReadKey(), 0);
  host.AddKey(59);
  EXPECT_EQ(machine.keyboard.ReadKey(), 59);
  EXPECT_TRUE(host.KeyHelpShown().empty());
}

}  // namespace
}  // namespace hosts
