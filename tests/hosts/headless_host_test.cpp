#include "hosts/headless_host.h"

#include <gtest/gtest.h>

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
