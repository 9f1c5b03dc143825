/*
 * Keeps two fixed texts as arrays of lines and puts them on the console one after the other.
 * ShowTermsPages sets the colours, then takes each page through the same steps: write it, hand the
 * console to SayConsole, wait in ReadLine. The writing loop fetches its lines through
 * TermsPageLine, the lookup the tests read, so the text shown and the text tested have one source.
 */
#include "screens/terms_pages.h"

#include <array>

#include "platform/colour.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_words.h"
#include "screens/terms_pages_internal.h"

namespace screens {

namespace {

using Page = std::array<std::string_view, TermsPageLineCount>;

// Entry 24 of both pages. A line added to a page must replace one of the blank entries above this:
// a 25th entry does not compile, and a missing one leaves an empty line after the prompt.
constexpr std::string_view Prompt =
    "                             To continue, press the enter key.";

// Lines 2, 3, 5, 11 to 14 and 16 are indented so that they stand near the middle of the screen.
constexpr Page TermsOfUse = {
    "",
    "               Tesmar Plotwell (TPW) version 1.0",
    "               Copyright (c) 2026 The Plotwell Team",
    "",
    "                 TERMS OF USE AND DISTRIBUTION",
    "",
    "Plotwell is free software under the MIT licence. You may use it for",
    "any purpose, at home, at school or at work, free of charge, and run",
    "it on as many computers as you like.",
    "",
    "        THE PROGRAM IS PROVIDED AS IS, WITHOUT WARRANTY",
    "        OF ANY KIND. IN NO EVENT SHALL THE AUTHORS BE",
    "        LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY",
    "        ARISING FROM THE PROGRAM OR ITS USE.",
    "",
    "             You use the program at your own risk.",
    "",
    "You may copy, modify, publish, distribute and sell copies of it.",
    "",
    "Every copy, and every substantial part of one, must carry the",
    "copyright notice above and the licence text in the file LICENSE.",
    "",
    "",
    Prompt,
};

// The samples carry numbers that must agree: x^2 - 4 crosses zero at -2 and 2 and is lowest at -4,
// inside the plotted -5 to 5.
constexpr Page Exercises = {
    "",
    "The introduction (A in the main menu) ends with a set of exercises",
    "for a pre-calculus class: parabolas and their roots, the effect of",
    "each constant on a graph, sums and compositions of functions, growth",
    "and logarithms, curves in polar and elliptical coordinates. Each",
    "names the function to enter (E to H), the plot parameters to select",
    "(K) and a question to answer from the plot. Here are two of them.",
    "",
    "Exercise 1. Let F(x) = x^2 - 4: in the Polynomial form set c5 = 0,",
    "c2 = 1, p2 = 2 and c0 = -4. Plot it (L) for x from -4 to 4, function",
    "values from -5 to 5, 80 points, rectangular (R). Where does the",
    "curve cross the x axis, and where is its lowest point? Change c0",
    "to -1 and to 3, and say first how the crossings will move.",
    "",
    "Exercise 2. Let F(x) = sin(3x): choose the Trigonometric form and",
    "set c3 = 3 (c2 = 1, p0 = 0, sin, c4 = 0 and c5 = 0 as they are).",
    "Plot it in polar coordinates (P) for x from 0 to 6.283 (two pi),",
    "function values from -1 to 1, 200 points, with X(x) = x. How many",
    "petals does the rose have? Plot it again with c3 = 2 and c3 = 5 and",
    "find the rule that links c3 to the number of petals.",
    "",
    "",
    "",
    Prompt,
};

void WritePage(platform::Console& console, int page) {
  for (int n = 1; n <= TermsPageLineCount; ++n) {
    console.Write("        ");
    console.WriteLine(TermsPageLine(page, n));
  }
}

}  // namespace

std::string_view TermsPageLine(int page, int n) {
  // Tested before the arrays are indexed from 0: n = 1 reads entry 0 and n = 24 reads entry 23,
  // the prompt.
  if (n < 1 || n > TermsPageLineCount) return {};
  if (page == 1) return TermsOfUse[n - 1];
  if (page == 2) return Exercises[n - 1];
  return {};
}

void ShowTermsPages(platform::Machine& machine) {
  platform::Console& console = machine.console;
  // Set once for both pages and not restored on return.
  console.SetBackground(platform::Colour::Blue);
  console.SetTextColour(platform::Colour::White);
  console.Clear();
  WritePage(console, 1);
  // Comes after the whole page is written and before ReadLine blocks.
  platform::SayConsole(machine.said, console, platform::ContinueKeys);
  platform::ReadLine(console, machine.keyboard);
  // Page 1 and its prompt fill 24 lines, so page 2 needs a cleared screen to fit.
  console.Clear();
  WritePage(console, 2);
  platform::SayConsole(machine.said, console, platform::ContinueKeys);
  platform::ReadLine(console, machine.keyboard);
}

}  // namespace screens
