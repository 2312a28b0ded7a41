// Atlas packing: shared and null entries, growth up to the maximum with halved oversized inputs,
// DXT1 blocks kept byte for byte (and widened with opaque alpha in a DXT5 atlas), shrinking
// until inputs fit, failure leaving everything untouched, and the placement tree's padding.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TextureAtlas.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace texture_atlas_tests
{
// Builds input textures with known bytes, packs them through PackTexturesIntoAtlas, and compares
// the atlas's size, format, rectangles and raw pixels with values worked out by hand. Make
// registers each texture it creates in m_Textures, and TearDown destroys them all, so a test never
// frees its own. The device capabilities are shared state: SetUp saves and overrides them, and
// TearDown puts them back. The last test needs no textures and drives AtlasNode directly, without
// the fixture.
class TextureAtlas : public testing::Test
{
protected:
    void SetUp() override
    {
        // The copy has to come before the two overrides below, or TearDown would restore the
        // test's own limits.
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().maxTextureSize = 4096;
        GetDeviceCapabilities().npot = 2;
    }
    void TearDown() override
    {
        // Textures go while the recording device still stands: it is a member, so it is destroyed
        // only after TearDown.
        for (Texture2D* texture : m_Textures)
            DestroySingleObject(texture);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // The byte pattern is seed + i * 7 modulo 256, so the seed tells textures apart: with seed 31
    // the first three bytes are 31, 38 and 45, with seed 0 they are 0, 7 and 14.
    Texture2D* Make(int width, int height, int format, int flags = 0, uint8_t seed = 0)
    {
        Texture2D* texture = CreateObjectOfType<Texture2D>();
        m_Textures.push_back(texture);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot stand in a function that returns a pointer.
        EXPECT_TRUE(texture->InitTexture(width, height, format, flags));
        uint8_t* data = texture->GetRawImageData();
        const size_t bytes = static_cast<size_t>(texture->GetCompleteImageSize());
        for (size_t i = 0; i < bytes; ++i)
            data[i] = static_cast<uint8_t>(seed + i * 7);
        return texture;
    }

    ScopedRecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    std::vector<Texture2D*> m_Textures;
};

// Rectangles are fractions of the atlas, not pixels. The comparison allows a few units of float
// rounding, which quotients such as 700 / 1000 need.
void ExpectRect(const Rectf& rect, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(rect.x, x);
    EXPECT_FLOAT_EQ(rect.y, y);
    EXPECT_FLOAT_EQ(rect.width, width);
    EXPECT_FLOAT_EQ(rect.height, height);
}

TEST_F(TextureAtlas, OneTextureFillsItsAtlasAndRepeatedOrNullEntriesShareOrGetNothing)
{
    Texture2D* texture = Make(256, 256, kTexFormatARGB32);
    Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
    Texture2D* inputs[3] = {texture, nullptr, texture};
    // The nines are no valid result, so an entry the packer skipped would show. The null input
    // must have its rectangle written as zeros, not left alone.
    Rectf rects[3] = {{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}};
    ASSERT_TRUE(PackTexturesIntoAtlas(*atlas, 2048, 3, inputs, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 256);
    EXPECT_EQ(atlas->GetDataHeight(), 256);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    ExpectRect(rects[0], 0, 0, 1, 1);
    ExpectRect(rects[1], 0, 0, 0, 0);
    ExpectRect(rects[2], 0, 0, 1, 1);
    // One input at full size in the same format means the atlas must equal it byte for byte, all
    // 262144 bytes.
    EXPECT_EQ(std::memcmp(atlas->GetRawImageData(), texture->GetRawImageData(), 256 * 256 * 4), 0);
    // Without upload nothing reaches the device.
    EXPECT_TRUE(m_Device->textureUploads.empty());

    // Packing again keeps the device copy but not the pixels it replaces.
    const auto textureBytes = [] {
        const BaseAllocator* allocator = GetAllocatorHub().GetAllocator(kMemTexture);
        return allocator != nullptr ? allocator->GetAllocatedMemorySize() : 0;
    };
    // Measured after the first packing, when the atlas already has its final size. A second
    // packing that failed to release the old pixels would raise the figure.
    const uint64_t before = textureBytes();
    ASSERT_TRUE(PackTexturesIntoAtlas(*atlas, 2048, 3, inputs, rects, 0, false, false));
    EXPECT_EQ(textureBytes(), before);
}

TEST_F(TextureAtlas, AnOversizedCompressedTextureIsHalvedIntoAnUncompressedAtlasAtTheMaximum)
{
    // 4096 is allowed by the device limit from SetUp but is twice the atlas maximum passed below,
    // which forces the halving.
    Texture2D* wide = Make(4096, 64, kTexFormatDXT1);
    Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
    Rectf rect;
    ASSERT_TRUE(PackTexturesIntoAtlas(*atlas, 2048, 1, &wide, &rect, 0, false, false));
    // 512 x 256, 512 x 512, 512 x 1024, 1024 x 1024, 1024 x 2048, then 2048 x 2048 fits it.
    EXPECT_EQ(atlas->GetDataWidth(), 2048);
    EXPECT_EQ(atlas->GetDataHeight(), 2048);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    // Only the width is halved, 4096 to 2048, which fills the atlas. The height stays 64 pixels,
    // 0.03125 of 2048.
    ExpectRect(rect, 0, 0, 1, 64.0f / 2048.0f);
}

// A maximum that is no power of two still bounds the atlas: 1000 x 512 grows to 1000 x 1000,
// not 1000 x 1024.
TEST_F(TextureAtlas, GrowthStopsAtAMaximumThatIsNoPowerOfTwo)
{
    Texture2D* square = Make(700, 700, kTexFormatARGB32);
    Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
    Rectf rect;
    ASSERT_TRUE(PackTexturesIntoAtlas(*atlas, 1000, 1, &square, &rect, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 1000);
    EXPECT_EQ(atlas->GetDataHeight(), 1000);
    // 700 / 1000 on both axes. An atlas 1024 high would give about 0.684 for the height instead.
    ExpectRect(rect, 0, 0, 0.7f, 0.7f);
}

// The 8-byte block at block column bx and row by of a DXT level blocksPerRow blocks wide.
const uint8_t* BlockAt(const Texture2D& texture, int bx, int by, int blockBytes)
{
    // A block covers 4 x 4 pixels, so a row holds width / 4 blocks. In a 1024-wide DXT1 atlas,
    // block (5, 77) starts at (77 * 256 + 5) * 8 = 157736 bytes.
    return texture.GetRawImageData() + (static_cast<size_t>(by) * (texture.GetDataWidth() / 4) + bx) * blockBytes;
}

TEST_F(TextureAtlas, DXT1InputsKeepTheirBlocksAndGainOpaqueAlphaInADXT5Atlas)
{
    for (bool withDXT5 : {false, true})
    {
        std::vector<Texture2D*> inputs;
        // Seeds 0, 31, 62 and 93 give the four inputs different blocks at the same position, so
        // swapped placements fail the comparison.
        for (uint8_t i = 0; i < 4; ++i)
            inputs.push_back(Make(512, 512, kTexFormatDXT1, 0, static_cast<uint8_t>(i * 31)));
        // A single DXT5 input is enough to turn the whole atlas into DXT5.
        if (withDXT5)
            inputs.push_back(Make(512, 512, kTexFormatDXT5, 0, 200));
        Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
        std::vector<Rectf> rects(inputs.size());
        ASSERT_TRUE(PackTexturesIntoAtlas(*atlas, 2048, static_cast<int>(inputs.size()), inputs.data(), rects.data(),
                                          0, false, false));
        EXPECT_EQ(atlas->GetTextureFormat(), withDXT5 ? kTexFormatDXT5 : kTexFormatDXT1);
        // Four 512 x 512 inputs fill 1024 x 1024 exactly. With the fifth the size is left
        // unchecked, and the positions below are read from the rectangles either way.
        if (!withDXT5)
        {
            EXPECT_EQ(atlas->GetDataWidth(), 1024);
            EXPECT_EQ(atlas->GetDataHeight(), 1024);
        }
        const int atlasBlock = withDXT5 ? 16 : 8;
        for (size_t i = 0; i < 4; ++i)
        {
            // Turns the fraction back into pixels: 0.5 of 1024 is 512, which x / 4 below makes
            // block column 128.
            const int x = static_cast<int>(rects[i].x * atlas->GetDataWidth());
            const int y = static_cast<int>(rects[i].y * atlas->GetDataHeight());
            // An input is 512 / 4 = 128 blocks across, so 0 and 127 are its edges, where a
            // misplaced neighbour would overwrite it.
            for (int by : {0, 77, 127})
                for (int bx : {0, 5, 127})
                {
                    const uint8_t* source = BlockAt(*inputs[i], bx, by, 8);
                    const uint8_t* placed = BlockAt(*atlas, x / 4 + bx, y / 4 + by, atlasBlock);
                    if (withDXT5)
                    {
                        // A DXT5 block stores 8 alpha bytes before its 8 colour bytes. With all
                        // alpha bytes 0xFF both end values are 255 and every index is 7, which
                        // reads as 255 when the ends are equal.
                        EXPECT_EQ(std::vector<uint8_t>(placed, placed + 8), std::vector<uint8_t>(8, 0xFF));
                        placed += 8;
                    }
                    EXPECT_EQ(std::memcmp(placed, source, 8), 0) << "texture " << i << " block " << bx << ", " << by;
                }
        }
    }
}

TEST_F(TextureAtlas, InputsShrinkByQuartersUntilTheyFitAndMixedMipsGiveAnUncompressedChain)
{
    Texture2D* a = Make(8, 8, kTexFormatARGB32);
    // Only this input has mip levels, and the atlas is still expected to have them.
    Texture2D* b = Make(8, 8, kTexFormatARGB32, kTextureInitMipMap);
    Texture2D* atlas = Make(1, 1, kTexFormatARGB32);
    Texture2D* inputs[2] = {a, b};
    Rectf rects[2];
    // At 8 pixels one input fills the whole atlas, at 6 two would need 12 in one direction, and at
    // 4 they need exactly 8.
    ASSERT_TRUE(PackTexturesIntoAtlas(*atlas, 8, 2, inputs, rects, 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 8);
    EXPECT_TRUE(atlas->HasMipMap());
    // 8 -> 6 -> 4: two 4 x 4 inputs side by side.
    EXPECT_FLOAT_EQ(rects[0].width, 0.5f);
    EXPECT_FLOAT_EQ(rects[1].width, 0.5f);
    EXPECT_FLOAT_EQ(rects[0].height, 0.5f);
}

TEST_F(TextureAtlas, InputsThatNeverFitLeaveTheAtlasAndRectanglesUntouched)
{
    // Nine 4 x 4 inputs cannot share 8 x 8, and inputs below 5 pixels do not shrink.
    std::vector<Texture2D*> inputs;
    for (int i = 0; i < 9; ++i)
        inputs.push_back(Make(4, 4, kTexFormatARGB32));
    // Size and format both differ from the inputs', so any change made before the failure is
    // noticed would show below.
    Texture2D* atlas = Make(2, 2, kTexFormatRGBA32);
    std::vector<Rectf> rects(9, Rectf{7, 7, 7, 7});
    EXPECT_FALSE(PackTexturesIntoAtlas(*atlas, 8, 9, inputs.data(), rects.data(), 0, false, false));
    EXPECT_EQ(atlas->GetDataWidth(), 2);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatRGBA32);
    ExpectRect(rects[4], 7, 7, 7, 7);
}

TEST(AtlasNode, PaddingDecidesTheLeafAndBlockAlignmentTheSecondLeafsStart)
{
    struct Case
    {
        bool blockAligned;
        float secondX;
    };
    for (const Case& c : {Case{false, 31.0f}, Case{true, 32.0f}})
    {
        AtlasNode root;
        root.SetRect(0, 0, 64, 32);
        // A 29-wide texture with padding 2: a side-by-side split gives a first leaf 31 wide.
        AtlasNode* leaf = root.Insert(c.blockAligned, 29, 30, 2);
        ASSERT_NE(leaf, nullptr);
        // 29 plus the padding of 2. Alignment leaves this width alone and moves only where the
        // second child begins.
        EXPECT_EQ(leaf->width, 31.0f);
        ASSERT_NE(root.children[1], nullptr);
        // Without alignment the second child starts right at 31. With it, the start is rounded up
        // to the next multiple of 4, so blocks stay whole.
        EXPECT_EQ(root.children[1]->x, c.secondX);

        // A leaf 30 wide is too small for it (30 - 2 + 0.5 < 29), one 31 wide is not.
        AtlasNode narrow;
        narrow.SetRect(0, 0, 30, 31);
        EXPECT_EQ(narrow.Insert(c.blockAligned, 29, 29, 2), nullptr);
        narrow.SetRect(0, 0, 31, 31);
        // The node that just refused the texture is reused with a new rectangle. At 29 + 2 = 31 on
        // both sides it is an exact fit, so the node itself is returned and not a child.
        EXPECT_EQ(narrow.Insert(c.blockAligned, 29, 29, 2), &narrow);
    }
}
}
