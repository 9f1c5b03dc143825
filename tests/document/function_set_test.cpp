/*
 * Pins down the stored form of a function set, a record of 3119 bytes, and the reading and writing
 * of it as a file. The image tests encode the standard set, check or alter bytes at fixed offsets,
 * and decode and encode again to show that nothing is lost, even for choices that name nothing.
 * The file tests run in a temporary current directory and build a Machine over a real or a faulty
 * disk. Failures there arrive as a ProgramExit that carries the status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/file_list.h"
#include "document/function_set_io.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace document {
namespace {

FunctionSet StandardSet() {
  FunctionSet set;
  BuildStandardSet(set);
  return set;
}

// Compares a run of bytes from offset `at`, reporting each mismatch with its own offset. The run
// must lie inside the image, as the index is not checked.
void ExpectBytes(const FunctionSetImage& image, std::size_t at, std::initializer_list<int> bytes) {
  std::size_t i = at;
  for (int b : bytes) {
    EXPECT_EQ(image[i], b) << "offset " << i;
    ++i;
  }
}

TEST(StandardSet, HasTheStoredBytesOfItsValues) {
  const FunctionSetImage image = EncodeFunctionSet(StandardSet());
  // The record starts with three definitions of 1015 bytes, which end at 3045. Three chosen forms
  // and the combination, two bytes each, reach 3053; three spare names of 11 bytes reach 3086;
  // five Real48 values of 6 bytes reach 3116. The point count and the coordinate letter fill the
  // last three bytes.
  ExpectBytes(image, 3086, {0x84, 0x8B, 0x6C, 0xE7, 0xFB, 0x9F});  // XMin
  ExpectBytes(image, 3092, {0x84, 0x8B, 0x6C, 0xE7, 0xFB, 0x1F});  // XMax
  ExpectBytes(image, 3098, {0x83, 0xC6, 0x4B, 0x37, 0x89, 0xDD});  // YMin
  ExpectBytes(image, 3104, {0x83, 0xC6, 0x4B, 0x37, 0x89, 0x5D});  // YMax
  ExpectBytes(image, 3110, {0x82, 0, 0, 0, 0, 0});                 // FociDistance 2
  ExpectBytes(image, 3116, {25, 0, 'R'});
  ExpectBytes(image, 3045, {1, 0, 2, 0, 1, 0, 1, 0});  // chosen forms, combination
  ExpectBytes(image, 3053, {3, 'c', 't', 'n'});
  for (int f = 0; f < 3; ++f) {
    for (int k : {4, 5}) {  // b0 of the Exponential and Logarithmic blocks
      // A definition holds five blocks of 203 bytes, one for each form, numbered from 1. For G's
      // Logarithmic block, f is 1 and k is 5, so the offset is 1015 + 4 * 203 = 1827.
      ExpectBytes(image, static_cast<std::size_t>(f * 1015 + (k - 1) * 203),
                  {0x82, 0x13, 0x3A, 0x54, 0xF8, 0x2D});
    }
    const std::size_t trig = static_cast<std::size_t>(f * 1015 + 2 * 203);
    // Names are stored as a length byte followed by characters in an 11-byte field. The first name
    // runs from 180 to 190, one letter stands at 191, and the second name fills 192 to 202, the
    // end of the block.
    ExpectBytes(image, trig + 180, {3, 's', 'i', 'n'});
    ExpectBytes(image, trig + 191, {'x', 3, 'c', 'o', 's'});
    ExpectBytes(image, trig + 60,
                {0, 0, 0, 0, 0, 0});  // PowerNum[0] = 0 in the Trigonometric block
  }
  // The stored 6.923 and e are one step away from the nearest Real48 of their decimals.
  EXPECT_NE(EncodeReal48(6.923), (Real48Bytes{0x83, 0xC6, 0x4B, 0x37, 0x89, 0x5D}));
  // These two checks keep the constants from being replaced by their decimals, which would change
  // the bytes of the standard file.
  EXPECT_NE(EncodeReal48(2.7182818), (Real48Bytes{0x82, 0x13, 0x3A, 0x54, 0xF8, 0x2D}));
}

TEST(FunctionSetImage, DecodeThenEncodeGivesBackEveryByte) {
  FunctionSetImage image = EncodeFunctionSet(StandardSet());
  image[1015 + 180 + 5] = 'Q';  // a byte beyond a name's length is carried
  image[3118] = 'P';
  const FunctionSet set = DecodeFunctionSet(image);
  EXPECT_EQ(EncodeFunctionSet(set), image);
  EXPECT_EQ(set.Plot.Coordinates, document::CoordinateSystem::Polar);
}

TEST(FunctionSetImage, ChoicesADamagedFileHoldsAreKeptAndNameNothing) {
  // ChosenForm of X at 3049, Combination at 3051 (16-bit little-endian), Coordinates at 3118.
  struct Case {
    std::uint8_t formLow, formHigh, combinationLow, combinationHigh, coordinates;
  };
  // The values lie just outside the ranges 1 to 5 and 1 to 8, or far from them. The last case has
  // low bytes 1 and 8, which are valid alone, but the whole numbers are 0x0101 and 0x8008, so a
  // test of the low byte only would wrongly accept them.
  for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{6, 0, 9, 0, 'r'},
                        Case{0xFF, 0xFF, 0xFF, 0x7F, 0xFF}, Case{0x01, 0x01, 0x08, 0x80, 'Q'}}) {
    FunctionSetImage image = EncodeFunctionSet(StandardSet());
    image[3049] = c.formLow;
    image[3050] = c.formHigh;
    image[3051] = c.combinationLow;
    image[3052] = c.combinationHigh;
    image[3118] = c.coordinates;
    const FunctionSet set = DecodeFunctionSet(image);
    EXPECT_FALSE(IsFormKind(set.ChosenForm[2])) << int{c.formLow};
    EXPECT_FALSE(IsCombination(set.Combination)) << int{c.combinationLow};
    EXPECT_FALSE(IsCoordinateSystem(set.Plot.Coordinates)) << int{c.coordinates};
    EXPECT_EQ(EncodeFunctionSet(set), image) << int{c.formLow};
  }
}

// The standard set has F on form 1, the Polynomial, so the second assignment restores the start.
// Any definition byte cleared or refilled by the switch would show in the comparison.
TEST(FunctionSetImage, ChangingTheChosenFormKeepsEveryDefinitionByte) {
  FunctionSet set = StandardSet();
  const FunctionSetImage before = EncodeFunctionSet(set);
  set.ChosenForm[0] = document::FormKind::Trigonometric;
  set.ChosenForm[0] = document::FormKind::Polynomial;
  EXPECT_EQ(EncodeFunctionSet(set), before);
}

class FunctionSetFiles : public ::testing::Test {
 protected:
  static std::size_t FileSize(const char* name) { return std::filesystem::file_size(name); }

  // Declared first, so the temporary directory is current before the other members are built and
  // goes away after them.
  testsupport::CurrentTempDirectory dir_{"plotwell-doc"};
  testsupport::TestHost host_;
  platform::DiskFileSystem disk_;
};

TEST_F(FunctionSetFiles, WriteThenReadGivesTheSameRecord) {
  platform::Machine machine(host_, disk_);
  EXPECT_TRUE(WriteFunctionSet(machine.files, StandardSet(), "STANDARD.TPW"));
  EXPECT_EQ(FileSize("STANDARD.TPW"), 3119u);
  const platform::Result<FunctionSet> read = ReadFunctionSet(machine.files, "STANDARD.TPW");
  ASSERT_TRUE(read);
  EXPECT_EQ(EncodeFunctionSet(read.Value()), EncodeFunctionSet(StandardSet()));
}

// Fourteen bytes follow the record and are ignored on reading, whereas CheckFunctionSetRecord
// refuses such a length.
TEST_F(FunctionSetFiles, ALongerFileIsReadAsItsFirstRecord) {
  platform::Machine machine(host_, disk_);
  const FunctionSetImage image = EncodeFunctionSet(StandardSet());
  std::ofstream out("LONG.TPW", std::ios::binary);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  out << "trailing bytes";
  out.close();
  const platform::Result<FunctionSet> read = ReadFunctionSet(machine.files, "LONG.TPW");
  ASSERT_TRUE(read);
  EXPECT_EQ(EncodeFunctionSet(read.Value()), image);
}

TEST_F(FunctionSetFiles, AShortFileEndsTheProgramWithStatus100) {
  platform::Machine machine(host_, disk_);
  // One byte less than a record. The unnamed stream is destroyed at the end of the statement, so
  // the file is complete before it is read.
  std::ofstream("SHORT.TPW", std::ios::binary) << std::string(3118, 'x');
  try {
    (void)ReadFunctionSet(machine.files, "SHORT.TPW");
    FAIL() << "no exit";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.status, 100);
  }
}

TEST_F(FunctionSetFiles, AFailedWriteLeavesThePreviousFileIntact) {
  {
    platform::Machine machine(host_, disk_);
    EXPECT_TRUE(WriteFunctionSet(machine.files, StandardSet(), "DEFAULT.TPW"));
  }
  std::ifstream in("DEFAULT.TPW", std::ios::binary);
  const std::vector<char> before{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};

  testsupport::FaultyFileSystem faulty(disk_);
  faulty.FailStep(1, platform::IoWriteFailed, testsupport::FileStep::Write);
  platform::Machine machine(host_, faulty);
  FunctionSet changed = StandardSet();
  // Differs from the standard count of 25, so a write that reached the file would change its
  // bytes.
  changed.Plot.PointCount = 99;
  try {
    (void)WriteFunctionSet(machine.files, changed, "DEFAULT.TPW");
    FAIL() << "no exit";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.status, platform::IoWriteFailed);
  }
  std::ifstream again("DEFAULT.TPW", std::ios::binary);
  const std::vector<char> after{std::istreambuf_iterator<char>(again),
                                std::istreambuf_iterator<char>()};
  EXPECT_EQ(after, before);
  std::size_t files = 0;
  // The directory held only DEFAULT.TPW before the failed write, so a second entry could only come
  // from that write.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace document
