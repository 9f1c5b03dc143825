// Golden screens: a corpus of key scripts that together visit every main-menu command, the file
// manager, every editor and the three coordinate systems. Each script runs in a fresh folder;
// every {shot} and {text} it writes must equal the file of the same name kept in
// tests/e2e/golden/<script>/: a text byte for byte, a shot pixel for pixel (its bytes depend on
// the encoder). A missing reference is written (and the test fails, so that a new
// reference is looked at before it is committed); a differing one is saved beside the reference
// as <name>-actual.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/replay_support.h"
#include "hosts/png_writer_internal.h"

namespace {

struct Script {
  const char* name;
  const char* keys;
};

// Shots and dumps are named by the script; the names listed in `Outputs` are compared.
const Script Corpus[] = {
    {"menu", "{shot menu.png}{text menu.txt}q"},
    {"intro",
     "A{shot a1.png}{text a1.txt}{enter}{text "
     "a2.txt}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{text menu.txt}q"},
    {"instructions",
     "B{text b1.txt}{enter}{text b2.txt}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}"
     "{enter}{enter}{enter}{text menu.txt}q"},
    {"calibrate", "C{shot c1.png}{enter}{shot c2.png}{right}{up}{shot c3.png}{enter}{text m.txt}q"},
    {"terms", "D{text d1.txt}{enter}{text d2.txt}{enter}{text menu.txt}q"},
    {"edit_x", "E{shot e1.png}{right}{right}3{shot e2.png}{esc}{text menu.txt}q"},
    {"edit_f", "F{shot f1.png}{down}{shot f2.png}{right}{right}2.5{enter}{shot f3.png}{esc}q"},
    {"edit_g", "G{shot g1.png}{down}{down}{shot g2.png}{right}{right}{right}7{esc}{shot g3.png}q"},
    {"edit_h", "H{shot h1.png}{right}{shot h2.png}{down}{down}{shot h3.png}{esc}q"},
    {"file_manager",
     "I{text i1.txt}{shot i1.png}1ALPHA{enter}{text i2.txt}3BETA{enter}{text i3.txt}"
     "{left}2{text i4.txt}5{text menu.txt}Jq"},
    {"save", "F{right}{right}4{esc}J{text menu.txt}q"},
    {"parameters", "K{shot k1.png}{text k1.txt}{down}{down}{shot k2.png}{esc}q"},
    {"plot_f", "L{shot l.png}{enter}q"},
    {"plot_g", "M{shot m.png}{enter}q"},
    {"plot_h", "N{shot n.png}{enter}q"},
    {"plot_fg", "O{shot o.png}{enter}q"},
    {"plot_polar",
     "K{down}{down}{down}{down}{down}P{enter}{down}{down}{enter}O{shot o.png}{enter}N{shot "
     "n.png}{enter}q"},
    {"plot_elliptical",
     "K{down}{down}{down}{down}{down}E{enter}{down}{down}{enter}O{shot o.png}{enter}L{shot "
     "l.png}{enter}q"},
    {"patterns", "P{shot p1.png}{busy}{enter}{shot p2.png}{enter}{text menu.txt}q"},
};

std::filesystem::path GoldenDir(const std::string& script) {
  return std::filesystem::path(PLOTWELL_SOURCE_DIR) / "tests/e2e/golden" / script;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Whether a file written equals its reference: a PNG by its decoded pixels, else byte for byte.
bool SameOutput(const std::filesystem::path& reference, const std::filesystem::path& written,
                const std::string& writtenBytes) {
  if (ReadAll(reference) == writtenBytes) return true;
  if (written.extension() != ".png") return false;
  platform::Page expected, actual;
  return hosts::ReadPng(reference.string(), expected).IsOk() &&
         hosts::ReadPng(written.string(), actual).IsOk() && expected.Pixels() == actual.Pixels();
}

// The files a script wrote: every .png and .txt that is not one of the data files.
std::vector<std::string> Outputs(const e2e::ReplayDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    if ((ext == ".png" || ext == ".txt") && name != "PW_INTRO.TXT" && name != "PW_INSTR.TXT") {
      names.push_back(name);
    }
  }
  return names;
}

TEST(GoldenScreens, EveryScreenOfTheCorpusEqualsItsReference) {
  for (const Script& script : Corpus) {
    SCOPED_TRACE(script.name);
    e2e::ReplayDir dir;
    const int status = dir.Run(script.keys);
    EXPECT_EQ(status, 0) << dir.LastErrors();
    const std::filesystem::path golden = GoldenDir(script.name);
    std::filesystem::create_directories(golden);
    const std::vector<std::string> names = Outputs(dir);
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
      const std::string actual = dir.ReadText(name);
      const std::filesystem::path reference = golden / name;
      if (!std::filesystem::exists(reference)) {
        WriteAll(reference, actual);
        ADD_FAILURE() << "reference written: " << reference;
        continue;
      }
      if (!SameOutput(reference, dir.Path() / name, actual)) {
        WriteAll(golden / (name + "-actual"), actual);
        ADD_FAILURE() << name << " differs from " << reference;
      }
    }
  }
}

}  // namespace
