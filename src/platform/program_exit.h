// ProgramExit: the one exception that ends the program at once with an exit status.
// Thrown where the program must stop (a failed file step, a graphics failure, the window closed);
// caught only by the window program's main and by the replay tool, which return `status`.
#pragma once

namespace platform {

struct ProgramExit {
  int status;
};

}  // namespace platform
