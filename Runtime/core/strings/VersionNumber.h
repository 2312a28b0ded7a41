// Packs engine version texts such as "4.6.5f1" into numbers that compare in release
// order: a nibble per digit, with the release letter coded so that alpha < beta <
// final/release < patch.
#pragma once

#include <cstdint>
#include <string_view>

uint32_t VersionStringToNumber(std::string_view text);
