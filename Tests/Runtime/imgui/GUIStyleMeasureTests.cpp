// Measuring with a style over DejaVu Sans: an empty content is one line high, fixed sizes win,
// a wrapping style's narrowest width is 32 and its widest the text's, and without any font the
// text measures nothing.
#include <gtest/gtest.h>

#include "Runtime/core/time/TimeManager.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/gui/GUIContent.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/text/FontTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FontTests
{
namespace
{
class GUIStyleMeasureTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        ASSERT_EQ(GetGUIStatePointer(), nullptr);
        CreateGUIState();
        m_Style.m_Padding = RectOffset{2, 3, 4, 5};
    }
    void TearDown() override
    {
        TextMeshGenerator::Flush();
        DestroyGUIState();
        FontTest::TearDown();
    }

    static GUIContent Content(const char* text)
    {
        GUIContent content;
        content.text.InitFromUTF8(text);
        return content;
    }

    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    GUIStyle m_Style;
};

TEST_F(GUIStyleMeasureTest, SizesAreTheTextsOrOneLinePlusThePaddingUnlessFixed)
{
    Font* font = LoadDejaVuSans();
    ASSERT_NE(font, nullptr);
    m_Style.m_Font = PPtr<Font>(font);
    GUIContent empty = Content("");
    const Vector2f emptySize = m_Style.CalcSize(empty);
    EXPECT_EQ(emptySize.x, 5.0f);
    EXPECT_EQ(emptySize.y, font->GetLineSpacing(0) + 9.0f);

    GUIContent text = Content("The quick brown fox");
    const Vector2f textSize = m_Style.CalcSize(text);
    EXPECT_GT(textSize.x, 32.0f + 5.0f);
    m_Style.m_WordWrap = true;
    float minWidth = 0.0f;
    float maxWidth = 0.0f;
    m_Style.CalcMinMaxWidth(text, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 32.0f + 5.0f) << "a wrapping style may be as narrow as 32";
    EXPECT_EQ(maxWidth, textSize.x);
    EXPECT_GT(m_Style.CalcHeight(text, 40.0f), textSize.y) << "wrapped at 40 the text takes more lines";

    m_Style.m_FixedWidth = 70.0f;
    m_Style.m_FixedHeight = 12.0f;
    const Vector2f fixed = m_Style.CalcSize(text);
    EXPECT_EQ(fixed.x, 70.0f);
    EXPECT_EQ(fixed.y, 12.0f);
}

TEST_F(GUIStyleMeasureTest, WithoutAnyFontTheTextMeasuresNothingAndSaysWhy)
{
    // A default font that is gone, as no default at all; the fixture has no built-in fonts.
    Font* gone = CreateObjectOfType<Font>();
    GUIStyle::SetDefaultFont(gone);
    DestroySingleObject(gone);
    ConsoleCapture console;
    GUIContent text = Content("unseen");
    const Vector2f size = m_Style.CalcSize(text);
    EXPECT_EQ(size.x, 5.0f);
    EXPECT_EQ(size.y, 9.0f);
    EXPECT_NE(console.Text().find("Couldn't load default font or font material!"), std::string::npos);
}
}
}
