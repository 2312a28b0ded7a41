#include "Tests/Support/TestPaths.h"

std::filesystem::path TestsSourceDirectory()
{
    return BRAMBLETON_TESTS_DIR;
}

std::filesystem::path ProjectSourceDirectory()
{
    return BRAMBLETON_SOURCE_DIR;
}
