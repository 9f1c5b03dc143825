#include "platform/keyboard.h"

#include "platform/host.h"

namespace platform {

int Keyboard::ReadKey() {
  return host_.ReadKey(machine_);
}

bool Keyboard::KeyWaiting() {
  return host_.KeyWaiting(machine_);
}

}  // namespace platform
