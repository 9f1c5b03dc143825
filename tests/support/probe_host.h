// ProbeHost: the headless host with a hook called at every test for a waiting key, which the
// plot and its frames make before each drawing step, so a test can watch the steps go by or
// count them.
#pragma once

#include <functional>
#include <string>

#include "hosts/headless_host.h"
#include "platform/host.h"

namespace testsupport {

class ProbeHost final : public platform::Host {
 public:
  hosts::HeadlessHost keys;
  std::function<void()> onKeyTest;

  void Attach(platform::ShownScreen& screen) override { keys.Attach(screen); }
  platform::Status OpenDisplay() override { return keys.OpenDisplay(); }
  int ReadKey() override { return keys.ReadKey(); }
  bool KeyWaiting() override {
    if (onKeyTest) onKeyTest();
    return keys.KeyWaiting();
  }
  platform::TimeOfDay Now() override { return keys.Now(); }
  void PauseMs(int milliseconds) override { keys.PauseMs(milliseconds); }
};

}  // namespace testsupport
