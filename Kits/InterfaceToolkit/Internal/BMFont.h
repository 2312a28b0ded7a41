// Bitmap font data: BMGlyph (one glyph's rectangle in the font texture, its placement from the
// pen, its advance, texture channel and kerning pairs) and BMFont (the glyph table of one font,
// looked up by character code through a dictionary built on first use). Plain data stored with
// the font asset; no engine objects.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

class BMGlyph : public ScriptObject
{
    SCRIPT_CLASS(BMGlyph, ScriptObject, kInterfaceToolkitAssemblyName, "", "BMGlyph")
public:
    int32_t index = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t advance = 0;
    // 0 or 15 every channel; 1 blue, 2 green, 4 red, 8 alpha for a font packed a set per channel.
    int32_t channel = 0;
    // Pairs stored flat: previous character, amount, ...; absent until the first pair.
    System::Collections::Generic::List<int32_t>* kerning = nullptr;

    // 0 without a pair, and always for character 0.
    int32_t GetKerning(int32_t previousChar);
    void SetKerning(int32_t previousChar, int32_t amount);
    // Cuts the rectangle to the bounds (vaders of the font texture), the drawn pixels kept in place.
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
};

class BMFont : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BMFont, ScriptObject, kInterfaceToolkitAssemblyName, "", "BMFont")
public:
    BMFont();

    bool get_isValid() const { return mSaved != nullptr && mSaved->Count() > 0; }
    int32_t get_charSize() const { return mSize; }
    void set_charSize(int32_t value) { mSize = value; }
    int32_t get_baseOffset() const { return mBase; }
    void set_baseOffset(int32_t value) { mBase = value; }
    int32_t get_texWidth() const { return mWidth; }
    void set_texWidth(int32_t value) { mWidth = value; }
    int32_t get_texHeight() const { return mHeight; }
    void set_texHeight(int32_t value) { mHeight = value; }
    int32_t get_glyphCount() const { return get_isValid() ? mSaved->Count() : 0; }
    ScriptString* get_spriteName() const { return mSpriteName; }
    void set_spriteName(ScriptString* value) { mSpriteName = value; }
    System::Collections::Generic::List<BMGlyph*>* get_glyphs() const { return mSaved; }

    // A missing glyph is made (every number 0) when asked, else absent.
    BMGlyph* GetGlyph(int32_t index, bool createIfMissing);
    BMGlyph* GetGlyph(int32_t index) { return GetGlyph(index, false); }
    void Clear();
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

private:
    int32_t mSize;
    int32_t mBase;
    int32_t mWidth;
    int32_t mHeight;
    ScriptString* mSpriteName;
    System::Collections::Generic::List<BMGlyph*>* mSaved;
    // The lookup built from mSaved at the first lookup (the same glyphs, not copies): the codes in
    // ascending order beside their glyphs, searched by halving, since every character of every
    // text measured, wrapped and printed is looked up here.
    ScriptArrayOf<int32_t>* mDictCodes;
    ScriptArrayOf<BMGlyph*>* mDictGlyphs;
    int32_t mDictCount;

    void AddToDict(BMGlyph* glyph);
};
