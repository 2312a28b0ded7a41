// Base64 of the property lists' data elements: the standard alphabet with "=" padding. Decoding
// skips white space and throws PlistError on anything else out of place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Speck::Base64
{
std::string Encode(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Decode(const std::string& text);
}
