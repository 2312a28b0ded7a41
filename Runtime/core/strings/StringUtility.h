// Small text helpers shared by the engine: splitting, comparing with ASCII-only case
// folding, joining, decimal and hexadecimal conversions and bounded formatting.
// Pure functions over the C library; no state.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pieces between separators; empty pieces are dropped.
std::vector<std::string> SplitString(const char* text, size_t length, char separator);
bool BeginsWith(std::string_view text, std::string_view prefix);

// Byte-wise comparisons returning the difference of the first differing pair as signed
// 8-bit characters; StrICmp folds only "A" to "Z".
int StrICmp(const char* a, const char* b);
int StrCmp(const char* a, const char* b);

std::string ConcatCStrings(const char* a, const char* b);
std::string ConcatStringCString(const std::string& text, const char* b);

int StringToInt(const char* text);
std::string IntToString(int value);

// Sign, digits and an optional fraction; no exponent. consumed (may be null) receives
// the number of characters used, a trailing "." included. Fast enough for shader text.
float StringToFloatSimple(const char* text, int* consumed);

// vsnprintf into a caller buffer; usable where allocating is not (allocator reports).
int FormatToBuffer(char* buffer, size_t size, const char* format, va_list arguments);

// count bytes from 2 * count hexadecimal characters, high half first. Characters outside
// "0-9A-Fa-f" are not rejected; they give meaningless values.
void HexToBytes(const char* text, size_t count, uint8_t* out);
// Writes 2 * count lowercase digits, high half first, without a terminator.
void BytesToHex(const uint8_t* bytes, size_t count, char* out);
std::string BytesToHexString(const uint8_t* bytes, size_t count);
