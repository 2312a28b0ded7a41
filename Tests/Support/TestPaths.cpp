/*
 * Returns the folders that the build passes in as macros, and reads a demo file by joining its
 * name to the project folder.
 */
#include "Tests/Support/TestPaths.h"

#include <fstream>
#include <iterator>

std::filesystem::path TestsSourceDirectory()
{
    return BRAMBLETON_TESTS_DIR;
}

std::filesystem::path ProjectSourceDirectory()
{
    return BRAMBLETON_SOURCE_DIR;
}

std::filesystem::path BuildDirectory()
{
    return BRAMBLETON_BUILD_DIR;
}

std::string DemoAssetText(const char* name)
{
    // Binary mode keeps line endings as they are stored.
    std::ifstream file(ProjectSourceDirectory() / "Assets" / "Demos" / "EngineTour" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
