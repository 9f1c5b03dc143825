/*
 * Builds the key list's text and filters a stream of key codes so that F1 and the key that closes
 * the list never reach the program.
 */
#include "hosts/key_help.h"

#include "platform/keyboard.h"

namespace hosts {

std::string KeyHelpText(std::string_view screenKeys, std::string_view hostKeys) {
  std::string text = "Keys of this screen:\n";
  text += screenKeys.empty() ? "(none)\n" : std::string(screenKeys);
  if (!text.ends_with('\n')) text += '\n';
  text += hostKeys;
  if (!text.ends_with('\n')) text += '\n';
  return text + "F1: this list. Any key closes it.\n";
}

int KeyHelpFilter::Read(const ReadCode& read, const Changed& changed) {
  // A kept code is the second half of a key, so it goes out untested; checked again, it could be
  // taken for a new key.
  if (kept_ >= 0) {
    const int code = kept_;
    kept_ = -1;
    return code;
  }
  for (;;) {
    const int code = read();
    if (shown_) {
      if (code == platform::KeyExtended) read();
      shown_ = false;
      changed(false);
      continue;
    }
    if (code != platform::KeyExtended) return code;
    const int second = read();
    if (second == platform::KeyF1) {
      shown_ = true;
      changed(true);
      continue;
    }
    kept_ = second;
    return code;
  }
}

}  // namespace hosts
