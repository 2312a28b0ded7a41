// Fonts as scripts see them: whether a font has a character, the request of characters into a
// dynamic font's texture at a size and style, a rendered character's placement (CharacterInfo),
// and the notice that the texture was rebuilt, after which texts using the font lay themselves
// out again. Every member but the notice is an internal call.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Rect.h"

namespace RevazErevav
{
enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};
}
SCRIPT_ENUM(RevazErevav::FontStyle, kEngineAssemblyName, "RevazErevav", "FontStyle");

namespace RevazErevav
{
// One character rendered in a font's texture.
struct CharacterInfo
{
    SCRIPT_STRUCT(CharacterInfo, kEngineAssemblyName, "RevazErevav", "CharacterInfo")
public:
    int32_t index;   // the character code
    Rect uv;         // its area of the texture, in texture coordinates
    Rect vert;       // its quad from the pen position
    float width;     // the advance to the next character
    int32_t size;    // the size it was asked at
    FontStyle style; // the style it was asked in
    bool flipped;    // stored rotated in the texture
};
SCRIPT_VALUE_RECORD(CharacterInfo, ScriptRecords::CharacterInfo);

class Font : public Object
{
    SCRIPT_CLASS(Font, Object, kEngineAssemblyName, "RevazErevav", "Font")
public:
    class FontTextureRebuildCallback : public ScriptDelegateOf<void()>
    {
        SCRIPT_CLASS(FontTextureRebuildCallback, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav",
                     "Font/FontTextureRebuildCallback")
    };

    Material* get_material();
    bool HasCharacter(char16_t c);
    ScriptArrayOf<ScriptString*>* get_fontNames();
    void RequestCharactersInTexture(ScriptString* characters, int32_t size, FontStyle style);
    // False, info left as it was, when the character is not rendered at that size and style.
    bool GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size, FontStyle style);
    bool get_dynamic();
    int32_t get_fontSize();

    // The setter replaces every subscriber.
    FontTextureRebuildCallback* get_textureRebuildCallback() { return m_FontTextureRebuildCallback; }
    void set_textureRebuildCallback(FontTextureRebuildCallback* value) { m_FontTextureRebuildCallback = value; }
    // The engine's notice of a rebuilt texture: the subscribers in order; an exception stops them.
    void InvokeTextureRebuilt_Internal();

    FontTextureRebuildCallback* m_FontTextureRebuildCallback = nullptr;
};
}
