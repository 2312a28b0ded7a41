/*
 * Turns the caller's font settings into pixel-level values, looks up glyph metrics with them, and
 * recognises or removes inline markup. Update has to run after font, size, scale or density
 * change, because the dynamic-font lookups ask for characters at its finalSize and GetGlyph places
 * them against its baseline. Where both fonts are set, the glyph lookups use the bitmap font and
 * leave the dynamic one alone. Colour codes are checked by a round trip: parsed to a colour,
 * encoded back to digits and compared with the text. The last part registers fields and methods
 * with the script runtime by name.
 */
#include "Kits/InterfaceToolkit/Internal/RIRIText.h"

#include <cstdio>
#include <string>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "ScriptEngine/Mathf.h"

using RevazErevav::CharacterInfo;
using RevazErevav::Font;
using RevazErevav::Mathf;
using RevazErevav::Object;

namespace
{
// Prints upper-case hex, padded with zeros on the left: 0xFF with 6 digits gives "0000FF". The
// width is a minimum, so callers pass values that already fit in the digits they ask for.
ScriptString* HexDigits(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%0*X", digits, value);
    return ScriptRuntime::StringNewUTF8(text);
}

// The first digit is the high half of the byte: "8F" gives (8 << 4) | 15 = 143. Reads two
// characters without a length check, so the caller has to have made sure both exist.
int32_t HexPair(const char16_t* chars, int32_t at)
{
    return (RIRIMath::HexToDecimal(chars[at]) << 4) | RIRIMath::HexToDecimal(chars[at + 1]);
}

// The digits at text[from..from+count) read back exactly from the encoded colour, letters in
// either case; anything else was no colour code.
bool SameDigits(ScriptString* encoded, const char16_t* chars, int32_t from, int32_t count)
{
    const char16_t* digits = encoded->GetChars();
    for (int32_t k = 0; k < count; ++k)
    {
        char16_t ch = chars[from + k];
        // HexDigits prints capitals, so a lower-case letter in the text is raised before
        // comparing; "ff8000" and "FF8000" both pass.
        if (ch >= u'a' && ch <= u'z')
            ch = static_cast<char16_t>(ch - (u'a' - u'A'));
        if (digits[k] != ch)
            return false;
    }
    return true;
}

// The digits a parse reads must lie inside the text: an absent text or a read past either end
// raises as the text's own indexer would, instead of reading what lies beyond it.
const char16_t* DigitsAt(ScriptString* text, int32_t from, int32_t count)
{
    if (text == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Subtracting count from the length, rather than adding it to from, cannot overflow for a
    // large from. A text shorter than count makes the right side negative, so every from raises:
    // length 5 with count 6 gives -1.
    if (from < 0 || from > text->GetLength() - count)
        ScriptRuntime::RaiseIndexOutOfRange();
    return text->GetChars();
}

// Compares up to the tag's terminator and knows nothing of the text's length; callers first check
// that enough characters follow at.
bool MatchesTag(const char16_t* chars, int32_t at, const char16_t* tag)
{
    for (int32_t k = 0; tag[k] != 0; ++k)
    {
        if (chars[at + k] != tag[k])
            return false;
    }
    return true;
}
}

void RIRIText::Update(bool request)
{
    RIRITextSettings& s = settings;
    // Characters are requested at the size divided by density, and the glyph lookups multiply
    // density back in. Size 16 at density 0.5 is requested at 32, and its metrics are then scaled
    // by 0.5 again.
    s.finalSize = Mathf::RoundToInt(static_cast<float>(s.fontSize) / s.vaderDensity);
    s.finalSpacingX = s.spacingX * s.fontScale;
    s.finalLineHeight = (static_cast<float>(s.fontSize) + s.spacingY) * s.fontScale;
    // The font test comes first because the next operand dereferences the font. Symbols also need
    // markup switched on and a style other than None.
    s.useSymbols = Object::op_Implicit(s.bitmapFont.Get()) && s.bitmapFont->get_hasSymbols() && s.encoding &&
                   s.symbolStyle != SymbolStyle::None;
    Font* font = s.dynamicFont.Get();
    // Without a dynamic font, or with request false, baseline keeps the value of an earlier call;
    // the sizes and useSymbols above are refreshed either way.
    if (!Object::op_Implicit(font) || !request)
        return;
    // The request has to come before ReadCharacter, with the same size and style, as a dynamic
    // font only has data for characters it was asked to render.
    font->RequestCharactersInTexture(ScriptRuntime::StringNewUTF8(")_-"), s.finalSize, s.fontStyle);
    // The bracket is the preferred measure of height; if it is missing or has no height, "A"
    // stands in, and if that fails too the baseline falls back to 0.
    if (!ReadCharacter(u')', mTempChar) || mTempChar.vert.get_height() == 0.0f)
    {
        font->RequestCharactersInTexture(ScriptRuntime::StringNewUTF8("A"), s.finalSize, s.fontStyle);
        if (!ReadCharacter(u'A', mTempChar))
        {
            s.baseline = 0.0f;
            return;
        }
    }
    const float yMax = mTempChar.vert.get_yMax();
    const float yMin = mTempChar.vert.get_yMin();
    // Centres the measured character in a line of finalSize. With finalSize 16, yMax 12 and yMin
    // -2 this is 12 + (16 - 12 - 2) * 0.5 = 13; GetGlyph subtracts it, so that character spans -1
    // to -15, with its middle at -8.
    s.baseline = Mathf::Round(yMax + (static_cast<float>(s.finalSize) - yMax + yMin) * 0.5f);
}

// Dereferences the dynamic font unchecked, so callers test it first. False means the font has no
// data for ch at the current finalSize and style.
bool RIRIText::ReadCharacter(char16_t ch, CharacterInfo& info)
{
    return settings.dynamicFont->GetCharacterInfo(ch, info, settings.finalSize, settings.fontStyle);
}

// Call after Update, since the request uses finalSize, and before reading glyphs of this text from
// a dynamic font. With no dynamic font it does nothing.
void RIRIText::Prepare(ScriptString* text)
{
    if (Object::op_Implicit(settings.dynamicFont.Get()))
        settings.dynamicFont->RequestCharactersInTexture(text, settings.finalSize, settings.fontStyle);
}

// Does not look at useSymbols; a caller that honours the markup switches has to test that itself.
BMSymbol* RIRIText::GetSymbol(ScriptString* text, int32_t index, int32_t textLength)
{
    if (!Object::op_Implicit(settings.bitmapFont.Get()))
        return nullptr;
    return settings.bitmapFont->MatchSymbol(text, index, textLength);
}

float RIRIText::GetGlyphWidth(int32_t ch, int32_t prev)
{
    RIRITextSettings& s = settings;
    if (Object::op_Implicit(s.bitmapFont.Get()))
    {
        // The thin space U+2009 borrows the ordinary space's glyph at half its advance, rounded
        // down: 7 >> 1 = 3.
        const bool thin = ch == 0x2009;
        BMFont* font = s.bitmapFont->get_bmFont();
        BMGlyph* bmg = font != nullptr ? font->GetGlyph(thin ? 0x20 : ch) : nullptr;
        if (bmg == nullptr)
            return 0.0f;
        const int32_t advance = thin ? bmg->advance >> 1 : bmg->advance;
        // A prev of 0 means there is no preceding character, so no kerning is added.
        if (prev != 0)
            return s.fontScale * static_cast<float>(advance + bmg->GetKerning(prev));
        return s.fontScale * static_cast<float>(advance);
    }
    if (Object::op_Implicit(s.dynamicFont.Get()))
    {
        // The width was measured at finalSize, so density is multiplied back in along with
        // fontScale. Here prev plays no part; only bitmap fonts kern.
        if (ReadCharacter(static_cast<char16_t>(ch), mTempChar))
            return mTempChar.width * s.fontScale * s.vaderDensity;
    }
    return 0.0f;
}

RIRIText::GlyphInfo* RIRIText::GetGlyph(int32_t ch, int32_t prev)
{
    RIRITextSettings& s = settings;
    // Created on first use and refilled by later calls, so a caller that needs two glyphs at once
    // has to copy the first one's values.
    if (glyph == nullptr)
        glyph = ScriptNew<GlyphInfo>();
    if (Object::op_Implicit(s.bitmapFont.Get()))
    {
        const bool thin = ch == 0x2009;
        BMFont* font = s.bitmapFont->get_bmFont();
        BMGlyph* bmg = font != nullptr ? font->GetGlyph(thin ? 0x20 : ch) : nullptr;
        if (bmg == nullptr)
            return nullptr;
        const int32_t kern = prev != 0 ? bmg->GetKerning(prev) : 0;
        // Kerning moves the quad here and is added to the advance below, so the following glyphs
        // shift by the same amount.
        glyph->v0.x = static_cast<float>(bmg->offsetX + kern);
        // Offsets count downwards in the font but y grows upwards here, hence the minus. An
        // offsetY of 3 and a height of 10 give v1.y = -3 and v0.y = -13.
        glyph->v1.y = static_cast<float>(-bmg->offsetY);
        glyph->v1.x = glyph->v0.x + static_cast<float>(bmg->width);
        glyph->v0.y = glyph->v1.y - static_cast<float>(bmg->height);
        // The texture's y runs down, so the lower edge is y + height; it goes into u0 to match v0,
        // the quad's lower corner.
        glyph->u0 = Vector2(static_cast<float>(bmg->x), static_cast<float>(bmg->y + bmg->height));
        glyph->u1 = Vector2(static_cast<float>(bmg->x + bmg->width), static_cast<float>(bmg->y));
        const int32_t advance = thin ? bmg->advance >> 1 : bmg->advance;
        glyph->advance = static_cast<float>(kern + advance);
        glyph->channel = bmg->channel;
        glyph->rotatedUVs = false;
        // Scales positions and advance only; u0 and u1 point into the texture and must stay as
        // they are.
        if (s.fontScale != 1.0f)
        {
            glyph->v0 = glyph->v0 * s.fontScale;
            glyph->v1 = glyph->v1 * s.fontScale;
            glyph->advance *= s.fontScale;
        }
        return glyph;
    }
    if (Object::op_Implicit(s.dynamicFont.Get()))
    {
        if (!ReadCharacter(static_cast<char16_t>(ch), mTempChar))
            return nullptr;
        const RevazErevav::Rect& vert = mTempChar.vert;
        const RevazErevav::Rect& uv = mTempChar.uv;
        glyph->v0.x = vert.get_xMin();
        glyph->v1.x = glyph->v0.x + vert.get_width();
        glyph->v0.y = vert.get_yMax() - s.baseline;
        glyph->v1.y = glyph->v0.y - vert.get_height();
        glyph->u0 = Vector2(uv.get_xMin(), uv.get_yMin());
        glyph->u1 = Vector2(uv.get_xMax(), uv.get_yMax());
        glyph->advance = mTempChar.width;
        glyph->channel = 0;
        glyph->rotatedUVs = mTempChar.flipped;
        // Rounding comes before scaling, so corners land on whole units of the rendered size, not
        // of the final layout: with a factor of 0.5 a corner rounded to 7 ends at 3.5. The advance
        // is not rounded.
        glyph->v0 = Vector2(Mathf::Round(glyph->v0.x), Mathf::Round(glyph->v0.y));
        glyph->v1 = Vector2(Mathf::Round(glyph->v1.x), Mathf::Round(glyph->v1.y));
        const float f = s.fontScale * s.vaderDensity;
        if (f != 1.0f)
        {
            glyph->v0 = glyph->v0 * f;
            glyph->v1 = glyph->v1 * f;
            glyph->advance *= f;
        }
        return glyph;
    }
    return nullptr;
}

// index is the position just before the two digits, such as the opening bracket: "[80]" at 0 reads
// "80" and gives 128 / 255, about 0.502. The brackets themselves are not checked.
float RIRIText::ParseAlpha(ScriptString* text, int32_t index)
{
    const int32_t value = HexPair(DigitsAt(text, index + 1, 2), index + 1);
    return Mathf::Clamp01(static_cast<float>(value) / 255.0f);
}

// offset is the first digit itself, unlike in ParseAlpha. "FF8000" gives red 1, green about 0.502,
// blue 0, and alpha is set to 1. Digits are not validated here; ParseSymbol does that with
// SameDigits.
RIRIText::Color RIRIText::ParseColor24(ScriptString* text, int32_t offset)
{
    const char16_t* chars = DigitsAt(text, offset, 6);
    constexpr float inv = 0.003921569f;
    return Color(static_cast<float>(HexPair(chars, offset)) * inv, static_cast<float>(HexPair(chars, offset + 2)) * inv,
                 static_cast<float>(HexPair(chars, offset + 4)) * inv, 1.0f);
}

RIRIText::Color RIRIText::ParseColor32(ScriptString* text, int32_t offset)
{
    const char16_t* chars = DigitsAt(text, offset, 8);
    constexpr float inv = 0.003921569f;
    return Color(static_cast<float>(HexPair(chars, offset)) * inv, static_cast<float>(HexPair(chars, offset + 2)) * inv,
                 static_cast<float>(HexPair(chars, offset + 4)) * inv,
                 static_cast<float>(HexPair(chars, offset + 6)) * inv);
}

ScriptString* RIRIText::EncodeColor24(Color c)
{
    // Alpha is the lowest byte, and the shift drops it: 0xFF800040 becomes 0xFF8000. The cast to
    // unsigned has to come first, or a red of 0x80 and above would make the number negative and
    // the shift would fill in extra high bits.
    return HexDigits(static_cast<uint32_t>(RIRIMath::ColorToInt(c)) >> 8, 6);
}

ScriptString* RIRIText::EncodeColor32(Color c)
{
    return HexDigits(static_cast<uint32_t>(RIRIMath::ColorToInt(c)), 8);
}

ScriptString* RIRIText::EncodeAlpha(float a)
{
    // Clamping keeps the result at two digits: 0.2 gives 51 and "33", while 1.5 is held at 255 and
    // gives "FF".
    return HexDigits(static_cast<uint32_t>(Mathf::Clamp(Mathf::RoundToInt(a * 255.0f), 0, 255)), 2);
}

bool RIRIText::IsHex(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

bool RIRIText::ParseSymbol(ScriptString* text, int32_t& index)
{
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    // With no colour list, colour codes are recognised but pushed nowhere. An alpha code still
    // writes the shared mAlpha.
    return ParseSymbol(text, index, nullptr, false, sub, bold, italic, underline, strike, ignoreColor);
}

// Tries tag forms from shortest to longest by looking for the closing bracket at a fixed distance.
// Each length check guards the reads after it, so the order of the blocks matters. index moves
// only when a tag is accepted.
bool RIRIText::ParseSymbol(ScriptString* text, int32_t& index, BetterList<Color>* colors, bool premultiply,
                           int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor)
{
    if (text == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Before the text's start there is no character to read.
    if (index < 0)
        ScriptRuntime::RaiseIndexOutOfRange();
    const int32_t length = text->GetLength();
    const int32_t i = index;
    const char16_t* chars = text->GetChars();
    if (i + 3 > length || chars[i] != u'[')
        return false;
    if (chars[i + 2] == u']')
    {
        if (chars[i + 1] == u'-')
        {
            // The first entry stays, so the text always has a base colour to return to. A surplus
            // "[-]" is still consumed as a tag.
            if (colors != nullptr && colors->size > 1)
                colors->RemoveAt(colors->size - 1);
            index += 3;
            return true;
        }
        bool* flag = nullptr;
        switch (chars[i + 1])
        {
        case u'b': flag = &bold; break;
        case u'i': flag = &italic; break;
        case u'u': flag = &underline; break;
        case u's': flag = &strike; break;
        case u'c': flag = &ignoreColor; break;
        default: break;
        }
        // An unknown letter does not return yet; the longer forms below still get their chance.
        if (flag != nullptr)
        {
            *flag = true;
            index += 3;
            return true;
        }
    }
    if (i + 4 > length)
        return false;
    if (chars[i + 3] == u']')
    {
        if (chars[i + 1] == u'/')
        {
            bool* flag = nullptr;
            switch (chars[i + 2])
            {
            case u'b': flag = &bold; break;
            case u'i': flag = &italic; break;
            case u'u': flag = &underline; break;
            case u's': flag = &strike; break;
            case u'c': flag = &ignoreColor; break;
            default: break;
            }
            if (flag != nullptr)
            {
                *flag = false;
                index += 4;
                return true;
            }
        }
        // Two hex digits are an alpha code. It is kept in mAlpha, apart from the colour stack, so
        // "[-]" does not undo it.
        if (IsHex(chars[i + 1]) && IsHex(chars[i + 2]))
        {
            mAlpha = static_cast<float>(HexPair(chars, i + 1)) / 255.0f;
            index += 4;
            return true;
        }
    }
    if (i + 5 > length)
        return false;
    if (chars[i + 4] == u']')
    {
        if (MatchesTag(chars, i, u"[sub]"))
        {
            sub = 1;
            index += 5;
            return true;
        }
        if (MatchesTag(chars, i, u"[sup]"))
        {
            sub = 2;
            index += 5;
            return true;
        }
    }
    if (i + 6 > length)
        return false;
    if (chars[i + 5] == u']')
    {
        // Either closing tag resets sub to 0, whichever of the two was opened.
        if (MatchesTag(chars, i, u"[/sub]") || MatchesTag(chars, i, u"[/sup]"))
        {
            sub = 0;
            index += 6;
            return true;
        }
        if (MatchesTag(chars, i, u"[/url]"))
        {
            index += 6;
            return true;
        }
    }
    // The earlier check for six characters makes these four readable. The address may have any
    // length, so its end is searched for; with no closing bracket the rest of the text counts as
    // part of the tag.
    if (MatchesTag(chars, i + 1, u"url="))
    {
        int32_t close = i + 4;
        while (close < length && chars[close] != u']')
            ++close;
        index = close < length ? close + 1 : length;
        return true;
    }
    if (i + 8 > length)
        return false;
    if (chars[i + 7] == u']')
    {
        Color c = ParseColor24(text, i + 1);
        // The encoded form holds only hex digits, so a character such as "G" can never match and
        // the bracketed text stays ordinary text.
        if (!SameDigits(EncodeColor24(c), chars, i + 1, 6))
            return false;
        if (colors != nullptr)
        {
            // Six digits carry no alpha, so the new colour takes that of the current top of the
            // stack, or 1 if the stack is empty.
            const float a = colors->size > 0 ? (*colors->buffer)[colors->size - 1].a : 1.0f;
            c.a = a;
            // Lerp from the all-zero colour scales every channel by a: a red of 1 at a = 0.5
            // becomes 0.5.
            if (premultiply && a != 1.0f)
                c = Color::Lerp(mInvisible, c, a);
            colors->Add(c);
        }
        index += 8;
        return true;
    }
    if (i + 10 > length || chars[i + 9] != u']')
        return false;
    Color c = ParseColor32(text, i + 1);
    if (!SameDigits(EncodeColor32(c), chars, i + 1, 8))
        return false;
    if (colors != nullptr)
    {
        // Eight digits bring their own alpha, which replaces the inherited one and is passed on to
        // six-digit codes that follow.
        if (premultiply && c.a != 1.0f)
            c = Color::Lerp(mInvisible, c, c.a);
        colors->Add(c);
    }
    index += 10;
    return true;
}

ScriptString* RIRIText::StripSymbols(ScriptString* text)
{
    if (text == nullptr)
        return nullptr;
    std::u16string kept(text->GetChars(), static_cast<std::size_t>(text->GetLength()));
    bool changed = false;
    for (int32_t i = 0; i < static_cast<int32_t>(kept.size());)
    {
        if (kept[static_cast<std::size_t>(i)] == u'[')
        {
            // ParseSymbol takes a script string, so once something was erased a fresh one is built
            // from kept; until then the original serves and nothing is allocated.
            ScriptString* rest = changed ? ScriptRuntime::StringNewUTF16(kept.data(), static_cast<int32_t>(kept.size()))
                                         : text;
            int32_t end = i;
            if (ParseSymbol(rest, end))
            {
                kept.erase(static_cast<std::size_t>(i), static_cast<std::size_t>(end - i));
                changed = true;
                // i stays put because the next character has moved into its place, which handles
                // adjacent tags. Text before i is not looked at again, so "[[b]b]" comes out as
                // "[b]".
                continue;
            }
        }
        ++i;
    }
    // A text without tags is returned as the same object, not as a copy.
    return changed ? ScriptRuntime::StringNewUTF16(kept.data(), static_cast<int32_t>(kept.size())) : text;
}

RevazErevav::Color RIRITools::ParseColor(ScriptString* text, int32_t offset)
{
    return RIRIText::ParseColor24(text, offset);
}

ScriptString* RIRITools::StripSymbols(ScriptString* text)
{
    return RIRIText::StripSymbols(text);
}

BetterList<RIRIText::Color>* RIRIText::Colors()
{
    if (mColors == nullptr)
        mColors = ScriptNew<BetterList<Color>>();
    return mColors;
}

void RIRIText::ClearColors()
{
    // Going through Colors() makes this work before the list was ever used; the list is emptied,
    // not replaced.
    Colors()->Clear();
}

SCRIPT_MEMBERS(RIRITextGlyphInfo)
{
    SCRIPT_FIELD(v0);
    SCRIPT_FIELD(v1);
    SCRIPT_FIELD(u0);
    SCRIPT_FIELD(u1);
    SCRIPT_FIELD(advance);
    SCRIPT_FIELD(channel);
    SCRIPT_FIELD(rotatedUVs);
}

SCRIPT_MEMBERS(RIRIText)
{
    // The settings sit in a record rather than in RIRIText itself, so each is registered with an
    // explicit name and address. The names are what scripts look up and have to stay as they are.
    RIRITextSettings& s = RIRIText::settings;
    builder.StaticField("bitmapFont", &s.bitmapFont);
    builder.StaticField("dynamicFont", &s.dynamicFont);
    SCRIPT_STATIC_FIELD(glyph);
    builder.StaticField("fontSize", &s.fontSize);
    builder.StaticField("fontScale", &s.fontScale);
    builder.StaticField("vaderDensity", &s.vaderDensity);
    builder.StaticField("fontStyle", &s.fontStyle);
    builder.StaticField("alignment", &s.alignment);
    builder.StaticField("tint", &s.tint);
    builder.StaticField("rectWidth", &s.rectWidth);
    builder.StaticField("rectHeight", &s.rectHeight);
    builder.StaticField("regionWidth", &s.regionWidth);
    builder.StaticField("regionHeight", &s.regionHeight);
    builder.StaticField("maxLines", &s.maxLines);
    builder.StaticField("gradient", &s.gradient);
    builder.StaticField("gradientBottom", &s.gradientBottom);
    builder.StaticField("gradientTop", &s.gradientTop);
    builder.StaticField("encoding", &s.encoding);
    builder.StaticField("spacingX", &s.spacingX);
    builder.StaticField("spacingY", &s.spacingY);
    builder.StaticField("premultiply", &s.premultiply);
    builder.StaticField("symbolStyle", &s.symbolStyle);
    builder.StaticField("finalSize", &s.finalSize);
    builder.StaticField("finalSpacingX", &s.finalSpacingX);
    builder.StaticField("finalLineHeight", &s.finalLineHeight);
    builder.StaticField("baseline", &s.baseline);
    builder.StaticField("useSymbols", &s.useSymbols);
    // Update is overloaded, so the cast picks which version is meant; both go under one name and
    // differ by their parameters.
    builder.Method<static_cast<void (*)()>(&RIRIText::Update)>("Update");
    builder.Method<static_cast<void (*)(bool)>(&RIRIText::Update)>("Update");
    SCRIPT_METHOD(Prepare);
    SCRIPT_METHOD(GetSymbol);
    SCRIPT_METHOD(GetGlyphWidth);
    SCRIPT_METHOD(GetGlyph);
    SCRIPT_METHOD(ParseAlpha);
    SCRIPT_METHOD(ParseColor);
    SCRIPT_METHOD(ParseColor24);
    SCRIPT_METHOD(ParseColor32);
    SCRIPT_METHOD(EncodeColor);
    SCRIPT_METHOD(EncodeColor24);
    SCRIPT_METHOD(EncodeColor32);
    SCRIPT_METHOD(EncodeAlpha);
    SCRIPT_METHOD(IsHex);
    SCRIPT_METHOD(StripSymbols);
    SCRIPT_METHOD(CalculatePrintedSize);
    SCRIPT_METHOD(CalculateOffsetToFit);
    SCRIPT_METHOD(GetEndOfLineThatFits);
    SCRIPT_METHOD(Print);
    SCRIPT_METHOD(Align);
    SCRIPT_METHOD(PrintApproximateCharacterPositions);
    SCRIPT_METHOD(PrintExactCharacterPositions);
    SCRIPT_METHOD(GetExactCharacterIndex);
    SCRIPT_METHOD(GetApproximateCharacterIndex);
    SCRIPT_METHOD(PrintCaretAndSelection);
}
