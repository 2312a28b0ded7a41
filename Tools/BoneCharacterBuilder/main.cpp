// bone_character_builder: a bone-animated character's objects from its readable description.
//   bone_character_builder CHARACTER.json FIRST_LOCAL_ID OUTPUT_FOLDER
// Writes OUTPUT_FOLDER/<name>.json (the objects, in the demo data sources' form) and the atlas
// OUTPUT_FOLDER/<atlas>.png beside it, which the objects' image source names.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Tools/BoneCharacterBuilder/BoneCharacterBuilder.h"

namespace
{
// An open that fails leaves the stream in its failed state and the write then does nothing, so the
// one test at the end reports that case too. A file already there is replaced.
bool WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}
}

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s CHARACTER.json FIRST_LOCAL_ID OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    std::stringstream text;
    text << input.rdbuf();
    // With exceptions turned off, bad text gives a discarded value, which the test below turns
    // into a message.
    const SerializedTools::Json character = SerializedTools::Json::parse(text.str(), nullptr, false);
    char* end = nullptr;
    const long long firstLocalID = std::strtoll(argv[2], &end, 10);
    // A file that did not open shows in the stream's state. For the id, end must have moved and
    // must stand at the terminator: "41" passes, "41x" stops at the x and is refused, and so are 0
    // and negative numbers.
    if (!input || character.is_discarded() || end == argv[2] || *end != '\0' || firstLocalID < 1)
    {
        std::fprintf(stderr, "%s: %s is not a JSON file or %s is not a positive local id\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    BoneCharacter::BuiltCharacter built;
    std::string error;
    if (!BoneCharacter::BuildBoneCharacter(character, firstLocalID, built, error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    const std::string folder = argv[3];
    const std::string objects = built.objects.dump(1) + "\n";
    const std::string name = character["name"].get<std::string>();
    // The atlas goes first: if it cannot be written, the objects naming it are not written either.
    if (!WriteFile(folder + "/" + built.atlasFileName, built.atlasPNG.data(), built.atlasPNG.size()) ||
        !WriteFile(folder + "/" + name + ".json", objects.data(), objects.size()))
    {
        std::fprintf(stderr, "%s: could not write into %s\n", argv[0], folder.c_str());
        return 1;
    }
    return 0;
}
