// Where a style places a content's image and text: the image scaled to fit beside or above the
// text, the block placed by alignment and content offset.
#include <gtest/gtest.h>

#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/gui/GUIContentRects.h"

namespace gui_content_rects_tests
{
struct PlacementCase
{
    const char* name;
    int32_t imagePosition;
    int32_t alignment;
    Vector2f contentOffset;
    Rectf padded;
    Vector2f image;
    Vector2f text;
    Rectf expectedImage;
    Rectf expectedText;
};

void ExpectRect(const Rectf& actual, const Rectf& expected, const char* what, const char* name)
{
    EXPECT_EQ(actual.x, expected.x) << name << " " << what;
    EXPECT_EQ(actual.y, expected.y) << name << " " << what;
    EXPECT_EQ(actual.width, expected.width) << name << " " << what;
    EXPECT_EQ(actual.height, expected.height) << name << " " << what;
}

TEST(GUIContentRectsTest, ImagesShrinkToFitAndTheBlockFollowsTheAlignment)
{
    const PlacementCase cases[] = {
        // 64 x 64 beside 100 of text in 132 x 40: halved, the text one vader right of it.
        {"image left", 0, 0, {0, 0}, {0, 0, 132, 40}, {64, 64}, {100, 20}, {0, 0, 32, 32}, {33, 6, 100, 20}},
        {"image above", 1, 0, {0, 0}, {0, 0, 100, 50}, {64, 64}, {40, 10}, {0, 0, 40, 40}, {0, 40, 40, 10}},
        {"image only", 2, 0, {0, 0}, {0, 0, 16, 100}, {32, 32}, {0, 0}, {0, 0, 16, 16}, {0, 0, 0, 0}},
        // Middle centre moves the block to the middle, the content offset by exactly itself.
        {"centred text", 3, 4, {2, 3}, {0, 0, 100, 50}, {0, 0}, {40, 10}, {0, 0, 0, 0}, {32, 23, 40, 10}},
        {"no image", 0, 8, {0, 0}, {10, 10, 100, 50}, {0, 0}, {40, 10}, {0, 0, 0, 0}, {70, 50, 40, 10}},
    };
    for (const PlacementCase& c : cases)
    {
        GUIStyle style;
        style.m_ImagePosition = c.imagePosition;
        style.m_Alignment = c.alignment;
        style.m_ContentOffset = c.contentOffset;
        const GUIContentRects rects = CalcGUIContentRects(style, c.padded, c.image, c.text);
        ExpectRect(rects.image, c.expectedImage, "image", c.name);
        ExpectRect(rects.text, c.expectedText, "text", c.name);
    }
}
}
