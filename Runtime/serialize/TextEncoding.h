// Conversion between UTF-8 (engine strings) and UTF-16 (script strings), lenient in the way
// the script side needs: lone surrogates pass through, cut-off input ends the text.
// Also the platform code of this player. Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The output must hold 4 bytes per input unit; it is not terminated. Always succeeds with
// a buffer of that size.
bool UTF16ToUTF8(const uint16_t* source, size_t unitCount, char* output, size_t* outByteLength);
// The output must hold one unit per input byte. An illegal sequence fails the whole
// conversion (count 0); a sequence cut off by the end of the input ends it successfully.
bool UTF8ToUTF16(const char* source, size_t byteCount, uint16_t* output, size_t* outUnitCount);
bool UTF8ToUTF16String(const std::string& source, std::vector<uint16_t>& output);

constexpr int kRuntimePlatformCode = 8;
int GetRuntimePlatform();
