// BMSymbol: a character sequence of a font (an emoticon, a button picture) drawn as a sprite of
// the font's atlas, with that sprite's geometry cached once it has been found.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Kits/InterfaceToolkit/UI/UISpriteData.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Rect.h"

class UIAtlas;

class BMSymbol : public ScriptObject
{
    SCRIPT_CLASS(BMSymbol, ScriptObject, kInterfaceToolkitAssemblyName, "", "BMSymbol")
public:
    ScriptString* sequence = nullptr;
    ScriptString* spriteName = nullptr;

    // Computed once: a sequence edited later keeps its old length.
    int32_t get_length();
    int32_t get_offsetX() const { return mOffsetX; }
    int32_t get_offsetY() const { return mOffsetY; }
    int32_t get_width() const { return mWidth; }
    int32_t get_height() const { return mHeight; }
    int32_t get_advance() const { return mAdvance; }
    RevazErevav::Rect get_uvRect() const { return mUV; }
    void MarkAsChanged() { mIsValid = false; }
    // Finds the sprite in the atlas and caches its geometry; a valid cache is kept as it is.
    bool Validate(UIAtlas* atlas);

private:
    UISpriteData* mSprite = nullptr;
    bool mIsValid = false;
    int32_t mLength = 0;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mAdvance = 0;
    RevazErevav::Rect mUV{};
};
