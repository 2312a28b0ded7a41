// printf-style formatting into a new text, bounded by a fixed stack buffer.
#pragma once

#include <cstdarg>
#include <string>

constexpr int kFormatStringBufferSize = 10240;

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list arguments);
