// The browser page's program: the whole program on the web host, in the folder that the page
// filled from IndexedDB and made current before the program started. The page passes the base
// name of a set to open (from a link, or a loaded file) as the one argument; that set is then the
// current one. The functions below are the page's questions to the program; each answers at
// once, between keys.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/program.h"
#include "document/file_list.h"
#include "document/function_set_io.h"
#include "document/set_validator.h"
#include "hosts/svg_picture.h"
#include "hosts/web_host.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace {

app::ProgramWatch watch;
platform::Machine* running = nullptr;  // the machine while the program runs
std::string answer;                    // the text of the last answer, valid until the next question

const char* Answer(const platform::Status& status) {
  answer = status ? "" : status.Error().Reason;
  return answer.c_str();
}

std::string CurrentFileName() {
  if (watch.List == nullptr || *watch.CurrentFileIndex < 1 ||
      *watch.CurrentFileIndex > document::FileListEntries) {
    return "";
  }
  return document::MakeFileName(
      watch.List->Entries[static_cast<std::size_t>(*watch.CurrentFileIndex)]);
}

}  // namespace

// "" when `size` bytes at `bytes` are one whole, valid set, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plotwell_check_set(const std::uint8_t* bytes,
                                                               int size) {
  return Answer(document::CheckFunctionSetRecord(
      std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size))));
}

// "" when `name` is a set's file name as the program makes them, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plotwell_check_name(const char* name) {
  return Answer(document::CheckSetFileName(name));
}

// The current set's file name ("" before the start-up is over).
extern "C" EMSCRIPTEN_KEEPALIVE const char* plotwell_current_file() {
  answer = CurrentFileName();
  return answer.c_str();
}

// 1 when the set in memory differs from the current file's bytes (or there is no such file).
extern "C" EMSCRIPTEN_KEEPALIVE int plotwell_unsaved() {
  const std::string name = CurrentFileName();
  if (name.empty()) return 0;
  std::ifstream file(name, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const document::FunctionSetImage image = document::EncodeFunctionSet(*watch.Set);
  return bytes.size() == image.size() && std::equal(bytes.begin(), bytes.end(), image.begin()) ? 0
                                                                                               : 1;
}

// The picture of the page shown, drawn from its recording: the text of a 1280 x 960 SVG file in
// the screen's colours ("" when the program does not run).
extern "C" EMSCRIPTEN_KEEPALIVE const char* plotwell_picture_svg() {
  answer = running == nullptr
               ? ""
               : hosts::SvgPicture(running->screen.Picture(), hosts::PictureStyle::Screen);
  return answer.c_str();
}

int main(int argc, char** argv) {
  const std::string startSet = argc > 1 ? argv[1] : "";
  hosts::SyncedFileSystem fileSystem;
  hosts::WebHost host;
  platform::Machine machine(host, fileSystem);
  running = &machine;
  const int status = platform::RunToEnd(
      machine, [&startSet](platform::Machine& m) { app::RunProgram(m, startSet, &watch); });
  watch = {};
  running = nullptr;
  hosts::WebHost::ShowEnd(status);
  return status;
}
