// serialized_write: builds a serialized file from its JSON description.
//   serialized_write DESCRIPTION.json OUTPUT
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Runtime/core/logging/Console.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace
{
// Engine messages go to the error stream, beside the tool's own.
int PrintToStandardError(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s DESCRIPTION.json OUTPUT\n", argv[0]);
        return 2;
    }
    SetConsolePrinterHook(PrintToStandardError);

    std::ifstream input(argv[1], std::ios::binary);
    if (!input)
    {
        std::fprintf(stderr, "%s: cannot read '%s'\n", argv[0], argv[1]);
        return 1;
    }
    std::stringstream text;
    text << input.rdbuf();

    const SerializedTools::Json description = SerializedTools::Json::parse(text.str(), nullptr, false);
    if (description.is_discarded())
    {
        std::fprintf(stderr, "%s: '%s' is not valid JSON\n", argv[0], argv[1]);
        return 1;
    }
    std::string error;
    if (!SerializedTools::WriteSerializedFile(description, argv[2], error))
    {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    return 0;
}
