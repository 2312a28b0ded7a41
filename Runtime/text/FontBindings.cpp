/*
 * Turns script calls on a font into calls on the native Font and converts the answers to script
 * types. Each handler resolves its script object through Self before anything else.
 * RequestCharactersInTexture can add glyphs to a dynamic font's texture, while GetCharacterInfo
 * only reads what is already cached, so a script makes the request first. The handlers are handed
 * out through one table, bound under the script class name.
 */
#include "Runtime/text/FontBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/FontCalls.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/UTF16String.h"

namespace font_bindings
{
Font& Self(ScriptingObjectPtr self)
{
    // A failure leaves by exception, so the handlers use the reference without a null test.
    return ScriptingObjectToObjectOrThrow<Font>(self);
}

ScriptRecords::Rect ToRecord(const Rectf& rect)
{
    return ScriptRecords::Rect{rect.x, rect.y, rect.width, rect.height};
}

ScriptingObjectPtr Font_get_material(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(DereferencePPtr<Darev::Material>(Self(self).GetDefaultMaterial()));
}

bool Font_HasCharacter(ScriptingObjectPtr self, char16_t character)
{
    // One UTF-16 unit is all a call can carry, so characters above U+FFFF cannot be asked for.
    return Self(self).HasCharacter(character);
}

ScriptArray* Font_get_fontNames(ScriptingObjectPtr self)
{
    const std::vector<std::string>& names = Self(self).GetFontNames();
    // The elements are references to strings, hence the pointer size.
    ScriptArray* array = ScriptingArrayNew(GetScriptingManager().GetCommonClasses().systemString,
                                           sizeof(ScriptingObjectPtr), static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        ScriptingArraySetObject(array, static_cast<int32_t>(i),
                                ScriptingStringNewWithLength(names[i].data(), names[i].size()));
    return array;
}

void Font_RequestCharactersInTexture(ScriptingObjectPtr self, ScriptString* characters, int32_t size, int32_t style)
{
    Font& font = Self(self);
    UTF16String text;
    text.BorrowScriptString(characters);
    // The empty format changes give the whole text one size and style. The result is not passed
    // on; a script learns through GetCharacterInfo which characters are cached.
    font.CacheFontForText(text.Chars(), text.Length(), size, style, TextFormatChanges());
}

bool Font_GetCharacterInfo(ScriptingObjectPtr self, char16_t character, ScriptRecords::CharacterInfo* info,
                           int32_t size, int32_t style)
{
    Font& font = Self(self);
    // On false, info stays untouched. On success the glyph is also marked as used in this frame.
    if (!font.HasCachedCharacter(character, size, style))
        return false;
    Rectf vert;
    Rectf uv;
    bool flipped = false;
    font.GetCharacterRenderInfo(character, size, style, vert, uv, flipped);
    info->index = character;
    // The record repeats the size as requested, not the folded key: for a font of size 16, a
    // request for 16 finds the glyph under 0 and still reports 16.
    info->size = size;
    info->style = style;
    info->vert = ToRecord(vert);
    info->uv = ToRecord(uv);
    info->flipped = flipped;
    // Includes the m_Kerning factor, unlike the width stored with the glyph.
    info->width = font.GetCharacterWidth(character, size, style);
    return true;
}

bool Font_get_dynamic(ScriptingObjectPtr self)
{
    return Self(self).IsDynamic();
}

int32_t Font_get_fontSize(ScriptingObjectPtr self)
{
    return Self(self).GetFontSize();
}

const InternalCallEntry kFontCalls[] = {
    BindInternalCall<InternalCalls::Font::get_material>(&Font_get_material),
    BindInternalCall<InternalCalls::Font::HasCharacter>(&Font_HasCharacter),
    BindInternalCall<InternalCalls::Font::get_fontNames>(&Font_get_fontNames),
    BindInternalCall<InternalCalls::Font::RequestCharactersInTexture>(&Font_RequestCharactersInTexture),
    BindInternalCall<InternalCalls::Font::GetCharacterInfo>(&Font_GetCharacterInfo),
    BindInternalCall<InternalCalls::Font::get_dynamic>(&Font_get_dynamic),
    BindInternalCall<InternalCalls::Font::get_fontSize>(&Font_get_fontSize),
};

const InternalCallGroup kFontGroups[] = {
    {"RevazErevav.Font", kFontCalls},
};
}

std::span<const InternalCallGroup> GetFontBindingGroups()
{
    // The span refers to a static array, so it stays valid after the return.
    return font_bindings::kFontGroups;
}
