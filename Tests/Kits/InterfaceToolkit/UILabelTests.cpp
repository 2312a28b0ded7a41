/*
 * These tests drive labels directly, without a panel or a frame loop: the fixture builds a label
 * on the bitmap font inherited from TextTest, a test changes its properties, and ProcessText,
 * OnFill or a query then lays the text out. Setters can leave a label waiting to be processed, and
 * reading its printed size brings it up to date. Font, size and alignment pass through the shared
 * RIRIText::settings, so the label under test must be the last to write them before they are read.
 * Labels, roots, panels and font use are also tracked in static members, which TearDown clears so
 * that no test sees objects of the one before.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIProgressBar.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/text/Font.h"
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
class UILabelTest : public TextTest
{
protected:
    // Labels go before the engine fonts they may still use, and the static lists are dropped only
    // once their objects are destroyed. The base fixture comes last because m_Font belongs to it.
    void TearDown() override
    {
        for (SE::GameObject* go : m_Objects)
        {
            // The conversion is false for an object already destroyed, so nothing is destroyed
            // twice.
            if (SE::Object::op_Implicit(go))
                SE::Object::DestroyImmediate(go);
        }
        for (::Font* font : m_Fonts)
            DestroySingleObject(font);
        // A started label without a panel makes an interface root for itself.
        for (int32_t i = 0; UIRoot::list != nullptr && i < UIRoot::list->size; ++i)
            if (SE::Object::op_Implicit((*UIRoot::list->buffer)[i]))
                SE::Object::DestroyImmediate((*UIRoot::list->buffer)[i]->get_gameObject());
        // These statics outlive the fixture; left set, they would hand destroyed objects to the
        // next test.
        UIRoot::list = nullptr;
        UIPanel::list = nullptr;
        UILabel::mList = nullptr;
        UILabel::mFontUsage = nullptr;
        TextTest::TearDown();
    }
    // The object is recorded before the component is added, so TearDown owns it from the start. At
    // size 20 on a font of size 20 the scale is 1, which lets the tests count in plain glyph
    // units: 10 across, 20 a line.
    UILabel* NewLabel(const char* text, int width = 100, int height = 40)
    {
        m_Objects.push_back(ScriptNew<SE::GameObject>(Text("Label")));
        UILabel* label = m_Objects.back()->AddComponent<UILabel>();
        label->set_bitmapFont(m_Font);
        label->set_fontSize(20);
        label->SetDimensions(width, height);
        label->set_text(Text(text));
        return label;
    }
    // The fixture keeps the engine object for TearDown to destroy; the caller gets only its
    // scripting wrapper.
    SE::Font* NewTrueTypeFont()
    {
        m_Fonts.push_back(CreateObjectOfType<::Font>());
        return static_cast<SE::Font*>(GetScriptingWrapper(m_Fonts.back()));
    }
    std::vector<SE::GameObject*> m_Objects;
    std::vector<::Font*> m_Fonts;
};

// The three parallel lists that OnFill appends to, one entry a vertex in each. Every fill needs a
// fresh set, or the vertex counts would include the previous one.
struct Buffers
{
    BetterList<SE::Vector3>* verts = ScriptNew<BetterList<SE::Vector3>>();
    BetterList<SE::Vector2>* uvs = ScriptNew<BetterList<SE::Vector2>>();
    BetterList<SE::Color32>* cols = ScriptNew<BetterList<SE::Color32>>();
};
}

TEST_F(UILabelTest, FontSizeIsLimitedAndMultiLineMapsToTheLineCount)
{
    UILabel* label = NewLabel("a");
    label->set_fontSize(300);
    // Sizes are held within 0 to 256, so 300 and -5 end at the two limits.
    EXPECT_EQ(label->get_fontSize(), 256);
    label->set_fontSize(-5);
    EXPECT_EQ(label->get_fontSize(), 0);

    label->set_multiLine(false);
    EXPECT_EQ(label->get_maxLineCount(), 1);
    // Turning multi-line on lifts a limit of exactly one line to 0, which means no limit. A limit
    // such as 5 is already multi-line and stays.
    label->set_multiLine(true);
    EXPECT_EQ(label->get_maxLineCount(), 0);
    label->set_maxLineCount(5);
    label->set_multiLine(true);
    EXPECT_EQ(label->get_maxLineCount(), 5);

    label->set_overflowMethod(UILabel::Overflow::ClampContent);
    // Switching shrinking off does not choose another overflow method: ClampContent stays. Only
    // switching it on replaces the method.
    label->set_shrinkToFit(false);
    EXPECT_EQ(label->get_overflowMethod(), UILabel::Overflow::ClampContent);
    label->set_shrinkToFit(true);
    EXPECT_EQ(label->get_overflowMethod(), UILabel::Overflow::ShrinkContent);
}

TEST_F(UILabelTest, ShrinkContentStepsDownTwoSizesAtATime)
{
    // 16 characters in 60: fits at a scale of 6/16 (60 wide) and not above.
    m_Font->get_bmFont()->set_charSize(16);
    UILabel* label = NewLabel("aaaaaaaaaaaaaaaa", 60, 1000);
    label->set_fontSize(16);
    label->set_maxLineCount(1);
    // A line limit on a shrinking label makes it vader-perfect (as wide as its text): narrow it again.
    label->SetDimensions(60, 1000);
    // Glyphs advance 10 at size 16, so the line is 160 wide at full size. Stepping 16, 14, 12, 10,
    // 8 still leaves 80 at size 8; size 6 gives 160 x 6/16 = 60, which just fits.
    label->ProcessText();
    EXPECT_FLOAT_EQ(label->get_printedSize().x, 60.0f);

    // Nothing fits: the last wrap, at 2/16, stays and the printed size is not remeasured.
    label->set_text(Text("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"));
    // This 60 is left over from the first text. At size 2 a glyph advances 10 x 2/16 = 1.25, so 48
    // of them fill the width and the rest of the text is cut.
    EXPECT_FLOAT_EQ(label->get_printedSize().x, 60.0f);
    EXPECT_EQ(UTF8(label->get_processedText()).size(), 48u); // 48 x 1.25 = 60
}

TEST_F(UILabelTest, ResizeFreelyTakesTheEvenSizeOfThePrintedText)
{
    BMGlyph* wide = m_Font->get_bmFont()->GetGlyph('W');
    // An odd advance makes the rounding visible: the widest line is 101, which becomes 102. The
    // height is two lines of 20.
    wide->advance = 101;
    UILabel* label = NewLabel("W\nb", 10, 10);
    label->set_overflowMethod(UILabel::Overflow::ResizeFreely);
    label->ProcessText();
    EXPECT_EQ(label->get_width(), 102);
    EXPECT_EQ(label->get_height(), 40);

    // The text gets only the left half of the label, so the label must be twice as wide as the
    // print: 101 / 0.5 = 202, already even.
    label->set_drawRegion(SE::Vector4(0.0f, 0.0f, 0.5f, 1.0f));
    label->ProcessText();
    EXPECT_EQ(label->get_width(), 202);

    // A region of no height holds the text at no size: the label keeps the printed height.
    for (UILabel::Overflow overflow : {UILabel::Overflow::ResizeFreely, UILabel::Overflow::ResizeHeight})
    {
        label->set_overflowMethod(overflow);
        label->set_drawRegion(SE::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
        label->ProcessText();
        EXPECT_EQ(label->get_height(), 40);
    }

    label->set_overflowMethod(UILabel::Overflow::ResizeFreely);
    label->set_drawRegion(SE::Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    // A control character prints nothing, so this shows the least width the label takes: 2, not 0.
    label->set_text(Text("\x01"));
    label->ProcessText();
    EXPECT_EQ(label->get_width(), 2);
}

TEST_F(UILabelTest, AutomaticAlignmentFollowsThePivot)
{
    UILabel* label = NewLabel("a");
    struct Case
    {
        UIWidget::Pivot pivot;
        RIRIText::Alignment alignment;
    };
    for (const Case& c : {Case{UIWidget::Pivot::Bottom, RIRIText::Alignment::Center},
                          Case{UIWidget::Pivot::TopRight, RIRIText::Alignment::Right},
                          Case{UIWidget::Pivot::Left, RIRIText::Alignment::Left}})
    {
        label->set_rawPivot(c.pivot);
        // The pivot alone does not touch the shared settings; this call resolves the automatic
        // alignment into them. Only the horizontal part of the pivot counts, so Bottom gives
        // Center.
        label->UpdateRIRIText();
        EXPECT_EQ(RIRIText::settings.alignment, c.alignment) << static_cast<int>(c.pivot);
    }
}

TEST_F(UILabelTest, TheOffsetPlacesThePrintedBlockAtThePivot)
{
    // Size 15 on the font of size 20: lines 15 high, two of them 30.
    UILabel* label = NewLabel("a\nb");
    label->set_fontSize(15);
    label->set_rawPivot(UIWidget::Pivot::Center);
    label->ProcessText();
    ASSERT_FLOAT_EQ(label->get_printedSize().y, 30.0f);
    auto* verts = ScriptNew<BetterList<SE::Vector3>>();
    // An empty list with a start of 0 is valid, and the offset is still returned. Half the label's
    // width of 100 gives -50, while y comes from the printed height: 30 / 2 = 15, not half of the
    // label's 40. With the pivot at the bottom the top of the block lies the full 30 above it.
    const SE::Vector2 offset = label->ApplyOffset(verts, 0);
    EXPECT_FLOAT_EQ(offset.x, -50.0f);
    EXPECT_FLOAT_EQ(offset.y, 15.0f);
    label->set_rawPivot(UIWidget::Pivot::BottomLeft);
    EXPECT_FLOAT_EQ(label->ApplyOffset(verts, 0).y, 30.0f);
}

TEST_F(UILabelTest, EffectsCopyTheGlyphs)
{
    UILabel* label = NewLabel("ab");
    // OnFill is called directly here, so the alpha it draws with is set by hand.
    label->finalAlpha = 1.0f;
    struct Case
    {
        UILabel::Effect effect;
        int32_t vertices;
    };
    // Two glyphs make 8 vertices. A shadow adds one copy, 8 + 8 = 16, and an outline four, 8 + 4 x
    // 8 = 40.
    for (const Case& c : {Case{UILabel::Effect::None, 8}, Case{UILabel::Effect::Shadow, 16},
                          Case{UILabel::Effect::Outline, 40}})
    {
        label->set_effectStyle(c.effect);
        Buffers b;
        label->OnFill(b.verts, b.uvs, b.cols);
        ASSERT_EQ(b.verts->size, c.vertices) << static_cast<int>(c.effect);
        EXPECT_EQ(b.cols->size, c.vertices);
        if (c.effect == UILabel::Effect::Shadow)
        {
            // The moved copy comes first in the effect colour, the text after it.
            EXPECT_FLOAT_EQ((*b.verts->buffer)[0].x - (*b.verts->buffer)[8].x, 1.0f);
            // Index 8 is the same corner in the text itself, so the differences are the effect
            // distance: one unit right and one down, with y growing upwards.
            EXPECT_FLOAT_EQ((*b.verts->buffer)[0].y - (*b.verts->buffer)[8].y, -1.0f);
            EXPECT_EQ((*b.cols->buffer)[0].r, 0);
            EXPECT_EQ((*b.cols->buffer)[8].r, 255);
        }
    }

    // A half transparent glyph casts a half transparent shadow.
    Buffers b;
    b.verts->Add(SE::Vector3(0.0f, 0.0f, 0.0f));
    b.uvs->Add(SE::Vector2(0.0f, 0.0f));
    b.cols->Add(SE::Color32(255, 255, 255, 128));
    // The end of the range is exclusive: 0 to 1 names the single vertex. Its copy takes the effect
    // colour but keeps the glyph's alpha of 128.
    label->ApplyShadow(b.verts, b.uvs, b.cols, 0, 1, 1.0f, -1.0f);
    EXPECT_EQ((*b.cols->buffer)[0].a, 128);
}

TEST_F(UILabelTest, EffectsAndOverlaysRefuseWhatIsNotThere)
{
    UILabel* label = NewLabel("ab");
    // Keeps the exception's type name, the part before the colon, so the tests do not depend on
    // the message.
    const auto kind = [](const std::string& raised) { return raised.substr(0, raised.find(':')); };
    Buffers b;
    for (int i = 0; i < 2; ++i)
    {
        b.verts->Add(SE::Vector3(0.0f, 0.0f, 0.0f));
        b.uvs->Add(SE::Vector2(0.0f, 0.0f));
    }
    // One colour against two vertices makes this the shortest list: the range 0 to 3 passes the
    // end of all three, while 0 to 2 passes only the end of the colours.
    b.cols->Add(SE::Color32(255, 255, 255, 255));
    // A range past the lists (or past the shortest of them) copies nothing.
    EXPECT_EQ(kind(Raised([&] { label->ApplyShadow(b.verts, b.uvs, b.cols, 0, 3, 1.0f, -1.0f); })),
              "IndexOutOfRangeException");
    EXPECT_EQ(kind(Raised([&] { label->ApplyShadow(b.verts, b.uvs, b.cols, 0, 2, 1.0f, -1.0f); })),
              "IndexOutOfRangeException");
    EXPECT_EQ(kind(Raised([&] { label->ApplyShadow(b.verts, b.uvs, b.cols, -1, 1, 1.0f, -1.0f); })),
              "IndexOutOfRangeException");
    // Still 2 + 2 + 1 entries: the range is checked before anything is appended.
    EXPECT_EQ(b.verts->size + b.uvs->size + b.cols->size, 5);
    EXPECT_EQ(kind(Raised([&] { label->ApplyOffset(b.verts, -1); })), "IndexOutOfRangeException");
    EXPECT_EQ(kind(Raised([&] { label->ApplyOffset(nullptr, 0); })), "NullReferenceException");
    // The refused offset moved no vertex either.
    EXPECT_FLOAT_EQ((*b.verts->buffer)[0].x, 0.0f);

    auto* highlight = ScriptNew<UIGeometry>();
    EXPECT_EQ(kind(Raised([&] {
                  label->PrintOverlay(0, 1, nullptr, highlight, SE::Color(1, 1, 1, 1), SE::Color(1, 1, 1, 1));
              })),
              "NullReferenceException");
}

TEST_F(UILabelTest, WordsAndLinksAtAnIndex)
{
    UILabel* label = NewLabel("hello world");
    EXPECT_EQ(UTF8(label->GetWordAtCharacterIndex(7)), "world");
    // Index 5 is the space between the words, which belongs to neither.
    EXPECT_EQ(label->GetWordAtCharacterIndex(5), nullptr);
    EXPECT_EQ(label->GetWordAtCharacterIndex(-1), nullptr);
    label->set_text(Text("hi, there"));
    EXPECT_EQ(UTF8(label->GetWordAtCharacterIndex(0)), "hi");

    label->set_text(Text("[url=abc]link[/url] and more"));
    // The opening tag takes up indices 0 to 8, so 9 is the first letter of the link. An index
    // inside the tag finds the link too, but 20 lies beyond the closing tag.
    EXPECT_EQ(UTF8(label->GetUrlAtCharacterIndex(9)), "abc");
    EXPECT_EQ(UTF8(label->GetUrlAtCharacterIndex(0)), "abc");
    EXPECT_EQ(label->GetUrlAtCharacterIndex(20), nullptr);
}

TEST_F(UILabelTest, TheCharacterAtAPointAndKeyNavigation)
{
    UILabel* label = NewLabel("ab\ncd");
    label->set_rawPivot(UIWidget::Pivot::TopLeft);
    // Indices count the line break: a 0, b 1, break 2, c 3, d 4. With the pivot at the top left y
    // runs downwards from 0, and x 15 falls in the second cell, 10 to 20.
    EXPECT_EQ(label->GetCharacterIndexAtPosition(SE::Vector2(15.0f, -5.0f), true), 1);
    // The imprecise lookup takes the nearest glyph edge: 14 is closer to 10 than to 20, which is
    // the position before d on the second line.
    EXPECT_EQ(label->GetCharacterIndexAtPosition(SE::Vector2(14.0f, -25.0f), false), 4);
    // From b the first key reaches d, the same column one line down. The second finds no line
    // above and goes to the start of the text; the third goes to 5, the position after the last
    // character.
    EXPECT_EQ(label->GetCharacterIndex(1, 274), 4);
    EXPECT_EQ(label->GetCharacterIndex(1, 273), 0);
    EXPECT_EQ(label->GetCharacterIndex(4, 279), 5);
    // The queries must not leave their font behind in the shared settings.
    EXPECT_EQ(RIRIText::settings.bitmapFont.Get(), nullptr);
}

TEST_F(UILabelTest, LabelsOnOneTrueTypeFontShareItsRebuildCallback)
{
    ScopedLogCapture log; // the plain engine font refuses sizes and styles
    SE::Font* font = NewTrueTypeFont();
    UILabel* first = NewLabel("a");
    UILabel* second = NewLabel("b");
    first->set_trueTypeFont(font);
    second->set_ambigiousFont(font); // an engine font goes to the TrueType font
    EXPECT_EQ(second->get_trueTypeFont(), font);
    first->Start();
    second->Start();
    ASSERT_NE(font->get_textureRebuildCallback(), nullptr);
    // The callback belongs to the font, not to one label, so it has to stay until the last label
    // using the font is disabled.
    first->set_enabled(false);
    EXPECT_NE(font->get_textureRebuildCallback(), nullptr);
    second->set_enabled(false);
    EXPECT_EQ(font->get_textureRebuildCallback(), nullptr);
}

TEST_F(UILabelTest, AChangedFontFlagsTheLabelsThatUseItOrItsReplacement)
{
    UILabel* direct = NewLabel("a");
    auto* otherOwner = ScriptNew<SE::GameObject>(Text("Other font"));
    m_Objects.push_back(otherOwner);
    UIFont* other = MakeTestFont(otherOwner);
    UILabel* unrelated = NewLabel("b");
    unrelated->set_bitmapFont(other);
    auto* referenceOwner = ScriptNew<SE::GameObject>(Text("Reference font"));
    m_Objects.push_back(referenceOwner);
    UIFont* reference = referenceOwner->AddComponent<UIFont>();
    // This font only points to m_Font, so a label on it must notice changes made to m_Font.
    reference->set_replacement(m_Font);
    UILabel* referring = NewLabel("c");
    referring->set_ambigiousFont(reference);
    ASSERT_EQ(referring->get_bitmapFont(), reference);
    for (UILabel* label : {direct, unrelated, referring})
    {
        // Reading the size processes the label and clears its flag, so a flag seen later can only
        // come from the font change.
        label->get_printedSize();
        ASSERT_FALSE(label->get_shouldBeProcessed());
    }

    m_Font->set_dynamicFontStyle(SE::FontStyle::Bold);
    EXPECT_TRUE(direct->get_shouldBeProcessed());
    EXPECT_TRUE(referring->get_shouldBeProcessed());
    EXPECT_FALSE(unrelated->get_shouldBeProcessed());
    EXPECT_EQ(direct->get_bitmapFont(), m_Font);
    EXPECT_EQ(referring->get_bitmapFont(), reference);
}

TEST_F(UILabelTest, ProgressHandlersShowTheCurrentBarsValue)
{
    UILabel* label = NewLabel("before");
    label->SetCurrentPercent();
    EXPECT_EQ(UTF8(label->get_text()), "before") << "no bar is reporting";

    m_Objects.push_back(ScriptNew<SE::GameObject>(Text("Bar")));
    UIProgressBar* bar = m_Objects.back()->AddComponent<UIProgressBar>();
    // The handlers take no argument and read the bar from this static, which TearDown does not
    // reset; the test clears it at the end.
    UIProgressBar::current = bar;
    struct Case
    {
        float value;
        const char* percent;
        const char* progress;
    };
    // 0.125 is exact in binary, so it tests a true tie: 12.5 percent rounds up to 13 and 0.125 to
    // 0.13. The progress form keeps two decimals even for a whole 1.
    for (const Case& c : {Case{0.125f, "13%", "0.13"}, Case{0.124f, "12%", "0.12"}, Case{1.0f, "100%", "1.00"}})
    {
        bar->set_value(c.value);
        label->SetCurrentPercent();
        EXPECT_EQ(UTF8(label->get_text()), c.percent);
        label->SetCurrentProgress();
        EXPECT_EQ(UTF8(label->get_text()), c.progress);
    }

    // The static still points to the bar after this, so the handler has to test for a destroyed
    // object and not only for null. The text stays as the last progress call left it.
    SE::Object::DestroyImmediate(bar);
    label->SetCurrentPercent();
    EXPECT_EQ(UTF8(label->get_text()), "1.00") << "a destroyed bar is absent";
    UIProgressBar::current = nullptr;
}
