/*
 * Checks which sub-program blocks a platform code skips, judging by whether the block's name
 * contains the platform's own text.
 */
#include <gtest/gtest.h>

#include "Runtime/shaders/ShaderPlatforms.h"

TEST(ShaderPlatforms, SubProgramsOfOtherPlatformsAreSkippedBySubstring)
{
    struct Case
    {
        int code;
        const char* blockName;
        bool skipped;
    };
    // The trailing space matters: for code 8, "opengl gles " contains "gles " and stays, while
    // "glesdesktop " does not. A null block name is kept, and so are blocks for codes without a
    // name, such as 11.
    const Case cases[] = {
        {8, "gles ", false},        {8, "glesdesktop ", true}, {8, "opengl gles ", false},
        {10, "glesdesktop ", false}, {10, "gles ", true},       {8, nullptr, false},
        {11, "d3d9", false},         {16, "gles ", false},      {4, "anything", false},
        {0, "OPENGL", true},         {15, "gles ", false},      {-1, "gles ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShaderLab::IsSubProgramForOtherPlatform(c.code, c.blockName), c.skipped)
            << c.code << " " << (c.blockName != nullptr ? c.blockName : "(null)");
    EXPECT_STREQ(ShaderLab::GetShaderPlatformName(14), "xboxone");
    EXPECT_EQ(ShaderLab::GetShaderPlatformName(11), nullptr);
}
