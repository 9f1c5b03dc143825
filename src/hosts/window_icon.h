// The window's icon: the program's icon drawing at WindowIconSize x WindowIconSize pixels,
// 0xAARRGGBB, row by row from the top (made by packaging/make-icons.sh from web/icon.svg, the
// drawing the desktop's icons are made from too).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace hosts {

inline constexpr int WindowIconSize = 48;
inline constexpr std::size_t WindowIconPixels = WindowIconSize * WindowIconSize;

extern const std::array<std::uint32_t, WindowIconPixels> WindowIcon;

}  // namespace hosts
