// serialized_write: builds a serialized file from its JSON description.
//   serialized_write DESCRIPTION.json OUTPUT
#include <cstdio>

#include "Tools/SerializedWriter/DescriptionToolMain.h"

int main(int argc, char** argv)
{
    SerializedTools::Json description;
    if (const int status = SerializedTools::ReadToolDescription(argc, argv, description); status != 0)
        return status;
    std::string error;
    if (!SerializedTools::WriteSerializedFile(description, argv[2], error))
    {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    return 0;
}
