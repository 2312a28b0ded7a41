/*
 * Stores a font's glyphs and finds them by character code. The saved list is the lasting data;
 * beside it two parallel arrays, ascending codes and their glyphs, serve a binary search. GetGlyph
 * fills these arrays from the list when they hold nothing, and adds a newly made glyph to both.
 * Clear empties both together, while Trim changes the shared glyphs in place and leaves the lookup
 * valid. Each glyph keeps its own kerning pairs in one flat list.
 */
#include "Kits/InterfaceToolkit/Internal/BMFont.h"

#include <algorithm>

#include "ScriptEngine/Attributes.h"

using System::Collections::Generic::List;

// Only whole pairs count: a stored list cut after a previous character holds no amount for it.
int32_t BMGlyph::GetKerning(int32_t previousChar)
{
    if (kerning == nullptr || previousChar == 0)
        return 0;
    // Steps by two, so only previous characters are compared: in {65, -2, 86, 1}, asking for 86
    // matches at i = 2 and returns 1.
    for (int32_t i = 0; i + 1 < kerning->Count(); i += 2)
    {
        if ((*kerning)[i] == previousChar)
            return (*kerning)[i + 1];
    }
    return 0;
}

void BMGlyph::SetKerning(int32_t previousChar, int32_t amount)
{
    if (kerning == nullptr)
        kerning = ScriptNew<List<int32_t>>();
    for (int32_t i = 0; i + 1 < kerning->Count(); i += 2)
    {
        if ((*kerning)[i] == previousChar)
        {
            (*kerning)[i + 1] = amount;
            return;
        }
    }
    // The stray character of a cut list is dropped, so the new pair starts on a pair boundary.
    if ((kerning->Count() & 1) != 0)
    {
        // {65, -2, 86} becomes {65, -2}; appended straight after the 86, a new previous character
        // would be read as its amount.
        List<int32_t>* pairs = ScriptNew<List<int32_t>>();
        for (int32_t i = 0; i + 1 < kerning->Count(); ++i)
            pairs->Add((*kerning)[i]);
        kerning = pairs;
    }
    kerning->Add(previousChar);
    kerning->Add(amount);
}

void BMGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    // The far edges are taken before x, y and the sizes change, as the later cuts need the
    // original ones. With x 10, width 20 and bounds 15 to 25, right is 30; the left cut gives x
    // 15, width 15 and 5 more offsetX, then the right cut takes 5, leaving width 10.
    const int32_t right = x + width;
    const int32_t bottom = y + height;
    if (x < xMin)
    {
        const int32_t d = xMin - x;
        x += d;
        offsetX += d;
        width -= d;
    }
    if (y < yMin)
    {
        const int32_t d = yMin - y;
        y += d;
        offsetY += d;
        height -= d;
    }
    if (right > xMax)
        width -= right - xMax;
    if (bottom > yMax)
        height -= bottom - yMax;
}

// The list exists from the start but is empty, so get_isValid stays false until a glyph is added.
BMFont::BMFont()
    : mSize(16), mBase(0), mWidth(0), mHeight(0), mSpriteName(nullptr), mSaved(ScriptNew<List<BMGlyph*>>()),
      mDictCodes(nullptr), mDictGlyphs(nullptr), mDictCount(0)
{
}

// A code already present takes the later glyph, as a map's assignment does.
void BMFont::AddToDict(BMGlyph* glyph)
{
    // Before the first growth there is no array; the search then runs over an empty range and
    // gives position 0.
    int32_t* codes = mDictCodes != nullptr ? &(*mDictCodes)[0] : nullptr;
    const int32_t at = static_cast<int32_t>(std::lower_bound(codes, codes + mDictCount, glyph->index) - codes);
    if (at < mDictCount && (*mDictCodes)[at] == glyph->index)
    {
        (*mDictGlyphs)[at] = glyph;
        return;
    }
    if (mDictCodes == nullptr || mDictCount == mDictCodes->GetLength())
    {
        // The first growth gives 32 slots and later ones double that: 64, 128. Slots from
        // mDictCount on are spare and stay out of the search.
        const int32_t capacity = mDictCount < 16 ? 32 : mDictCount * 2;
        ScriptArrayOf<int32_t>* grownCodes = ScriptNewArray<int32_t>(capacity);
        ScriptArrayOf<BMGlyph*>* grownGlyphs = ScriptNewArray<BMGlyph*>(capacity);
        for (int32_t i = 0; i < mDictCount; ++i)
        {
            (*grownCodes)[i] = (*mDictCodes)[i];
            (*grownGlyphs)[i] = (*mDictGlyphs)[i];
        }
        mDictCodes = grownCodes;
        mDictGlyphs = grownGlyphs;
    }
    // Shifts from the end, so no entry is overwritten before it has moved: adding 67 to {65, 70}
    // moves 70 to slot 2 and frees slot 1. Both arrays move together, since a glyph is found by
    // its code's position.
    for (int32_t i = mDictCount; i > at; --i)
    {
        (*mDictCodes)[i] = (*mDictCodes)[i - 1];
        (*mDictGlyphs)[i] = (*mDictGlyphs)[i - 1];
    }
    (*mDictCodes)[at] = glyph->index;
    (*mDictGlyphs)[at] = glyph;
    ++mDictCount;
}

BMGlyph* BMFont::GetGlyph(int32_t index, bool createIfMissing)
{
    if (mSaved == nullptr)
        mSaved = ScriptNew<List<BMGlyph*>>();
    // Also runs after loading, as the arrays are not serialized. Glyphs put straight into the list
    // once this has filled the arrays are not found, so add them through GetGlyph.
    if (mDictCount == 0)
    {
        for (int32_t i = 0; i < mSaved->Count(); ++i)
        {
            BMGlyph* glyph = (*mSaved)[i];
            if (glyph != nullptr)
                AddToDict(glyph);
        }
    }
    if (mDictCount > 0)
    {
        const int32_t* codes = &(*mDictCodes)[0];
        const int32_t* found = std::lower_bound(codes, codes + mDictCount, index);
        if (found != codes + mDictCount && *found == index)
            return (*mDictGlyphs)[static_cast<int32_t>(found - codes)];
    }
    if (!createIfMissing)
        return nullptr;
    BMGlyph* glyph = ScriptNew<BMGlyph>();
    glyph->index = index;
    mSaved->Add(glyph);
    AddToDict(glyph);
    return glyph;
}

void BMFont::Clear()
{
    // Left filled, the lookup would go on returning glyphs that are no longer in the list.
    mDictCodes = nullptr;
    mDictGlyphs = nullptr;
    mDictCount = 0;
    mSaved->Clear();
}

void BMFont::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    if (!get_isValid())
        return;
    for (int32_t i = 0; i < mSaved->Count(); ++i)
    {
        BMGlyph* glyph = (*mSaved)[i];
        if (glyph != nullptr)
            glyph->Trim(xMin, yMin, xMax, yMax);
    }
}

SCRIPT_MEMBERS(BMGlyph)
{
    builder.Serializable();
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(offsetX);
    SCRIPT_FIELD(offsetY);
    SCRIPT_FIELD(advance);
    SCRIPT_FIELD(channel);
    SCRIPT_FIELD(kerning);
    SCRIPT_METHOD(GetKerning);
    SCRIPT_METHOD(SetKerning);
    SCRIPT_METHOD(Trim);
}

SCRIPT_MEMBERS(BMFont)
{
    builder.Serializable();
    SCRIPT_FIELD(mSize).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mBase).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mWidth).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mHeight).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mSpriteName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mSaved).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(mDictCodes).Private().NotSerialized();
    SCRIPT_FIELD(mDictGlyphs).Private().NotSerialized();
    SCRIPT_FIELD(mDictCount).Private().NotSerialized();
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_charSize);
    SCRIPT_METHOD(set_charSize);
    SCRIPT_METHOD(get_baseOffset);
    SCRIPT_METHOD(set_baseOffset);
    SCRIPT_METHOD(get_texWidth);
    SCRIPT_METHOD(set_texWidth);
    SCRIPT_METHOD(get_texHeight);
    SCRIPT_METHOD(set_texHeight);
    SCRIPT_METHOD(get_glyphCount);
    SCRIPT_METHOD(get_spriteName);
    SCRIPT_METHOD(set_spriteName);
    SCRIPT_METHOD(get_glyphs);
    // The two overloads share one name, so a cast has to pick the one meant.
    builder.Method<static_cast<BMGlyph* (BMFont::*)(int32_t, bool)>(&BMFont::GetGlyph)>("GetGlyph");
    builder.Method<static_cast<BMGlyph* (BMFont::*)(int32_t)>(&BMFont::GetGlyph)>("GetGlyph");
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Trim);
}
