/*
 * Encodes a page in each wanted format, then looks for the first number under which all the files
 * can be created together. Encoding comes first and is done once, so a number that turns out to be
 * taken costs only file operations. The folder itself is the record of used numbers: an attempt is
 * an exclusive create, and a clash or an error undoes what that attempt made.
 */
#include "hosts/picture_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace hosts {

namespace {

constexpr int LastNumber = 9999;

struct Picture {
  PictureFormat format;
  std::vector<std::uint8_t> bytes;
  std::string name;  // PLOTnnnn.EXT, once a number is chosen
  // Set only after the exclusive create succeeded, so the clean-up skips files that were there
  // before.
  bool created = false;
};

std::string NumberedName(int number, PictureFormat format) {
  char name[24];
  std::snprintf(name, sizeof name, "PLOT%04d.%s", number, PictureExtension(format));
  return name;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// `write` may take fewer bytes than asked, so the loop goes on from `done`. A call interrupted by
// a signal is repeated; another error or a count of 0 gives up.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Removes the files of this number made so far.
void RemoveCreated(const std::string& folder, std::vector<Picture>& pictures) {
  for (Picture& p : pictures) {
    if (p.created) ::unlink(InFolder(folder, p.name).c_str());
    p.created = false;
  }
}

enum class Outcome { Written, Taken, Failed };

// Creates and writes every picture under one number; a name that exists already (a file, a
// directory, a link, dangling or not) makes the number taken.
Outcome WriteUnder(const std::string& folder, int number, std::vector<Picture>& pictures,
                   std::string& error) {
  for (Picture& p : pictures) {
    p.name = NumberedName(number, p.format);
    const std::string path = InFolder(folder, p.name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      // Kept before the clean-up, whose `unlink` calls may change errno.
      const int cause = errno;
      RemoveCreated(folder, pictures);
      // If PLOT0003.PNG was made but PLOT0003.SVG exists, the PNG is gone again by now and the
      // caller goes on to number 4.
      if (cause == EEXIST) return Outcome::Taken;
      error = "cannot create " + p.name + ": " + std::strerror(cause);
      return Outcome::Failed;
    }
    p.created = true;
    bool written = WriteAll(fd, p.bytes);
    const int cause = errno;
    // The close stands first in the expression so that the descriptor is released after a failed
    // write too; an error reported only at close also counts as a failure.
    written = ::close(fd) == 0 && written;
    if (!written) {
      error = "cannot write " + p.name + ": " + std::strerror(cause ? cause : EIO);
      RemoveCreated(folder, pictures);
      return Outcome::Failed;
    }
  }
  return Outcome::Written;
}

// Three pictures read "PLOT0001.PNG, PLOT0001.SVG and PLOT0001.PDF written".
std::string Written(const std::vector<Picture>& pictures) {
  std::string names;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (i > 0) names += i + 1 == pictures.size() ? " and " : ", ";
    names += pictures[i].name;
  }
  return names + " written";
}

}  // namespace

platform::Result<std::string> WriteNumberedPictures(const std::string& folder,
                                                    const platform::Page& page,
                                                    const NumberedPictures& what) {
  std::vector<Picture> pictures{{PictureFormat::Png, {}, {}, false},
                                {PictureFormat::Svg, {}, {}, false}};
  if (what.withPdf) pictures.push_back({PictureFormat::Pdf, {}, {}, false});
  for (Picture& p : pictures) {
    platform::Result<std::vector<std::uint8_t>> bytes =
        EncodePicture(page, p.format, {what.style, what.paper, DefaultPictureWidth});
    if (!bytes) return platform::Failure{"No picture written: " + bytes.Error().Reason};
    p.bytes = std::move(bytes).Value();
  }
  std::string error;
  for (int number = 1; number <= LastNumber; ++number) {
    switch (WriteUnder(folder, number, pictures, error)) {
      case Outcome::Written:
        return Written(pictures);
      case Outcome::Failed:
        return platform::Failure{"No picture written: " + error};
      case Outcome::Taken:
        // Leaves the switch, not the loop, so the next number is tried.
        break;
    }
  }
  return platform::Failure{"No picture written: PLOT0001 to PLOT9999 are all taken"};
}

}  // namespace hosts
