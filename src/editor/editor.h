// The function editor, opened from the main menu. For F, G and X (0, 1, 2) the five template
// forms are shown; Up and Down choose a form (which becomes the function's chosen form at
// once), Left and Right choose a constant, typed values are committed by Enter, Escape or an
// arrow key, Enter with nothing typed or Escape leaves. For H (3) Up and Down choose one of the
// eight combinations of F and G. Every change goes into the set at once; nothing is saved.
#pragma once

#include "document/function_set.h"
#include "graphics/view_mapping.h"

namespace platform {
class Machine;
}

namespace editor {

// Runs the editor of F, G, X or H in graphics mode, on a copy of the view, and returns in text
// mode.
void EditFunction(platform::Machine& machine, graphics::ViewMapping view,
                  document::Function function, document::FunctionSet& set);

}  // namespace editor
