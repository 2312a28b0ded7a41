/*
 * Covers two name-to-number tables and the render queue parser. Keywords are case-sensitive and
 * limited to 64, because their indices serve as bit positions in a 64-bit mask; tags ignore case
 * and keep the spelling seen first.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/ShaderTags.h"

TEST(ShaderKeywords, BuiltinsComeFirstAndTheTableStopsAt64)
{
    ShaderKeywordTable table;
    EXPECT_EQ(table.GetOrCreate("SPOT"), 0);
    EXPECT_EQ(table.GetOrCreate("HDR_LIGHT_PREPASS_ON"), 18);
    EXPECT_EQ(table.GetOrCreate("FOO"), 19);
    EXPECT_EQ(table.GetOrCreate("spot"), 20) << "names are case-sensitive";
    EXPECT_EQ(table.GetOrCreate("FOO"), 19);
    // Every name is new, so each round adds one entry until the table is full.
    for (int i = 0; table.Count() < kMaxShaderKeywords; ++i)
        table.GetOrCreate(("KEYWORD_" + std::to_string(i)).c_str());
    // A full table answers 64, one past the last valid index, and still finds the names it holds.
    EXPECT_EQ(table.GetOrCreate("ONE_TOO_MANY"), 64);
    EXPECT_EQ(table.Count(), 64);
    EXPECT_EQ(table.GetOrCreate("FOO"), 19);

    ShaderKeywordSet set;
    set.Enable(table.GetOrCreate("ONE_TOO_MANY"));
    set.Enable(table.GetOrCreate("FOO"));
    // Enabling index 64 sets no bit, so the mask has just bit 19 for "FOO".
    EXPECT_EQ(set.GetMask(), uint64_t(1) << 19);
}

TEST(ShaderKeywords, TheGlobalTableHoldsTheBuiltins)
{
    EXPECT_EQ(GetOrCreateShaderKeyword("SHADOWS_SCREEN"), 7);
    const int index = GetOrCreateShaderKeyword("_SHADER_KEYWORD_TEST");
    // The global table is shared by the whole process, so other tests may have added names first.
    // Just the lower bound, after the 19 built-ins, is certain.
    EXPECT_GE(index, 19);
    EXPECT_EQ(GetOrCreateShaderKeyword("_SHADER_KEYWORD_TEST"), index);
}

TEST(ShaderTags, TextsIgnoreLetterCaseAndKeepTheirFirstSpelling)
{
    const int id = GetShaderTagID("ShaderTagsTestRenderType");
    EXPECT_EQ(GetShaderTagID("SHADERTAGSTESTRENDERTYPE"), id);
    EXPECT_EQ(GetShaderTagName(id), "ShaderTagsTestRenderType");
    EXPECT_NE(GetShaderTagID("ShaderTagsTestQueue"), id);
    EXPECT_EQ(GetShaderTagName(0x7FFFFFF0), "<unknown tag>");
}

TEST(ShaderTags, RenderQueueTexts)
{
    struct Case
    {
        const char* text;
        bool parsed;
        int queue;
    };
    // The number is added to the named queue's base, so "AlphaTest+2x" gives 2450 + 2 and the
    // trailing x is ignored. Limits apply to the number first: -99999999999 becomes -2147483647,
    // and adding 1000 gives -2147482647. For "Overlay+2147483647" it is the sum that stops at the
    // maximum.
    const Case cases[] = {
        {"Transparent", true, 3000}, {"Geometry+1", true, 2001},  {"geometry-10", true, 1990},
        {"Overlay 5", true, 4005},   {"AlphaTest+2x", true, 2452}, {"background", true, 1000},
        {"Geometric", false, 0},     {"Transparentfoo", false, 0}, {"", false, 0},
        // Numbers and sums past the int range end at it.
        {"Overlay+2147483647", true, 2147483647}, {"Background-99999999999", true, -2147482647},
    };
    for (const Case& c : cases)
    {
        int queue = -1;
        EXPECT_EQ(ParseRenderQueue(c.text, queue), c.parsed) << c.text;
        if (c.parsed)
        {
            EXPECT_EQ(queue, c.queue) << c.text;
        }
    }
}
