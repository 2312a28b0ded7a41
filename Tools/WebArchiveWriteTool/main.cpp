// web_archive_write: builds a web archive from its JSON description and prints the CRC a
// download would check it with.
//   web_archive_write DESCRIPTION.json OUTPUT
#include <cstdio>
#include <fstream>

#include "Tools/SerializedWriter/DescriptionToolMain.h"
#include "Tools/WebArchiveWriter/WebArchiveDescription.h"

int main(int argc, char** argv)
{
    SerializedTools::Json description;
    if (const int status = SerializedTools::ReadToolDescription(argc, argv, description); status != 0)
        return status;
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
