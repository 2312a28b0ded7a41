// UISpriteData: where one sprite lies in an atlas texture (in texels, rows counted from the
// texture's top edge), its borders (the parts the sliced fills do not stretch) and its padding
// (empty margins that count in its size but are not stored in the texture). A plain saved record.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

class UISpriteData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UISpriteData, ScriptObject, kInterfaceToolkitAssemblyName, "", "UISpriteData")
public:
    UISpriteData();

    ScriptString* name;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t borderLeft;
    int32_t borderRight;
    int32_t borderTop;
    int32_t borderBottom;
    int32_t paddingLeft;
    int32_t paddingRight;
    int32_t paddingTop;
    int32_t paddingBottom;

    bool get_hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool get_hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
    void SetRect(int32_t x, int32_t y, int32_t width, int32_t height);
    // Note the order: left, bottom, right, top.
    void SetPadding(int32_t left, int32_t bottom, int32_t right, int32_t top);
    void SetBorder(int32_t left, int32_t bottom, int32_t right, int32_t top);
    // Every field, the name included.
    void CopyFrom(UISpriteData* sd);
    void CopyBorderFrom(UISpriteData* sd);
};
