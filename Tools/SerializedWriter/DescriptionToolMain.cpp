/*
 * Turns a description tool's command line into a parsed JSON value or an exit status, which the
 * caller can return from main unchanged when it is not 0.
 */
#include "Tools/SerializedWriter/DescriptionToolMain.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Runtime/core/logging/Console.h"

namespace
{
// Engine messages go to the error stream, beside the tool's own.
int PrintEngineMessageToStandardError(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}
}

namespace SerializedTools
{
int ReadToolDescription(int argc, char** argv, Json& description)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s DESCRIPTION.json OUTPUT\n", argv[0]);
        return 2;
    }
    // Set before any file is opened, so engine messages from here on stay out of standard output.
    SetConsolePrinterHook(PrintEngineMessageToStandardError);

    std::ifstream input(argv[1], std::ios::binary);
    if (!input)
    {
        std::fprintf(stderr, "%s: cannot read '%s'\n", argv[0], argv[1]);
        return 1;
    }
    std::stringstream text;
    text << input.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, which is tested next.
    description = Json::parse(text.str(), nullptr, false);
    if (description.is_discarded())
    {
        std::fprintf(stderr, "%s: '%s' is not valid JSON\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
}
