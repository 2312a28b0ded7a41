/*
 * Formats into a stack buffer and returns a copy; the variadic form only packs its arguments for
 * FormatStringV.
 */
#include "Runtime/core/logging/FormatString.h"

#include <cstdio>

std::string FormatStringV(const char* format, va_list arguments)
{
    char buffer[kFormatStringBufferSize];
    int written = vsnprintf(buffer, sizeof(buffer), format, arguments);
    // A negative count means formatting failed, so the buffer is not used.
    if (written < 0)
        return std::string();
    // Longer output is cut: vsnprintf keeps the first size - 1 characters.
    return std::string(buffer);
}

std::string FormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = FormatStringV(format, arguments);
    va_end(arguments);
    return result;
}
