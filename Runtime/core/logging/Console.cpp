/*
 * Formats console text and writes it to a stream once the printer hook has had its chance to
 * consume it. PrintConsole and PrintConsoleLines go through PrintConsoleV to the log stream, while
 * PrintConsoleError shares the hook step but writes to stderr.
 */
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

namespace
{
// False when the host's printer hook consumed the line.
bool OfferToPrinterHook(int level, const char* format, va_list arguments)
{
    if (gPrinterHook == nullptr)
        return true;
    va_list hookArguments;
    // Reading a va_list uses it up, and the caller still formats from the original after the hook,
    // so the hook gets its own copy.
    va_copy(hookArguments, arguments);
    int keep = gPrinterHook(level, format, hookArguments);
    va_end(hookArguments);
    return keep != 0;
}

void WriteLine(FILE* stream, const char* format, va_list arguments)
{
    // One formatted write and a flush per line keeps threads from interleaving within a line.
    vfprintf(stream, format, arguments);
    fflush(stream);
}
}

void PrintConsoleV(int level, const char* format, va_list arguments)
{
    if (!OfferToPrinterHook(level, format, arguments))
        return;
    // The stream is settled on the first print that the hook lets through.
    if (gLogFile == nullptr)
        gLogFile = stdout;
    if (gLogFile == nullptr)
        return;
    WriteLine(gLogFile, format, arguments);
}

void PrintConsoleError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    if (OfferToPrinterHook(kConsoleLevelPrintError, format, arguments))
        WriteLine(stderr, format, arguments);
    va_end(arguments);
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
        // A piece ends at a break, the end of the text or the limit: with a limit of 4,
        // "abcdefghij" prints as "abcd", "efgh" and "ij".
        while (cursor[length] != '\0' && !IsLineBreak(cursor[length]) && length < limit)
            ++length;
        PrintConsole("%s\n", std::string(cursor, length).c_str());
        cursor += length;
        // Skipping the whole run makes "\r\n" count as one break.
        while (IsLineBreak(*cursor))
            ++cursor;
    }
}
