#include "Runtime/core/logging/Console.h"

#include <cstdio>
#include <string>

namespace
{
ConsolePrinterHook gPrinterHook = nullptr;
FILE* gLogFile = nullptr;

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}
}

void SetConsolePrinterHook(ConsolePrinterHook hook)
{
    gPrinterHook = hook;
}

void PrintConsoleV(int level, const char* format, va_list arguments)
{
    if (gPrinterHook != nullptr)
    {
        va_list hookArguments;
        va_copy(hookArguments, arguments);
        int keep = gPrinterHook(level, format, hookArguments);
        va_end(hookArguments);
        if (keep == 0)
            return;
    }
    if (gLogFile == nullptr)
        gLogFile = stdout;
    if (gLogFile == nullptr)
        return;
    // One formatted write and a flush per line keeps threads from interleaving within a line.
    vfprintf(gLogFile, format, arguments);
    fflush(gLogFile);
}

void PrintConsole(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintConsoleV(kConsoleLevelPrint, format, arguments);
    va_end(arguments);
}

void PrintConsoleLines(const char* text, int maxLineLength)
{
    // A limit below 1 could never make progress.
    const size_t limit = maxLineLength == -1 ? 1023 : static_cast<size_t>(maxLineLength < 1 ? 1 : maxLineLength);
    const char* cursor = text;
    while (IsLineBreak(*cursor))
        ++cursor;
    while (*cursor != '\0')
    {
        size_t length = 0;
        while (cursor[length] != '\0' && !IsLineBreak(cursor[length]) && length < limit)
            ++length;
        PrintConsole("%s\n", std::string(cursor, length).c_str());
        cursor += length;
        while (IsLineBreak(*cursor))
            ++cursor;
    }
}
