// libFuzzer entry over a bitmap font's glyph table and the text engine that reads it: each input
// becomes the font (size, texture size, glyphs with any rectangle, offset, advance, channel and
// kerning pairs), the engine's settings (region, line limit, spacing, alignment, markup switches)
// and a text, which is then trimmed, measured, fitted, wrapped both ways, printed, hit-tested and
// given a caret and selection. Nothing may read outside a list or loop without end.
// Seeds: fonts and texts written with the encoder below.
#include <cstdint>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/EngineAssembly.h"

namespace BitmapFontFuzz
{
// The input format: little-endian 16-bit numbers; the header, a glyph count (one byte) and the
// glyphs, then the text as 16-bit units to the end.
struct Glyph
{
    uint16_t index;
    // Signed, so a word of 0x8000 or more decodes as a negative position, size or advance; the
    // font can carry rectangles that no real texture could hold.
    int16_t x, y, width, height, offsetX, offsetY, advance;
    uint8_t channel;
    // Each pair is the index of the preceding glyph and the amount to shift by when this glyph
    // follows it.
    std::vector<std::pair<uint16_t, int16_t>> kerning;
};

// The defaults matter only to the seeds, which start from them: Decode overwrites every scalar
// field, so a truncated input yields zeros there, not 1000 or 16.
struct Case
{
    uint8_t flags = 0; // bit 0 encoding, 1 gradient, 2 premultiply, 3-5 alignment
    int16_t regionWidth = 1000, regionHeight = 1000;
    uint8_t maxLines = 0;
    int8_t spacingX = 0, spacingY = 0;
    uint8_t fontSize = 16;
    int16_t charSize = 16, texWidth = 256, texHeight = 256;
    uint16_t selectionStart = 0, selectionEnd = 0;
    std::vector<Glyph> glyphs;
    std::u16string text;
};

// Bounded reader: past the end, Byte gives 0 and the offset stays put, so Decode can read fields
// without length checks. Loops that run until the data ends must test AtEnd themselves.
class Input
{
public:
    Input(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    uint8_t Byte() { return m_Offset < m_Size ? m_Data[m_Offset++] : 0; }
    uint16_t Word()
    {
        // The low byte is read in its own statement because the operands of | have no fixed
        // evaluation order. Bytes 34 12 give 0x1234.
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | (Byte() << 8));
    }
    bool AtEnd() const { return m_Offset >= m_Size; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

// Any byte string decodes to some case, so no input is rejected. The order of reads is the format
// and must stay in step with Encode, or the seeds decode to something else.
Case Decode(const uint8_t* data, size_t size)
{
    Input in(data, size);
    Case c;
    c.flags = in.Byte();
    c.regionWidth = static_cast<int16_t>(in.Word());
    c.regionHeight = static_cast<int16_t>(in.Word());
    c.maxLines = in.Byte();
    c.spacingX = static_cast<int8_t>(in.Byte());
    c.spacingY = static_cast<int8_t>(in.Byte());
    c.fontSize = in.Byte();
    c.charSize = static_cast<int16_t>(in.Word());
    c.texWidth = static_cast<int16_t>(in.Word());
    c.texHeight = static_cast<int16_t>(in.Word());
    c.selectionStart = in.Word();
    c.selectionEnd = in.Word();
    // At most 255 glyphs. The count is only an upper limit, as the loop also stops when the bytes
    // run out; a glyph cut off midway is kept with zeros for the rest.
    const int glyphCount = in.Byte();
    for (int i = 0; i < glyphCount && !in.AtEnd(); ++i)
    {
        Glyph g{};
        g.index = in.Word();
        int16_t* fields[] = {&g.x, &g.y, &g.width, &g.height, &g.offsetX, &g.offsetY, &g.advance};
        for (int16_t* field : fields)
            *field = static_cast<int16_t>(in.Word());
        g.channel = in.Byte();
        // The mask caps a glyph at seven pairs, whatever the byte says: 9 reads as 1. Encode
        // writes the count unmasked, so a seed glyph must not have more than seven.
        const int pairs = in.Byte() & 7;
        for (int k = 0; k < pairs; ++k)
        {
            // Read before the call, since the arguments of emplace_back could be evaluated in
            // either order and swap the two words.
            const uint16_t previous = in.Word();
            g.kerning.emplace_back(previous, static_cast<int16_t>(in.Word()));
        }
        c.glyphs.push_back(g);
    }
    // An odd last byte still makes a unit, with a zero high byte.
    while (!in.AtEnd())
        c.text.push_back(static_cast<char16_t>(in.Word()));
    return c;
}

// Inverse of Decode for cases with at most 255 glyphs and seven kerning pairs a glyph; both counts
// are cut to one byte. Negative values survive as two's complement: a spacing of -2 is written as
// FE and cast back to -2.
std::vector<uint8_t> Encode(const Case& c)
{
    std::vector<uint8_t> out;
    const auto byte = [&out](int value) { out.push_back(static_cast<uint8_t>(value)); };
    const auto word = [&out](int value) {
        out.push_back(static_cast<uint8_t>(value & 0xFF));
        out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    };
    byte(c.flags);
    word(c.regionWidth);
    word(c.regionHeight);
    byte(c.maxLines);
    byte(c.spacingX);
    byte(c.spacingY);
    byte(c.fontSize);
    word(c.charSize);
    word(c.texWidth);
    word(c.texHeight);
    word(c.selectionStart);
    word(c.selectionEnd);
    byte(static_cast<int>(c.glyphs.size()));
    for (const Glyph& g : c.glyphs)
    {
        word(g.index);
        for (int value : {g.x, g.y, g.width, g.height, g.offsetX, g.offsetY, g.advance})
            word(value);
        byte(g.channel);
        byte(static_cast<int>(g.kerning.size()));
        for (const auto& [previous, amount] : g.kerning)
        {
            word(previous);
            word(amount);
        }
    }
    for (char16_t unit : c.text)
        word(unit);
    return out;
}

// Starts the engine and makes the one font on the first call; later inputs reuse it, and Run gives
// it a new glyph table each time. The engine start and the script assembly names have to come
// before the first ScriptNew.
UIFont* FuzzFont()
{
    static UIFont* font = nullptr;
    if (font == nullptr)
    {
        StartEngineForFuzzing(EngineStartOptions());
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kInterfaceToolkitAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        auto* owner = ScriptNew<RevazErevav::GameObject>(ScriptRuntime::StringNewUTF8("Fuzzed font"));
        font = owner->AddComponent<UIFont>();
        // The owner lives as long as the process; a collector handle keeps the script objects.
        ScriptRuntime::GCHandleNew(owner, false);
    }
    return font;
}

void Run(const Case& c)
{
    UIFont* font = FuzzFont();
    auto* table = ScriptNew<BMFont>();
    table->set_charSize(c.charSize);
    table->set_texWidth(c.texWidth);
    table->set_texHeight(c.texHeight);
    for (const Glyph& g : c.glyphs)
    {
        BMGlyph* glyph = table->GetGlyph(g.index, true);
        glyph->x = g.x;
        glyph->y = g.y;
        glyph->width = g.width;
        glyph->height = g.height;
        glyph->offsetX = g.offsetX;
        glyph->offsetY = g.offsetY;
        glyph->advance = g.advance;
        glyph->channel = g.channel;
        for (const auto& [previous, amount] : g.kerning)
            glyph->SetKerning(previous, amount);
    }
    table->Trim(0, 0, c.texWidth, c.texHeight);
    font->set_bmFont(table);

    RIRITextSettings& s = RIRIText::settings;
    // The settings are static and outlive the call, so they are reset first; otherwise a result
    // could depend on the previous input and a crash would not reproduce from its file alone.
    s = RIRITextSettings();
    s.bitmapFont = font;
    s.encoding = (c.flags & 1) != 0;
    s.gradient = (c.flags & 2) != 0;
    s.premultiply = (c.flags & 4) != 0;
    // Three bits give 0 to 7, and the remainder folds them to 0 to 4, so 5, 6 and 7 repeat 0, 1
    // and 2.
    s.alignment = static_cast<RIRITextAlignment>(((c.flags >> 3) & 7) % 5);
    s.regionWidth = c.regionWidth;
    s.regionHeight = c.regionHeight;
    s.rectWidth = c.regionWidth;
    s.maxLines = c.maxLines;
    s.spacingX = c.spacingX;
    s.spacingY = c.spacingY;
    s.fontSize = c.fontSize;
    // A character size of zero or below would divide by zero or turn the scale negative, so it
    // falls back to 1. Otherwise size 24 over 16 gives 1.5.
    s.fontScale = c.charSize > 0 ? static_cast<float>(c.fontSize) / static_cast<float>(c.charSize) : 1.0f;
    // Called once all the settings above are in place, so that it works from this input's values.
    RIRIText::Update();

    ScriptString* text = ScriptRuntime::StringNewUTF16(c.text.data(), static_cast<int32_t>(c.text.size()));
    RIRIText::CalculatePrintedSize(text);
    RIRIText::GetEndOfLineThatFits(text);
    // Both calls share this variable, so everything from Print on works with what the second call,
    // with false, leaves in it.
    ScriptString* wrapped = nullptr;
    RIRIText::WrapText(text, wrapped, true);
    RIRIText::WrapText(text, wrapped, false);
    RIRIText::StripSymbols(text);

    auto* verts = ScriptNew<BetterList<RevazErevav::Vector3>>();
    auto* uvs = ScriptNew<BetterList<RevazErevav::Vector2>>();
    auto* cols = ScriptNew<BetterList<RevazErevav::Color32>>();
    RIRIText::Print(wrapped, verts, uvs, cols);
    // Each vertex needs one texture coordinate and one colour, and vertices come in fours: three
    // quads mean 12 entries in every list. The trap turns a mismatch into a crash the fuzzer
    // records.
    if (verts->size != uvs->size || verts->size != cols->size || verts->size % 4 != 0)
        __builtin_trap();

    auto* points = ScriptNew<BetterList<RevazErevav::Vector3>>();
    auto* indices = ScriptNew<BetterList<int32_t>>();
    RIRIText::PrintApproximateCharacterPositions(wrapped, points, indices);
    RIRIText::GetApproximateCharacterIndex(points, indices, RevazErevav::Vector2(10.0f, -10.0f));
    // The lists are reused, so the approximate positions are cleared before the exact ones are
    // added and queried.
    points->Clear();
    indices->Clear();
    RIRIText::PrintExactCharacterPositions(wrapped, points, indices);
    RIRIText::GetExactCharacterIndex(points, indices, RevazErevav::Vector2(10.0f, -10.0f));
    auto* caret = ScriptNew<BetterList<RevazErevav::Vector3>>();
    auto* highlight = ScriptNew<BetterList<RevazErevav::Vector3>>();
    // The selection goes in as decoded: the start may lie after the end, and both may lie beyond
    // the text.
    RIRIText::PrintCaretAndSelection(wrapped, c.selectionStart, c.selectionEnd, caret, highlight);

    s.bitmapFont = nullptr;
}

// Covers the 95 codes from space to '~', in order, so entry i is code 32 + i. Glyphs sit in
// 16-pixel cells, 16 to a row: 'A' (65) lands at x 16, y 64, inside the default 256 by 256
// texture.
Case PlainFont(const char16_t* text)
{
    Case c;
    for (char16_t ch = u' '; ch < 0x7F; ++ch)
        c.glyphs.push_back(Glyph{ch, static_cast<int16_t>((ch % 16) * 16), static_cast<int16_t>((ch / 16) * 16), 10, 12,
                                 0, 2, 10, 0, {}});
    c.text = text;
    return c;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    using namespace BitmapFontFuzz;
    Case plain = PlainFont(u"Hello world, [ff0000]red[-] and [b]bold[/b]\nsecond line");
    plain.flags = 1;
    // At scale 1 and an advance of 10, six glyphs (60) fit and a seventh does not, which makes the
    // wrapping work.
    plain.regionWidth = 65;
    seeds.Add("plain.bin", Encode(plain));

    Case styled = PlainFont(u"[u]under[/u] [s]strike[/s] [i]it[/i] [sub]2[/sub] [80]faded [url=x]link[/url]");
    styled.flags = 1 | 2 | (4 << 3); // justified
    styled.regionWidth = 120;
    styled.maxLines = 2;
    styled.spacingX = -2;
    // Entry 33 is 'A' (65 - 32), kerned after 'A' and after 'V'; entry 40 below is 'H'.
    styled.glyphs[33].kerning = {{'A', -3}, {'V', 2}};
    styled.glyphs[40].channel = 4;
    styled.selectionStart = 3;
    styled.selectionEnd = 12;
    seeds.Add("styled.bin", Encode(styled));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input runs too, as a font without glyphs, zero sizes, scale 1 and an empty text.
    BitmapFontFuzz::Run(BitmapFontFuzz::Decode(data, size));
    return 0;
}
