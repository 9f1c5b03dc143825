/*
 * Converts a FunctionSet to and from its fixed 3119-byte image and moves that image through the
 * file services. Encoding and decoding walk the same offset table in the same order, so a field
 * changed on one side has to change on the other. The walk goes function by function and form by
 * form, then through the combination, the spare names and the plot parameters. The small Put and
 * Get helpers do the byte work and do not judge values: a number outside its range is decoded just
 * as it is stored.
 */
#include "document/function_set_io.h"

#include <cstddef>

namespace document {

namespace {

// Offsets of the file image. A FormBlock is 203 bytes, a FunctionDefinition five of them.
constexpr std::size_t RealBytes = 6;
constexpr std::size_t NameBytes = 11;
// These offsets count from the start of a block. Each array of reals takes 60 bytes, ten reals of
// six bytes, so PowerNum starts at 60 and PowerDen at 120.
constexpr std::size_t BlockCoef = 0;
constexpr std::size_t BlockPowerNum = 60;
constexpr std::size_t BlockPowerDen = 120;
constexpr std::size_t BlockTrigName1 = 180;
constexpr std::size_t BlockVariableLetter = 191;
constexpr std::size_t BlockTrigName2 = 192;
constexpr std::size_t FormBlockBytes = 203;
constexpr std::size_t DefinitionBytes = FormCount * FormBlockBytes;        // 1015
constexpr std::size_t ChosenFormOffset = FunctionCount * DefinitionBytes;  // 3045
constexpr std::size_t CombinationOffset = 3051;
constexpr std::size_t SpareNamesOffset = 3053;
constexpr std::size_t XMinOffset = 3086;
constexpr std::size_t XMaxOffset = 3092;
constexpr std::size_t YMinOffset = 3098;
constexpr std::size_t YMaxOffset = 3104;
constexpr std::size_t FociDistanceOffset = 3110;
constexpr std::size_t PointCountOffset = 3116;
constexpr std::size_t CoordinatesOffset = 3118;

// The layout is a file format: an offset that drifts stops the build here instead of shifting
// fields in saved files.
static_assert(BlockTrigName2 + NameBytes == FormBlockBytes);
static_assert(ChosenFormOffset == 3045 && ChosenFormOffset + 3 * 2 == CombinationOffset);
static_assert(SpareNamesOffset + 3 * NameBytes == XMinOffset);
static_assert(CoordinatesOffset + 1 == FunctionSetBytes && FunctionSetBytes == 3119);

using Image = std::span<std::uint8_t, FunctionSetBytes>;
using ConstImage = std::span<const std::uint8_t, FunctionSetBytes>;

void PutReal(Image out, std::size_t at, double value) {
  const Real48Bytes bytes = EncodeReal48(value);
  for (std::size_t i = 0; i < RealBytes; ++i) out[at + i] = bytes[i];
}

double GetReal(ConstImage in, std::size_t at) {
  return DecodeReal48(&in[at]);
}

void PutInt16(Image out, std::size_t at, std::int16_t value) {
  // Going through unsigned fixes the bit pattern of negative values: -2 becomes 0xFFFE and is
  // stored as FE, then FF.
  const auto bits = static_cast<std::uint16_t>(value);
  out[at] = static_cast<std::uint8_t>(bits & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t GetInt16(ConstImage in, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8)));
}

void PutName(Image out, std::size_t at, const NameField& name) {
  out[at] = name.length;
  // Copies the whole character array whatever the length says, so the bytes past the end of a name
  // survive a read followed by a write.
  for (std::size_t i = 0; i < name.chars.size(); ++i)
    out[at + 1 + i] = static_cast<std::uint8_t>(name.chars[i]);
}

NameField GetName(ConstImage in, std::size_t at) {
  NameField name;
  // A length above ten is kept as it is; CheckName in the validator turns it down.
  name.length = in[at];
  for (std::size_t i = 0; i < name.chars.size(); ++i)
    name.chars[i] = static_cast<char>(in[at + 1 + i]);
  return name;
}

std::size_t BlockOffset(std::size_t function, std::size_t form) {
  // Both numbers count from zero: function 1, form 2 starts at 1 * 1015 + 2 * 203 = 1421.
  return function * DefinitionBytes + form * FormBlockBytes;
}

}  // namespace

FunctionSetImage EncodeFunctionSet(const FunctionSet& set) {
  FunctionSetImage image{};
  const Image out(image);
  for (std::size_t f = 0; f < FunctionCount; ++f) {
    for (std::size_t k = 0; k < FormCount; ++k) {
      const FormBlock& block = set.Definitions[f].Forms[k];
      const std::size_t at = BlockOffset(f, k);
      for (std::size_t i = 0; i < ConstantCount; ++i) {
        // The last real of an array, i = 9, starts 54 bytes in and ends at byte 59, just before
        // the next array.
        PutReal(out, at + BlockCoef + RealBytes * i, block.Coef[i]);
        PutReal(out, at + BlockPowerNum + RealBytes * i, block.PowerNum[i]);
        PutReal(out, at + BlockPowerDen + RealBytes * i, block.PowerDen[i]);
      }
      PutName(out, at + BlockTrigName1, block.TrigName1);
      out[at + BlockVariableLetter] = static_cast<std::uint8_t>(block.VariableLetter);
      PutName(out, at + BlockTrigName2, block.TrigName2);
    }
    // The three choices lie at 3045, 3047 and 3049, and the last one ends right before the
    // combination at 3051.
    PutInt16(out, ChosenFormOffset + 2 * f, static_cast<std::int16_t>(set.ChosenForm[f]));
  }
  PutInt16(out, CombinationOffset, static_cast<std::int16_t>(set.Combination));
  for (std::size_t i = 0; i < set.SpareNames.size(); ++i) {
    PutName(out, SpareNamesOffset + NameBytes * i, set.SpareNames[i]);
  }
  PutReal(out, XMinOffset, set.Plot.XMin);
  PutReal(out, XMaxOffset, set.Plot.XMax);
  PutReal(out, YMinOffset, set.Plot.YMin);
  PutReal(out, YMaxOffset, set.Plot.YMax);
  PutReal(out, FociDistanceOffset, set.Plot.FociDistance);
  PutInt16(out, PointCountOffset, set.Plot.PointCount);
  out[CoordinatesOffset] = static_cast<std::uint8_t>(set.Plot.Coordinates);
  return image;
}

FunctionSet DecodeFunctionSet(ConstImage in) {
  FunctionSet set;
  for (std::size_t f = 0; f < FunctionCount; ++f) {
    for (std::size_t k = 0; k < FormCount; ++k) {
      FormBlock& block = set.Definitions[f].Forms[k];
      const std::size_t at = BlockOffset(f, k);
      for (std::size_t i = 0; i < ConstantCount; ++i) {
        block.Coef[i] = GetReal(in, at + BlockCoef + RealBytes * i);
        block.PowerNum[i] = GetReal(in, at + BlockPowerNum + RealBytes * i);
        block.PowerDen[i] = GetReal(in, at + BlockPowerDen + RealBytes * i);
      }
      block.TrigName1 = GetName(in, at + BlockTrigName1);
      block.VariableLetter = static_cast<char>(in[at + BlockVariableLetter]);
      block.TrigName2 = GetName(in, at + BlockTrigName2);
    }
    // The cast takes any stored number, so the result may name no form. The validator and the
    // constants editor test it with IsFormKind for that reason.
    set.ChosenForm[f] = static_cast<FormKind>(GetInt16(in, ChosenFormOffset + 2 * f));
  }
  set.Combination = static_cast<Combination>(GetInt16(in, CombinationOffset));
  for (std::size_t i = 0; i < set.SpareNames.size(); ++i) {
    set.SpareNames[i] = GetName(in, SpareNamesOffset + NameBytes * i);
  }
  set.Plot.XMin = GetReal(in, XMinOffset);
  set.Plot.XMax = GetReal(in, XMaxOffset);
  set.Plot.YMin = GetReal(in, YMinOffset);
  set.Plot.YMax = GetReal(in, YMaxOffset);
  set.Plot.FociDistance = GetReal(in, FociDistanceOffset);
  set.Plot.PointCount = GetInt16(in, PointCountOffset);
  set.Plot.Coordinates = static_cast<CoordinateSystem>(static_cast<char>(in[CoordinatesOffset]));
  return set;
}

platform::Status WriteFunctionSet(platform::Files& files, const FunctionSet& set,
                                  const std::string& fileName) {
  const FunctionSetImage image = EncodeFunctionSet(set);
  return files.WriteRecord(fileName, image);
}

platform::Result<FunctionSet> ReadFunctionSet(platform::Files& files, const std::string& fileName) {
  FunctionSetImage image{};
  // On failure the zeroed image is dropped undecoded, and the caller gets the status of the read
  // instead of a set.
  if (platform::Status read = files.ReadRecord(fileName, image); !read) return read;
  return DecodeFunctionSet(image);
}

}  // namespace document
