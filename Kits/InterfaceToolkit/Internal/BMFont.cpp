#include "Kits/InterfaceToolkit/Internal/BMFont.h"

using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

int32_t BMGlyph::GetKerning(int32_t previousChar)
{
    if (kerning == nullptr || previousChar == 0)
        return 0;
    for (int32_t i = 0; i < kerning->Count(); i += 2)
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
    for (int32_t i = 0; i < kerning->Count(); i += 2)
    {
        if ((*kerning)[i] == previousChar)
        {
            (*kerning)[i + 1] = amount;
            return;
        }
    }
    kerning->Add(previousChar);
    kerning->Add(amount);
}

void BMGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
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

BMFont::BMFont()
    : mSize(16), mBase(0), mWidth(0), mHeight(0), mSpriteName(nullptr), mSaved(ScriptNew<List<BMGlyph*>>()),
      mDict(ScriptNew<Dictionary<int32_t, BMGlyph*>>())
{
}

BMGlyph* BMFont::GetGlyph(int32_t index, bool createIfMissing)
{
    if (mDict == nullptr)
        mDict = ScriptNew<Dictionary<int32_t, BMGlyph*>>();
    if (mSaved == nullptr)
        mSaved = ScriptNew<List<BMGlyph*>>();
    if (mDict->get_Count() == 0)
    {
        for (int32_t i = 0; i < mSaved->Count(); ++i)
        {
            BMGlyph* glyph = (*mSaved)[i];
            if (glyph != nullptr)
                mDict->set_Item(glyph->index, glyph);
        }
    }
    BMGlyph* found = nullptr;
    if (mDict->TryGetValue(index, &found))
        return found;
    if (!createIfMissing)
        return nullptr;
    BMGlyph* glyph = ScriptNew<BMGlyph>();
    glyph->index = index;
    mSaved->Add(glyph);
    mDict->Add(index, glyph);
    return glyph;
}

void BMFont::Clear()
{
    mDict = ScriptNew<Dictionary<int32_t, BMGlyph*>>();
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
    SCRIPT_FIELD(mSize).Private();
    SCRIPT_FIELD(mBase).Private();
    SCRIPT_FIELD(mWidth).Private();
    SCRIPT_FIELD(mHeight).Private();
    SCRIPT_FIELD(mSpriteName).Private();
    SCRIPT_FIELD(mSaved).Private();
    SCRIPT_FIELD(mDict).Private().NotSerialized();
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
    builder.Method<static_cast<BMGlyph* (BMFont::*)(int32_t, bool)>(&BMFont::GetGlyph)>("GetGlyph");
    builder.Method<static_cast<BMGlyph* (BMFont::*)(int32_t)>(&BMFont::GetGlyph)>("GetGlyph");
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Trim);
}
