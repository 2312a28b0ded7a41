/*
 * Gathers console output in process-wide buffers filled by a printer hook, so captures cannot be
 * nested: constructing one clears them, and destroying one removes the hook without restoring an
 * earlier one.
 */
#include "Tests/Support/ConsoleCapture.h"

#include <mutex>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"

namespace
{
std::mutex gCaptureMutex;
std::string gCaptured;
int gLastLevel = -1;

int CapturePrinter(int level, const char* format, va_list arguments)
{
    std::string line = FormatStringV(format, arguments);
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    gCaptured += line;
    gLastLevel = level;
    return 0;
}
}

ConsoleCapture::ConsoleCapture()
{
    Clear();
    SetConsolePrinterHook(CapturePrinter);
}

ConsoleCapture::~ConsoleCapture()
{
    SetConsolePrinterHook(nullptr);
}

const std::string& ConsoleCapture::Text() const
{
    // Refers to the live buffer, which later printing extends.
    return gCaptured;
}

int ConsoleCapture::LastLevel() const
{
    return gLastLevel;
}

void ConsoleCapture::Clear()
{
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    gCaptured.clear();
    gLastLevel = -1;
}
