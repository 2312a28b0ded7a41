/*
 * Exercises a property block that keeps its data in two arrays: a list of entries, and one flat
 * run of values that the entries point into by offset. The Add calls append, while the Set calls
 * overwrite a matching entry or create one, so the tests check entry counts, shapes and offsets
 * along with the values. Refused calls leave both arrays alone and log a message, which a console
 * capture picks up if it exists before the call. The colour test swaps the process-wide colour
 * space query and hands the old one back at its end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Tests/Support/ConsoleCapture.h"

namespace renderer_property_block_tests
{
constexpr int kBlockColor = 1001;
constexpr int kBlockScale = 1002;
constexpr int kBlockTexture = 1003;

// Has the plain function form that the colour space query needs, so its address can be installed
// directly.
int LinearForBlocks()
{
    return kLinearColorSpace;
}

TEST(RendererPropertyBlock, AddingAppendsAndLookupsTakeTheFirstEntry)
{
    RendererPropertyBlock block;
    block.AddFloat(kBlockScale, 1.0f);
    block.AddFloat(kBlockScale, 2.0f);
    EXPECT_EQ(block.GetEntries().size(), 2u);
    EXPECT_EQ(*block.GetFloat(kBlockScale), 1.0f);
    // Offsets count values, not bytes: the first 1 x 1 entry fills element 0, so the second starts
    // at 1.
    EXPECT_EQ(block.GetEntries()[1].valueOffset, 1);

    const float matrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    block.AddMatrix(kBlockColor, matrix);
    // A lookup matches the shape as well as the name. The 4 x 4 request finds the sixteen values,
    // while the vector request for the same name gets null.
    EXPECT_EQ(block.FindValues(kBlockColor, 4, 4)[15], 16.0f);
    EXPECT_EQ(block.GetVector(kBlockColor), nullptr);
    ColorRGBAf color;
    EXPECT_FALSE(block.GetColor(kBlockScale, color)) << "a 1 x 1 entry is no colour";
}

TEST(RendererPropertyBlock, ReplacingChecksTheShape)
{
    RendererPropertyBlock block;
    block.AddFloat(kBlockColor, 3.0f);
    ConsoleCapture console;
    const float vector[4] = {1, 2, 3, 4};
    block.SetVector(kBlockColor, vector);
    // The stored entry is 1 x 1 and the new value has four components, so the write is refused and
    // the old 3.0 stays.
    EXPECT_NE(console.Text().find("The material property is different from already stored property."),
              std::string::npos);
    EXPECT_EQ(block.GetEntries().size(), 1u);
    EXPECT_EQ(*block.GetFloat(kBlockColor), 3.0f);

    RendererPropertyBlock empty;
    // Writing component 2 of a missing four-component property creates it with zeros elsewhere,
    // giving 0, 0, 5, 0.
    empty.SetFloatComponent(kBlockScale, 4, 2, 5.0f);
    const float* values = empty.GetVector(kBlockScale);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(std::vector<float>(values, values + 4), (std::vector<float>{0, 0, 5, 0}));
    empty.SetFloatComponent(kBlockScale, 4, 0, 1.0f);
    // This write lands in the existing entry, so the pointer fetched before it sees the new value.
    EXPECT_EQ(values[0], 1.0f);

    empty.SetTexture(kBlockTexture, 2, 41);
    // A texture entry is replaced even when the dimension differs, here 2 by 4, so the count stays
    // at the vector plus one texture.
    empty.SetTexture(kBlockTexture, 4, 42);
    EXPECT_EQ(empty.GetEntries().size(), 2u);
    const PropertyBlockEntry& texture = empty.GetEntries()[1];
    EXPECT_EQ(texture.textureDimension, 4);
    uint32_t handle = 0;
    // The texture handle sits in the value array as raw bits, so it is copied out bytewise and not
    // converted from a float.
    std::memcpy(&handle, empty.GetValues().data() + texture.valueOffset, sizeof(handle));
    EXPECT_EQ(handle, 42u);
}

TEST(RendererPropertyBlock, ShapesAndComponentsOutsideTheirRangeAreReportedAndAddNothing)
{
    RendererPropertyBlock block;
    block.AddFloat(kBlockScale, 1.0f);
    ConsoleCapture console;
    const float values[4] = {1, 2, 3, 4};
    struct Shape
    {
        int rows, columns, count;
    };
    // Each shape breaks one bound: a negative count, a zero count, no rows, 256 rows, and five
    // columns.
    for (const Shape& shape : {Shape{1, 1, -1}, Shape{1, 4, 0}, Shape{0, 4, 1}, Shape{256, 1, 1}, Shape{1, 5, 1}})
        block.AddProperty(kBlockColor, values, shape.rows, shape.columns, shape.count);
    EXPECT_NE(console.Text().find("RendererPropertyBlock: a property of 1 x 1 x -1 values cannot be added."),
              std::string::npos);
    block.SetFloatComponent(kBlockColor, 4, 4, 5.0f);
    block.SetFloatComponent(kBlockColor, 4, -1, 5.0f);
    block.SetColorComponent(kBlockColor, 2, 3, 5.0f);
    EXPECT_NE(console.Text().find("RendererPropertyBlock: component 3 is not below the 2 columns of the property."),
              std::string::npos);
    EXPECT_EQ(block.GetEntries().size(), 1u);
    // One value is left from the first AddFloat, so the refused calls reserved no space either.
    EXPECT_EQ(block.GetValues().size(), 1u);
}

TEST(RendererPropertyBlock, ColoursRoundTripInLinearSpace)
{
    const ActiveColorSpaceQuery previous = GetActiveColorSpaceQuery();
    SetActiveColorSpaceQuery(&LinearForBlocks);
    RendererPropertyBlock block;
    ColorRGBAf color;
    color.r = 0.5f;
    color.g = 0.25f;
    color.b = 1.0f;
    color.a = 0.5f;
    block.AddColor(kBlockColor, color);
    // The block holds the converted value; GetColor converts back, which is why red and green get
    // a tolerance below and alpha is compared exactly.
    EXPECT_NEAR(block.GetVector(kBlockColor)[0], GammaToLinearSpace(0.5f), 1e-7f);
    ColorRGBAf back;
    ASSERT_TRUE(block.GetColor(kBlockColor, back));
    EXPECT_NEAR(back.r, 0.5f, 1e-4f);
    EXPECT_NEAR(back.g, 0.25f, 1e-4f);
    EXPECT_EQ(back.a, 0.5f);
    block.SetColorComponent(kBlockColor, 4, 3, 0.5f);
    EXPECT_NEAR(block.GetVector(kBlockColor)[3], GammaToLinearSpace(0.5f), 1e-7f) << "alpha converts here too";
    SetActiveColorSpaceQuery(previous);
}

TEST(RendererPropertyBlock, AViewReadsTheGivenMemory)
{
    RendererPropertyBlock source;
    source.AddFloat(kBlockScale, 7.0f);
    RendererPropertyBlock view(source.GetEntries().data(), source.GetEntries().size(), source.GetValues().data(),
                               source.GetValues().size());
    // Equal pointers, not just equal numbers, show that the view reads the source's memory. The
    // source must therefore outlive the view.
    EXPECT_EQ(view.GetFloat(kBlockScale), source.GetFloat(kBlockScale));
    EXPECT_FALSE(view.GetEntries().OwnsData());
}
} // namespace renderer_property_block_tests
