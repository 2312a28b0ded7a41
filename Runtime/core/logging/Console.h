// Console output: every line, log entry or plain diagnostic, ends in PrintConsoleV,
// which offers it to the host's printer hook and then writes it to standard output;
// PrintConsoleError does the same for a failure's reasons, which go to standard error.
#pragma once

#include <cstdarg>

// Returns 0 when the hook consumed the line, anything else to print it as well.
using ConsolePrinterHook = int (*)(int level, const char* format, va_list arguments);

constexpr int kConsoleLevelPrint = 5;
constexpr int kConsoleLevelPrintError = 6;

void PrintConsoleV(int level, const char* format, va_list arguments);
void PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints a long text line by line, skipping empty lines; -1 means 1023 characters.
void PrintConsoleLines(const char* text, int maxLineLength);
void SetConsolePrinterHook(ConsolePrinterHook hook);
