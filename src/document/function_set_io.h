// The 3119-byte file image of a FunctionSet (little-endian, packed, no header) and the two
// file operations on it. Decoding keeps every byte it can: reals decode exactly, integers and
// characters as stored, name fields with their unused bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "document/function_set.h"
#include "platform/files.h"

namespace document {

constexpr std::size_t FunctionSetBytes = 3119;
using FunctionSetImage = std::array<std::uint8_t, FunctionSetBytes>;

FunctionSetImage EncodeFunctionSet(const FunctionSet& set);
FunctionSet DecodeFunctionSet(std::span<const std::uint8_t, FunctionSetBytes> in);

// Replaces the file with the set's 3119 bytes; reads the first 3119 bytes of a file (a shorter
// one is error 100). A failed step is reported by the file services (during start-up it ends
// the program) and returns its failure, leaving the file as it was.
platform::Status WriteFunctionSet(platform::Files& files, const FunctionSet& set,
                                  const std::string& fileName);
platform::Result<FunctionSet> ReadFunctionSet(platform::Files& files, const std::string& fileName);

}  // namespace document
