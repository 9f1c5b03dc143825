// The field access and the decoding of the view record that the tests reach on their own (see
// view_mapping.h).
#pragma once

#include <cstdint>
#include <span>

#include "graphics/view_mapping.h"

namespace graphics {

// Field k of the record, in file order; k must be 0 to 23 (a Release build takes the nearest).
double& ViewField(ViewMapping& view, int k);
double ViewField(const ViewMapping& view, int k);

// The view that a 144-byte file image holds, field by field (the inverse of EncodeViewMapping).
ViewMapping DecodeViewMapping(std::span<const std::uint8_t, ViewMappingBytes> bytes);

}  // namespace graphics
