/*
 * Answers script calls about a sprite by turning the script object into its native Sprite, reading
 * one value and copying it into the script-side struct. ScriptingObjectToObjectOrThrow comes first
 * in each handler, so the code after it works on a valid reference. The handlers keep no state and
 * change nothing in the sprite. The two tables at the end tie each handler to its script
 * declaration, and GetSpriteBindingGroups hands them out by script class name.
 */
#include "Runtime/textures/bindings/SpriteBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/DataUtilityCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/SpriteCalls.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/Texture2D.h"

namespace sprite_bindings
{
ScriptRecords::Rect ToScriptRect(const Rectf& rect)
{
    return ScriptRecords::Rect{rect.x, rect.y, rect.width, rect.height};
}

ScriptRecords::Vector4 ToScriptVector4(const Vector4f& value)
{
    return ScriptRecords::Vector4{value.x, value.y, value.z, value.w};
}

// A tightly packed sprite (packed, but not as a rectangle) has no single rectangle in its texture.
bool IsTightlyPacked(const Sprite& sprite)
{
    // Both flags are masked out together so that one comparison covers the cases: packed alone
    // gives true, packed with rectangle gives false, and an unpacked sprite gives false whatever
    // its rectangle flag says.
    const uint32_t packing = sprite.GetRenderData().settingsRaw & (kSpritePacked | kSpritePackingRectangle);
    return packing == kSpritePacked;
}

// RevazErevav.Sprite

ScriptRecords::Rect Sprite_get_rect(ScriptingObjectPtr self)
{
    return ToScriptRect(ScriptingObjectToObjectOrThrow<Sprite>(self).GetRect());
}

float Sprite_get_pixelsPerUnit(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Sprite>(self).GetPixelsToUnits();
}

ScriptingObjectPtr Sprite_get_texture(ScriptingObjectPtr self)
{
    Texture2D* texture = ScriptingObjectToObjectOrThrow<Sprite>(self).GetRenderData().texture;
    return GetScriptingWrapper(texture);
}

ScriptRecords::Rect Sprite_get_textureRect(ScriptingObjectPtr self)
{
    const Sprite& sprite = ScriptingObjectToObjectOrThrow<Sprite>(self);
    // The check stands before the read, so a script gets an exception instead of a rectangle that
    // does not describe the sprite.
    if (IsTightlyPacked(sprite))
        RaiseDarevException("Sprite is not rectangle-packed. TextureRect is invalid.");
    return ToScriptRect(sprite.GetRenderData().textureRect);
}

void Sprite_Internal_GetTextureRectOffset(ScriptingObjectPtr self, ScriptRecords::Vector2* value)
{
    const Sprite& sprite = ScriptingObjectToObjectOrThrow<Sprite>(self);
    // Same rule as for the rectangle itself. The result is written only after the check, so the
    // caller's value is untouched when the exception is raised.
    if (IsTightlyPacked(sprite))
        RaiseDarevException("Sprite is not rectangle-packed. TextureRectOffset is invalid.");
    const Vector2f& offset = sprite.GetRenderData().textureRectOffset;
    *value = ScriptRecords::Vector2{offset.x, offset.y};
}

ScriptRecords::Vector4 Sprite_get_border(ScriptingObjectPtr self)
{
    return ToScriptVector4(ScriptingObjectToObjectOrThrow<Sprite>(self).GetBorder());
}

// RevazErevav.Sprites.DataUtility

ScriptRecords::Vector4 DataUtility_GetInnerUV(ScriptingObjectPtr sprite)
{
    return ToScriptVector4(ScriptingObjectToObjectOrThrow<Sprite>(sprite).GetInnerUV());
}

ScriptRecords::Vector4 DataUtility_GetOuterUV(ScriptingObjectPtr sprite)
{
    return ToScriptVector4(ScriptingObjectToObjectOrThrow<Sprite>(sprite).GetOuterUV());
}

ScriptRecords::Vector4 DataUtility_GetPadding(ScriptingObjectPtr sprite)
{
    return ToScriptVector4(ScriptingObjectToObjectOrThrow<Sprite>(sprite).GetPadding());
}

// The borders of both sides of each axis: a sliced sprite smaller than this would overlap them.
void DataUtility_Internal_GetMinSize(ScriptingObjectPtr sprite, ScriptRecords::Vector2* value)
{
    // Opposite sides are x with z and y with w: a border of (4, 6, 8, 10) gives a smallest size of
    // (12, 16).
    const Vector4f& border = ScriptingObjectToObjectOrThrow<Sprite>(sprite).GetBorder();
    *value = ScriptRecords::Vector2{border.x + border.z, border.y + border.w};
}

// The template argument names the script-side declaration and the function pointer its native
// handler. A new handler needs a line here to be part of the group.
const InternalCallEntry kSpriteCalls[] = {
    BindInternalCall<InternalCalls::Sprite::get_rect>(&Sprite_get_rect),
    BindInternalCall<InternalCalls::Sprite::get_pixelsPerUnit>(&Sprite_get_pixelsPerUnit),
    BindInternalCall<InternalCalls::Sprite::get_texture>(&Sprite_get_texture),
    BindInternalCall<InternalCalls::Sprite::get_textureRect>(&Sprite_get_textureRect),
    BindInternalCall<InternalCalls::Sprite::Internal_GetTextureRectOffset>(&Sprite_Internal_GetTextureRectOffset),
    BindInternalCall<InternalCalls::Sprite::get_border>(&Sprite_get_border),
};

const InternalCallEntry kDataUtilityCalls[] = {
    BindInternalCall<InternalCalls::DataUtility::GetInnerUV>(&DataUtility_GetInnerUV),
    BindInternalCall<InternalCalls::DataUtility::GetOuterUV>(&DataUtility_GetOuterUV),
    BindInternalCall<InternalCalls::DataUtility::GetPadding>(&DataUtility_GetPadding),
    BindInternalCall<InternalCalls::DataUtility::Internal_GetMinSize>(&DataUtility_Internal_GetMinSize),
};

// The strings are the full script class names, namespace included, under which the entries are
// listed.
const InternalCallGroup kSpriteBindingGroups[] = {
    {"RevazErevav.Sprite", kSpriteCalls},
    {"RevazErevav.Sprites.DataUtility", kDataUtilityCalls},
};
}

std::span<const InternalCallGroup> GetSpriteBindingGroups()
{
    // The span only points at the table, which has static storage, so it stays valid after the
    // call and nothing is copied.
    return sprite_bindings::kSpriteBindingGroups;
}
