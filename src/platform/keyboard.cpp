/*
 * Passes both key calls straight to the host and buffers nothing itself.
 */
#include "platform/keyboard.h"

#include "platform/host.h"

namespace platform {

int Keyboard::ReadKey() {
  return host_.ReadKey();
}

bool Keyboard::KeyWaiting() {
  return host_.KeyWaiting();
}

}  // namespace platform
