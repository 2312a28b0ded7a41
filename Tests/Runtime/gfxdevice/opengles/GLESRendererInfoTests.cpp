/*
 * Checks two pure helpers with tables of inputs: one takes the driver library out of a version
 * string, the other estimates video memory.
 */
#include <gtest/gtest.h>

#include "Runtime/gfxdevice/opengles/GLESRendererInfo.h"

TEST(GLESRendererInfoTest, DriverLibraryFollowsTheVersionPattern)
{
    struct Case
    {
        const char* version;
        const char* library;
    };
    const Case cases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", "Mesa 22.3.6"},
        {"OpenGL ES 2.0 build 1.8@905891", "build 1.8@905891"},
        {"OpenGL ES 2.0 ", ""},
        {"OpenGL ES 2.0", "n/a"},
        {"OpenGL ES-CM 1.1 lib", "n/a"},
        {"OpenGL ES v2 lib", "n/a"},
        {"WebGL ES 2.0 lib", "n/a"},
        {"", "n/a"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(ParseGLESDriverLibrary(testCase.version), testCase.library) << '"' << testCase.version << '"';
}

TEST(GLESRendererInfoTest, VideoMemoryIsAQuarterOfThePhysicalMemoryPowerOfTwo)
{
    // The size is rounded up to a power of two, then divided by 4 as an integer: 1025 becomes 2048
    // and gives 512, while 1 stays 1 and gives 0.
    const int cases[][2] = {{1000, 256}, {1025, 512}, {1024, 256}, {1, 0}, {0, 0}, {3, 1}};
    for (const auto& testCase : cases)
        EXPECT_EQ(EstimateGLESVideoMemoryMB(testCase[0]), testCase[1]) << testCase[0];
}
