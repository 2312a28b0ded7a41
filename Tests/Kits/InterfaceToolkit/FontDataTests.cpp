/*
 * Checks bitmap glyph data and the replacement links between fonts. The FontDataTest cases work on
 * bare BMFont and BMGlyph script objects: glyph lookup, kerning lists and trimming. UIFontTest
 * needs components, so NewFont puts a UIFont on a game object of its own and TearDown destroys
 * what was collected. Its cases link such fonts through set_replacement and then read a value from
 * one end of the chain to see which font answered.
 */
#include <vector>

#include "Kits/InterfaceToolkit/Internal/BMFont.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
// Copies the flat kerning list, where a character code is followed by its amount: {65, 3, 86, -1}
// means 3 after code 65 and -1 after 86. The glyph must already have a list.
std::vector<int32_t> Pairs(BMGlyph* glyph)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < glyph->kerning->Count(); ++i)
        values.push_back((*glyph->kerning)[i]);
    return values;
}
}

TEST(FontDataTest, GlyphsAreMadeOnceAndFoundByCode)
{
    auto* font = ScriptNew<BMFont>();
    EXPECT_EQ(font->get_charSize(), 16);
    EXPECT_EQ(font->GetGlyph('A'), nullptr);
    EXPECT_FALSE(font->get_isValid());
    // Passing true creates a missing glyph; the lookup above, without it, left the table empty and
    // the font invalid.
    BMGlyph* made = font->GetGlyph('A', true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->index, 'A');
    EXPECT_EQ(made->advance, 0);
    EXPECT_EQ(font->GetGlyph('A', true), made);
    EXPECT_EQ(font->get_glyphCount(), 1);
    EXPECT_TRUE(font->get_isValid());
    font->Clear();
    EXPECT_EQ(font->get_glyphCount(), 0);
    EXPECT_EQ(font->GetGlyph('A'), nullptr);
}

TEST(FontDataTest, KerningPairsAreFoundReplacedAndAppended)
{
    auto* glyph = ScriptNew<BMGlyph>();
    EXPECT_EQ(glyph->GetKerning('A'), 0);
    glyph->SetKerning(65, -2);
    glyph->SetKerning(86, -1);
    EXPECT_EQ(glyph->GetKerning(86), -1);
    EXPECT_EQ(glyph->GetKerning(66), 0);
    EXPECT_EQ(glyph->GetKerning(0), 0);
    glyph->SetKerning(65, 3);
    EXPECT_EQ(Pairs(glyph), (std::vector<int32_t>{65, 3, 86, -1}));
    glyph->SetKerning(70, 1);
    EXPECT_EQ(Pairs(glyph), (std::vector<int32_t>{65, 3, 86, -1, 70, 1}));
    // Code 0 reads back as 0 even after an amount was written for it.
    glyph->SetKerning(0, 5);
    EXPECT_EQ(glyph->GetKerning(0), 0);
}

TEST(FontDataTest, AKerningListCutAfterACharacterKeepsOnlyWholePairs)
{
    // Builds a list of odd length: 65 has its amount -2, while 86 ends the list without one.
    const auto cut = []() {
        auto* glyph = ScriptNew<BMGlyph>();
        glyph->kerning = ScriptNew<System::Collections::Generic::List<int32_t>>();
        for (int32_t value : {65, -2, 86})
            glyph->kerning->Add(value);
        return glyph;
    };
    BMGlyph* glyph = cut();
    EXPECT_EQ(glyph->GetKerning(65), -2);
    EXPECT_EQ(glyph->GetKerning(86), 0);
    // Writing the dangling character itself completes its pair, so 86 must not appear twice.
    glyph->SetKerning(86, 5);
    EXPECT_EQ(Pairs(glyph), (std::vector<int32_t>{65, -2, 86, 5}));
    EXPECT_EQ(glyph->GetKerning(86), 5);

    glyph = cut();
    // Writing another character drops the dangling 86 first; appending straight after it would
    // make 70 the amount of 86 and shift every later pair.
    glyph->SetKerning(70, 1);
    EXPECT_EQ(Pairs(glyph), (std::vector<int32_t>{65, -2, 70, 1}));
    glyph->SetKerning(65, 4);
    EXPECT_EQ(Pairs(glyph), (std::vector<int32_t>{65, 4, 70, 1}));
}

TEST(FontDataTest, TrimCutsTheRectangleAndKeepsThePixelsInPlace)
{
    auto* glyph = ScriptNew<BMGlyph>();
    glyph->x = 2;
    glyph->width = 10;
    glyph->offsetX = 1;
    glyph->y = 3;
    glyph->height = 10;
    // The left edge moves from 2 to 4, so the width loses 2 and offsetX gains 2; vertically 3
    // becomes 5 in the same way. The far edges, 12 and 13, lie inside 100 and stay.
    glyph->Trim(4, 5, 100, 100);
    EXPECT_EQ(glyph->x, 4);
    EXPECT_EQ(glyph->width, 8);
    EXPECT_EQ(glyph->offsetX, 3);
    EXPECT_EQ(glyph->y, 5);
    EXPECT_EQ(glyph->height, 8);
    EXPECT_EQ(glyph->offsetY, 2);

    auto* font = ScriptNew<BMFont>();
    BMGlyph* wide = font->GetGlyph('a', true);
    wide->x = 2;
    wide->width = 10;
    wide->height = 20;
    // Here the far edges are cut: 2 + 10 = 12 exceeds 9 by 3, leaving a width of 7, and the height
    // of 20 stops at 12.
    font->Trim(0, 0, 9, 12);
    EXPECT_EQ(wide->width, 7);
    EXPECT_EQ(wide->height, 12);
}

class UIFontTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (SE::GameObject* go : m_Objects)
            SE::Object::DestroyImmediate(go);
    }
    // The size tells the fonts apart in the checks, and the single glyph makes the font valid on
    // its own.
    UIFont* NewFont(int32_t size)
    {
        m_Objects.push_back(ScriptNew<SE::GameObject>(Text("Font")));
        UIFont* font = m_Objects.back()->AddComponent<UIFont>();
        font->get_bmFont()->set_charSize(size);
        font->get_bmFont()->GetGlyph('a', true);
        return font;
    }
    // Objects made by NewFont, kept until TearDown destroys them.
    std::vector<SE::GameObject*> m_Objects;
};

TEST_F(UIFontTest, AReplacementAnswersForTheChain)
{
    UIFont* a = NewFont(10);
    UIFont* b = NewFont(20);
    // A font naming itself is refused, which leaves the link null.
    a->set_replacement(a);
    EXPECT_EQ(a->get_replacement(), nullptr);

    a->set_replacement(b);
    EXPECT_EQ(a->get_defaultSize(), 20);
    EXPECT_EQ(a->get_bmFont(), b->get_bmFont());
    EXPECT_FALSE(a->get_isValid()); // its own glyph table is gone
    EXPECT_TRUE(a->References(b));
    // References follows links in one direction only, whereas CheckIfRelated also holds with the
    // arguments swapped.
    EXPECT_FALSE(b->References(a));
    EXPECT_TRUE(UIFont::CheckIfRelated(b, a));

    // Naming each other: the older link gives way.
    b->set_replacement(a);
    EXPECT_EQ(b->get_replacement(), a);
    EXPECT_EQ(a->get_replacement(), nullptr);
}

TEST_F(UIFontTest, ARingOfReplacementsIsRefused)
{
    UIFont* a = NewFont(10);
    UIFont* b = NewFont(20);
    UIFont* c = NewFont(30);
    a->set_replacement(b);
    b->set_replacement(c);
    ScopedLogCapture log;
    // With a to b to c in place, this link would close the ring. It is refused with one log line
    // and the earlier links survive, so a still answers with c's 30.
    c->set_replacement(a);
    EXPECT_EQ(c->get_replacement(), nullptr);
    EXPECT_EQ(a->get_defaultSize(), 30);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("ring"), std::string::npos);
}

TEST_F(UIFontTest, ARingReadFromStoredDataIsCutWhereItCloses)
{
    UIFont* a = NewFont(10);
    UIFont* b = NewFont(20);
    UIFont* c = NewFont(30);
    a->set_replacement(b);
    b->set_replacement(c);
    // What a scene file could hold: c naming a, which the setter refuses.
    const int32_t offset =
        ScriptRuntime::FieldGetOffset(ScriptRuntime::ClassGetFieldFromName(ScriptClassOf<UIFont>(), "mReplacement"));
    *reinterpret_cast<SE::ObjectRef<UIFont>*>(reinterpret_cast<char*>(c) + offset) = a;

    ScopedLogCapture log;
    // This read walks a, b, c and meets a again. Only c's link, the one that closes the ring, is
    // cleared, and later reads have no ring left to log.
    EXPECT_EQ(a->get_defaultSize(), 30);
    EXPECT_EQ(c->get_replacement(), nullptr);
    EXPECT_EQ(b->get_replacement(), c);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("ring"), std::string::npos);
}

TEST_F(UIFontTest, AFontWithoutGlyphTableUsesItsDynamicSize)
{
    UIFont* font = NewFont(10);
    EXPECT_EQ(font->get_texWidth(), 0);
    // Without a table the texture width reads 1 instead of the empty table's 0, and the size comes
    // from the font's own default of 16 until it is set.
    font->set_bmFont(nullptr);
    EXPECT_EQ(font->get_texWidth(), 1);
    EXPECT_EQ(font->get_defaultSize(), 16);
    font->set_defaultSize(24);
    EXPECT_EQ(font->get_size(), 24);
    EXPECT_EQ(font->get_material(), nullptr);
    EXPECT_FALSE(font->get_premultipliedAlphaShader());
    EXPECT_FALSE(font->get_packedFontShader());
}
