/*
 * Registers the font types with the script runtime and forwards the font queries to the engine.
 * Each forwarding method hands the object and its arguments to CallEngine and returns the result
 * unchanged, so nothing is cached or checked here. The rebuild notice runs the other way: it calls
 * the delegate held in the script object.
 */
#include "ScriptEngine/Font.h"

#include "Platform/ScriptRuntime/InternalCalls/FontCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(CharacterInfo)
{
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(uv);
    SCRIPT_FIELD(vert);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(size);
    SCRIPT_FIELD(style);
    SCRIPT_FIELD(flipped);
}

SCRIPT_DELEGATE_MEMBERS(Font::FontTextureRebuildCallback);

SCRIPT_MEMBERS(Font)
{
    SCRIPT_FIELD(m_FontTextureRebuildCallback).Private();
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(HasCharacter);
    SCRIPT_METHOD(get_fontNames);
    SCRIPT_METHOD(RequestCharactersInTexture);
    SCRIPT_METHOD(GetCharacterInfo);
    SCRIPT_METHOD(get_dynamic);
    SCRIPT_METHOD(get_fontSize);
    SCRIPT_METHOD(get_textureRebuildCallback);
    SCRIPT_METHOD(set_textureRebuildCallback);
    SCRIPT_METHOD(InvokeTextureRebuilt_Internal).Private();
}

Material* Font::get_material()
{
    return CallEngine<InternalCalls::Font::get_material, Material*>(this);
}

bool Font::HasCharacter(char16_t c)
{
    return CallEngine<InternalCalls::Font::HasCharacter>(this, c);
}

ScriptArrayOf<ScriptString*>* Font::get_fontNames()
{
    return CallEngine<InternalCalls::Font::get_fontNames, ScriptArrayOf<ScriptString*>*>(this);
}

void Font::RequestCharactersInTexture(ScriptString* characters, int32_t size, FontStyle style)
{
    CallEngine<InternalCalls::Font::RequestCharactersInTexture>(this, characters, size, style);
}

bool Font::GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size, FontStyle style)
{
    // The engine writes through this pointer straight into the caller's record, so the fields of
    // CharacterInfo must keep the layout of ScriptRecords::CharacterInfo.
    return CallEngine<InternalCalls::Font::GetCharacterInfo>(this, ch, &info, size, style);
}

bool Font::get_dynamic()
{
    return CallEngine<InternalCalls::Font::get_dynamic>(this);
}

int32_t Font::get_fontSize()
{
    return CallEngine<InternalCalls::Font::get_fontSize>(this);
}

void Font::InvokeTextureRebuilt_Internal()
{
    // Having no subscriber is normal, so a null delegate is skipped here rather than raised as in
    // the event calls.
    if (m_FontTextureRebuildCallback != nullptr)
        m_FontTextureRebuildCallback->Invoke();
}
}
