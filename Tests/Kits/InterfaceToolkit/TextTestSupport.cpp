/*
 * Builds the bitmap font the text tests measure with, and keeps the text engine's global settings
 * from leaking between tests. SetUp saves the settings and makes the font; UseFont replaces the
 * settings for tests that call the text engine directly, and Wrap runs its line wrapping; TearDown
 * puts everything back.
 */
#include "Tests/Kits/InterfaceToolkit/TextTestSupport.h"

#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;

namespace ToolkitTests
{
UIFont* MakeTestFont(SE::GameObject* owner, int32_t size)
{
    UIFont* font = owner->AddComponent<UIFont>();
    BMFont* bm = font->get_bmFont();
    bm->set_charSize(size);
    bm->set_texWidth(256);
    bm->set_texHeight(256);
    for (int32_t ch = 0x20; ch < 0x7F; ++ch)
    {
        BMGlyph* glyph = bm->GetGlyph(ch, true);
        // Glyphs sit in a grid of 16 columns with cells of 16: 'A' (0x41) is number 33, so x = 16
        // and y = 32.
        glyph->x = ((ch - 0x20) % 16) * 16;
        glyph->y = ((ch - 0x20) / 16) * 16;
        glyph->width = 10;
        glyph->height = 12;
        glyph->offsetY = 2;
        glyph->advance = 10;
    }
    return font;
}

void TextTest::SetUp()
{
    m_Saved = RIRIText::settings;
    m_Owner = ScriptNew<SE::GameObject>(Text("Font"));
    m_Font = MakeTestFont(m_Owner);
}

void TextTest::TearDown()
{
    RIRIText::settings = m_Saved;
    if (SE::Object::op_Implicit(m_Owner))
        SE::Object::DestroyImmediate(m_Owner);
    ResetEventCameraClassState();
}

void TextTest::UseFont()
{
    RIRITextSettings& s = RIRIText::settings;
    // Starts from defaults so that no earlier value survives.
    s = RIRITextSettings();
    s.bitmapFont = m_Font;
    s.fontSize = 20;
    RIRIText::Update();
}

std::string TextTest::Wrap(const char* text, bool* fits, bool keepCharCount)
{
    ScriptString* wrapped = nullptr;
    const bool result = RIRIText::WrapText(Text(text), wrapped, keepCharCount);
    if (fits != nullptr)
        *fits = result;
    return UTF8(wrapped);
}
}
