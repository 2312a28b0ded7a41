// The cache of laid-out texts: equal requests share a generator, unused ones go after 6
// frames, a rebuilt glyph texture flushes all but the one being made; the mesh of a generator,
// where its text goes in a rectangle and its cursor positions.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/text/FontTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FontTests
{
namespace
{
const ColorRGBA32 kWhite(255, 255, 255, 255);

class TextMeshGeneratorTest : public FontTest
{
protected:
    // The cache is static and outlives a test, so it is emptied here; the exact cache counts in
    // the tests depend on that. The flush comes before the plain font is destroyed because cached
    // generators were made for that font.
    void TearDown() override
    {
        TextMeshGenerator::Flush();
        if (m_PlainFont != nullptr)
            DestroySingleObject(m_PlainFont);
        FontTest::TearDown();
    }

    // A bitmap font made in code: no glyphs, line spacing 0.1.
    Font* PlainFont()
    {
        if (m_PlainFont == nullptr)
            m_PlainFont = CreateObjectOfType<Font>();
        return m_PlainFont;
    }

    static TextMeshGenerator* Get(const char* text, Font* font, int anchor = 0, int alignment = 0, int size = 0,
                                  ColorRGBA32 color = kWhite)
    {
        return TextMeshGenerator::Get(UTF16String(text), font, anchor, alignment, true, true, color, size, 0.0f, 4.0f,
                                      1.0f, 0);
    }

    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    Font* m_PlainFont = nullptr;
};

TEST_F(TextMeshGeneratorTest, EqualRequestsShareOneGeneratorAndAnyDifferenceMakesAnother)
{
    Font* font = PlainFont();
    m_Time->Update();
    TextMeshGenerator* first = Get("Score", font);
    ASSERT_NE(first, nullptr);
    // The request that makes a generator does not stamp it: the frame stays 0 although the time
    // has been updated once. The second request, a cache hit after another update, stamps frame 2.
    EXPECT_EQ(first->GetLastUsedFrame(), 0) << "made, not yet used";
    m_Time->Update();
    EXPECT_EQ(Get("Score", font), first);
    EXPECT_EQ(first->GetLastUsedFrame(), 2);
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 1u);

    // Text, colour, and anchor with alignment each differ once from the first request, so three
    // generators join it and the count becomes 4.
    EXPECT_NE(Get("Score!", font), first);
    EXPECT_NE(Get("Score", font, 0, 0, 0, ColorRGBA32(255, 0, 0, 255)), first);
    EXPECT_NE(Get("Score", font, 4, 1), first);
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 4u);
    // Alignment 3 is the anchor's column; anchor 9 takes a generator of any anchor and alignment.
    EXPECT_EQ(Get("Score", font, 4, 3), Get("Score", font, 4, 1));
    // Two white "Score" generators could serve anchor 9, the one at anchor 0 and the one at anchor
    // 4; the one made earlier is returned.
    EXPECT_EQ(Get("Score", font, 9, 2), first);
}

TEST_F(TextMeshGeneratorTest, AGeneratorNobodyAsksForGoesSixFramesOn)
{
    Font* font = PlainFont();
    ASSERT_NE(Get("idle", font), nullptr);
    TextMeshGenerator* asked = Get("asked", font);
    // Both generators date from frame 0. The collections on frames 1 to 5 find them at most 5
    // frames old, so neither goes.
    for (int frame = 1; frame <= 5; ++frame)
    {
        m_Time->Update();
        TextMeshGenerator::GarbageCollect();
    }
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 2u);
    m_Time->Update();
    // Asking has to come before the collection: it renews this generator on frame 6, while the
    // idle one has then gone 6 frames unused.
    EXPECT_EQ(Get("asked", font), asked);
    TextMeshGenerator::GarbageCollect();
    ASSERT_EQ(TextMeshGenerator::GetCacheSize(), 1u) << "frame 6: the idle one goes";
    EXPECT_EQ(Get("asked", font), asked);
    Get("idle", font);
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 2u) << "asked again, laid out again";
}

TEST_F(TextMeshGeneratorTest, ARebuiltGlyphTextureFlushesEveryGeneratorButTheOneBeingMade)
{
    Font* font = LoadDejaVuSans();
    ASSERT_NE(font, nullptr) << "DejaVuSans.ttf (fonts-dejavu-core) is not in the system's font folders";
    // Four capitals of 120 pixels fill the texture's four cells.
    TextMeshGenerator* full = Get("ACDG", font, 0, 0, 120);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(Get("plain", PlainFont()), nullptr);
    ASSERT_EQ(TextMeshGenerator::GetCacheSize(), 2u);
    AdvanceFontFrame();
    // This capital needs a fifth cell, so the texture is rebuilt while its generator is being
    // made. Even the text in the plain font, which has no glyphs in that texture, leaves the
    // cache; the count of 1 is the new generator.
    TextMeshGenerator* made = Get("H", font, 0, 0, 120);
    ASSERT_EQ(TextMeshGenerator::GetCacheSize(), 1u);
    EXPECT_EQ(Get("H", font, 0, 0, 120), made);
    EXPECT_TRUE(made->HasGeometry());
    Get("plain", PlainFont());
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 2u) << "the flushed text is laid out again";
}

TEST_F(TextMeshGeneratorTest, AnEmptyTextIsOneLineHighWithOneQuadAndNoIndices)
{
    Font* font = LoadFont(Json::array({FontObject(kFontID, {{"m_FontSize", 10}, {"m_LineSpacing", 12.0f}})}));
    ASSERT_NE(font, nullptr);
    TextMeshGenerator* generator = Get("", font);
    ASSERT_NE(generator, nullptr);
    EXPECT_FLOAT_EQ(generator->GetTextRect().width, 0.0f);
    EXPECT_FLOAT_EQ(generator->GetTextRect().height, 12.0f);
    Mesh* mesh = generator->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // Vertices alone do not count as geometry: with no indices there is nothing to draw, so
    // HasGeometry answers false.
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 0u);
    EXPECT_FALSE(generator->HasGeometry());
    EXPECT_EQ(static_cast<int>(mesh->GetHideFlags()), 13);
}

TEST_F(TextMeshGeneratorTest, SettingsThatAreNotFiniteCountAsTheirPlainValuesAndShareAGenerator)
{
    Font* font = LoadFont(Json::array({FontObject(kFontID, {{"m_FontSize", 10}, {"m_LineSpacing", 12.0f}})}));
    ASSERT_NE(font, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const UTF16String text("a\nb");
    // Called directly because the helper fixes the three float settings varied below. Two lines at
    // a spacing of 12 give the height of 24.
    TextMeshGenerator* plain =
        TextMeshGenerator::Get(text, font, 0, 0, false, true, kWhite, 0, 0.0f, 4.0f, 1.0f, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->GetTextRect().height, 24.0f);
    for (const float bad : {nan, inf})
    {
        TextMeshGenerator* generator =
            TextMeshGenerator::Get(text, font, 0, 0, false, true, kWhite, 0, bad, bad, bad, 0);
        // NaN equals nothing, itself included, so a NaN kept in the key could never match and
        // would add a generator on each request. Sharing the plain one shows that the values are
        // replaced before the lookup.
        EXPECT_EQ(generator, plain) << bad;
        EXPECT_FLOAT_EQ(generator->GetTextRect().height, 24.0f) << bad;
    }
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 1u);
}

TEST_F(TextMeshGeneratorTest, TheTextGoesToItsAnchorInARectangleAndCursorsClampToTheText)
{
    Font* font = LoadFont(Json::array({FontObject(kFontID, {{"m_FontSize", 10}, {"m_LineSpacing", 12.0f}})}));
    ASSERT_NE(font, nullptr);
    const Rectf rect{10.0f, 20.0f, 101.0f, 50.0f};
    // The text is 0 wide and 12 high. Anchor 4 centres it: 10 + 101 / 2 = 60.5, rounded to 61, and
    // 20 + (50 - 12) / 2 = 39. Anchor 8 puts it at the bottom right: 10 + 101 = 111 and 20 + 50 -
    // 12 = 58. Anchor 10 names no place and gives a zero offset, whatever the rectangle.
    const struct
    {
        int anchor;
        float x;
        float y;
    } cases[] = {{0, 10, 20}, {4, 61, 39}, {8, 111, 58}, {10, 0, 0}};
    for (const auto& c : cases)
    {
        TextMeshGenerator* generator = Get("ab", font, c.anchor);
        ASSERT_NE(generator, nullptr);
        const Vector2f offset = generator->GetTextOffset(rect);
        EXPECT_FLOAT_EQ(offset.x, c.x) << "anchor " << c.anchor;
        EXPECT_FLOAT_EQ(offset.y, c.y) << "anchor " << c.anchor;
    }
    // The glyphless font gives every character no width: all cursors sit at the offset.
    TextMeshGenerator* generator = Get("ab", font);
    // Indices -1 and 99 lie outside the text and clamp to its first and last position.
    for (int index : {-1, 0, 2, 99})
        EXPECT_FLOAT_EQ(generator->GetCursorPosition(rect, index).x, 10.0f) << index;
    // Two characters have three positions: one before each and one after the last.
    EXPECT_EQ(generator->GetCursorPositions().size(), 3u);
}

TEST_F(TextMeshGeneratorTest, SizeAndStyleOfABitmapFontAreDroppedWithAWarningAndNoFontGivesNone)
{
    Font* font = PlainFont();
    {
        ConsoleCapture console;
        TextMeshGenerator* sized = Get("x", font, 0, 0, 30);
        EXPECT_NE(console.Text().find("Font size and style overrides are only supported for dynamic fonts."),
                  std::string::npos);
        // The size is no part of the key of a bitmap font.
        EXPECT_EQ(Get("x", font), sized);
    }
    // FontTest gives no built-in font.
    EXPECT_EQ(Get("x", nullptr), nullptr);
}
}
}
