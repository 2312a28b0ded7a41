// web_archive_write: builds a web archive from its JSON description and prints the CRC a
// download would check it with.
//   web_archive_write DESCRIPTION.json OUTPUT
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Runtime/core/logging/Console.h"
#include "Tools/WebArchiveWriter/WebArchiveDescription.h"

namespace
{
int PrintEngineMessageToStandardError(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s DESCRIPTION.json OUTPUT\n", argv[0]);
        return 2;
    }
    SetConsolePrinterHook(PrintEngineMessageToStandardError);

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

    WebArchiveTools::ArchiveFields fields;
    std::vector<WebArchiveTools::ContainedFile> files;
    std::vector<uint8_t> archive;
    std::string error;
    if (!WebArchiveTools::ParseArchiveDescription(description, fields, files, error) ||
        !WebArchiveTools::BuildWebArchive(fields, files, archive, error))
    {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    std::ofstream output(argv[2], std::ios::binary);
    output.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    if (!output)
    {
        std::fprintf(stderr, "%s: cannot write '%s'\n", argv[0], argv[2]);
        return 1;
    }
    std::printf("%08x\n", WebArchiveTools::ComputeArchiveCrc(files));
    return 0;
}
