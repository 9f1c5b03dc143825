// Formula lines on the graphics screen, as the function editor and the plot legends show them:
// the texts of WriteFormula at the current position, left-justified and vertically centred in
// font 2 at TextScale 1.5 (the formula style), numbers at 0.75 of that size, each function in
// its own colour. A change of colour or size made for one piece of text does not outlive it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/function_set.h"
#include "graphics/world_canvas.h"
#include "platform/colour.h"

namespace graphics {

// Whether a drawing step clears what it draws over first.
enum class Clearing : std::uint8_t { Keep, Clear };

constexpr double FormulaTextScale = 1.5;
constexpr double SmallTextFactor = 0.75;
// Powers are raised, and the base of a logarithm lowered, by this many pixels.
constexpr int RaisePixels = 7;

// Colours of the functions F, G, X and H on the editor and plot screens.
constexpr platform::Colour FunctionColour(document::Function function) {
  constexpr std::array<platform::Colour, 4> colours{
      platform::Colour::Yellow, platform::Colour::LightBlue, platform::Colour::LightRed,
      platform::Colour::LightMagenta};
  return colours[document::Index(function)];
}

// Sets the colour and solid 1-pixel lines, resets the view and makes the layout the formula
// style in that colour, in force on the painter.
void UseFormulaStyle(platform::Painter& painter, ViewMapping& view, ScreenLayout& layout,
                     platform::Colour colour);
// Makes the canvas's layout the painter's text style, in `colour`.
void ApplyStyleInColour(const WorldCanvas& canvas, platform::Colour colour);

// Text in normal size at the current position, in the current colour.
void DrawNormalText(platform::Painter& painter, std::string_view text);
// Text at 0.75 of the layout's size at the current position, in the current colour; the
// painter's text style is as it was afterwards.
void DrawSmallText(const WorldCanvas& canvas, std::string_view text);

// Clears the full-width strip from y - 28 to y + 14; the viewport is the whole screen and the
// position (0, 0) afterwards.
void ClearBand(platform::Painter& painter, int y);

// Draws the formula of F, G or X from the current position in the function's colour, after
// clearing the band around the position's row (as ClearBand does) when `clearing` says so. The
// painter's drawing state is restored.
void DrawFormula(const WorldCanvas& canvas, document::Function function,
                 const document::FunctionSet& set, Clearing clearing);
// Clears the band around the current position's row, then draws the formula of F, G or X
// from the current position in the function's colour. The painter's drawing state is restored.
void DrawFormulaLine(const WorldCanvas& canvas, document::Function function,
                     const document::FunctionSet& set);
// Draws the formula of X in its colour at the current position, clearing nothing.
void DrawXFormula(const WorldCanvas& canvas, const document::FunctionSet& set);

}  // namespace graphics
