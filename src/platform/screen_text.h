// ScreenText: what the screen shown says in words, for those who cannot see it. The code of each
// screen sets it as the screen changes; hosts read it through ShownScreen (the page's live
// region, the replay tool's {readout}, the key help of F1).
//  - Description: a short text alternative of the whole screen, in sentences or short lines (the
//    menu and its highlighted item, an editor's formula, slot, value and prompt, a plot's
//    command, legends and ranges). Leader dots and decoration are left out.
//  - Keys: the keys that work on the screen, one "key: what it does" a line.
//  - Readout: the trace's read-out band, its lines as shown; empty when no read-out is shown.
// Every change counts in Changes(), so a host announces only what moved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class ScreenText {
 public:
  void SetDescription(std::string_view text) { Store(description_, text); }
  void SetKeys(std::string_view text) { Store(keys_, text); }
  void SetReadout(std::string_view text) { Store(readout_, text); }

  const std::string& Description() const { return description_; }
  const std::string& Keys() const { return keys_; }
  const std::string& Readout() const { return readout_; }
  std::uint64_t Changes() const { return changes_; }

 private:
  void Store(std::string& field, std::string_view text) {
    if (field == text) return;
    field = text;
    ++changes_;
  }
  std::string description_;
  std::string keys_;
  std::string readout_;
  std::uint64_t changes_ = 0;
};

}  // namespace platform
