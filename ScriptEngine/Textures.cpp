// Members of Texture, Texture2D, RenderTexture, Sprite and Sprites.DataUtility.
#include "ScriptEngine/Textures.h"

#include "Platform/ScriptRuntime/InternalCalls/DataUtilityCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/SpriteCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/TextureCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// Carries script calls on textures, render textures and sprites over to the engine, and lists the
// members that the script runtime can reach. Sizes are asked for through the virtual get_width and
// get_height, so a RenderTexture uses its own internal calls even when held as a Texture. A script
// that paints a Texture2D creates it, writes pixels as a block or as a whole mip level, and then
// calls Apply to upload them. The whole-mip forms work out their block from the texture's size and
// end in the block forms. No texture state is kept on this side.
SCRIPT_MEMBERS(Texture)
{
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(set_filterMode);
    SCRIPT_METHOD(Internal_GetWidth).Private();
    SCRIPT_METHOD(Internal_GetHeight).Private();
}

void Texture::set_filterMode(FilterMode value)
{
    CallEngine<InternalCalls::Texture::set_filterMode>(this, value);
}

int32_t Texture::Internal_GetWidth(Texture* texture)
{
    return CallEngine<InternalCalls::Texture::Internal_GetWidth>(texture);
}

int32_t Texture::Internal_GetHeight(Texture* texture)
{
    return CallEngine<InternalCalls::Texture::Internal_GetHeight>(texture);
}

SCRIPT_MEMBERS(Texture2D)
{
    using SetBlock = void (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, ScriptArrayOf<Color>*, int32_t);
    using SetMip = void (Texture2D::*)(ScriptArrayOf<Color>*, int32_t);
    using SetAll = void (Texture2D::*)(ScriptArrayOf<Color>*);
    using GetBlock = ScriptArrayOf<Color>* (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, int32_t);
    using GetMip = ScriptArrayOf<Color>* (Texture2D::*)(int32_t);
    using GetAll = ScriptArrayOf<Color>* (Texture2D::*)();
    SCRIPT_METHOD(get_format);
    SCRIPT_METHOD(get_whiteTexture);
    SCRIPT_METHOD(SetVader);
    SCRIPT_METHOD(INTERNAL_CALL_SetVader).Private();
    SCRIPT_METHOD(GetVaderBilinear);
    // SetPixels and GetPixels are overloaded, so a bare member pointer would be ambiguous; the
    // cast to one of the aliases above picks the overload. All three forms share one script name
    // and differ only in their parameters.
    builder.Method<static_cast<SetBlock>(&Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<SetMip>(&Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<SetAll>(&Texture2D::SetPixels)>("SetPixels");
    builder.Method<static_cast<GetBlock>(&Texture2D::GetPixels)>("GetPixels");
    builder.Method<static_cast<GetMip>(&Texture2D::GetPixels)>("GetPixels");
    builder.Method<static_cast<GetAll>(&Texture2D::GetPixels)>("GetPixels");
    SCRIPT_METHOD(LoadImage);
    builder.Method<static_cast<void (Texture2D::*)(bool, bool)>(&Texture2D::Apply)>("Apply");
    builder.Method<static_cast<void (Texture2D::*)()>(&Texture2D::Apply)>("Apply");
    SCRIPT_METHOD(Internal_Create).Private();
}

// Goes through the same creation call as a texture wrapped around a native one would, with linear
// off and a zero native pointer.
Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    Internal_Create(this, width, height, format, mipmap, false, ScriptIntPtr{0});
}

// The script-side integer pointer is turned into the raw pointer that the engine call takes; zero
// becomes null.
void Texture2D::Internal_Create(Texture2D* self, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, ScriptIntPtr nativeTexture)
{
    CallEngine<InternalCalls::Texture2D::Internal_Create>(self, width, height, format, mipmap, linear,
                                                          reinterpret_cast<void*>(nativeTexture.value));
}

TextureFormat Texture2D::get_format()
{
    return CallEngine<InternalCalls::Texture2D::get_format, TextureFormat>(this);
}

Texture2D* Texture2D::get_whiteTexture()
{
    return CallEngine<InternalCalls::Texture2D::get_whiteTexture, Texture2D*>();
}

// The colour travels by reference. SetVader passes its own by-value parameter, which lives until
// this call returns.
void Texture2D::INTERNAL_CALL_SetVader(Texture2D* self, int32_t x, int32_t y, const Color& color)
{
    CallEngine<InternalCalls::Texture2D::INTERNAL_CALL_SetVader>(self, x, y, color);
}

Color Texture2D::GetVaderBilinear(float u, float v)
{
    return CallEngine<InternalCalls::Texture2D::GetVaderBilinear, Color>(this, u, v);
}

// The block form that the shorter SetPixels overloads end in. The rectangle, the array and the
// level are handed on as given, without a bounds check on this side.
void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, ScriptArrayOf<Color>* colors,
                          int32_t miplevel)
{
    CallEngine<InternalCalls::Texture2D::SetPixels>(this, x, y, blockWidth, blockHeight, colors, miplevel);
}

// Each mip level halves the side, rounding down. A side of 256 gives 32 at level 3 and 1 at level
// 8; at level 9 the shift gives 0, which is raised to 1.
int32_t Texture2D::MipSide(int32_t side, int32_t miplevel)
{
    // The mask keeps the shift count within 0 .. 31, since C++ leaves a 32-bit shift by 32 or more
    // undefined. Level 32 therefore shifts by 0 and gives the full side.
    const int32_t shifted = side >> (miplevel & 31);
    return shifted < 1 ? 1 : shifted;
}

// Covers the whole level from its corner at 0, 0. Width and height shrink separately: a 256 by 64
// texture at level 7 gives a block of 2 by 1.
void Texture2D::SetPixels(ScriptArrayOf<Color>* colors, int32_t miplevel)
{
    SetPixels(0, 0, MipSide(get_width(), miplevel), MipSide(get_height(), miplevel), colors, miplevel);
}

ScriptArrayOf<Color>* Texture2D::GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                                           int32_t miplevel)
{
    return CallEngine<InternalCalls::Texture2D::GetPixels, ScriptArrayOf<Color>*>(this, x, y, blockWidth, blockHeight,
                                                                                   miplevel);
}

// Uses the same block size as the whole-mip SetPixels, so an array read from a level fits when
// written back to that level.
ScriptArrayOf<Color>* Texture2D::GetPixels(int32_t miplevel)
{
    return GetPixels(0, 0, MipSide(get_width(), miplevel), MipSide(get_height(), miplevel), miplevel);
}

bool Texture2D::LoadImage(ScriptArrayOf<uint8_t>* data)
{
    return CallEngine<InternalCalls::Texture2D::LoadImage>(this, data);
}

// Passing true for makeNoLongerReadable ends pixel access from scripts, so reads and writes of
// pixels have to come before such a call.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    CallEngine<InternalCalls::Texture2D::Apply>(this, updateMipmaps, makeNoLongerReadable);
}

// Only the size members are listed again, because RenderTexture overrides them; the filter mode
// setter is inherited from Texture.
SCRIPT_MEMBERS(RenderTexture)
{
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(Internal_GetWidth).Private();
    SCRIPT_METHOD(Internal_GetHeight).Private();
}

int32_t RenderTexture::Internal_GetWidth(RenderTexture* texture)
{
    return CallEngine<InternalCalls::RenderTexture::Internal_GetWidth>(texture);
}

int32_t RenderTexture::Internal_GetHeight(RenderTexture* texture)
{
    return CallEngine<InternalCalls::RenderTexture::Internal_GetHeight>(texture);
}

SCRIPT_MEMBERS(Sprite)
{
    SCRIPT_METHOD(get_rect);
    SCRIPT_METHOD(get_textureRect);
    SCRIPT_METHOD(get_pixelsPerUnit);
    SCRIPT_METHOD(get_texture);
    SCRIPT_METHOD(get_textureRectOffset);
    SCRIPT_METHOD(get_border);
}

Rect Sprite::get_rect() { return CallEngine<InternalCalls::Sprite::get_rect, Rect>(this); }
Rect Sprite::get_textureRect() { return CallEngine<InternalCalls::Sprite::get_textureRect, Rect>(this); }
float Sprite::get_pixelsPerUnit() { return CallEngine<InternalCalls::Sprite::get_pixelsPerUnit>(this); }
Texture2D* Sprite::get_texture() { return CallEngine<InternalCalls::Sprite::get_texture, Texture2D*>(this); }
Vector4 Sprite::get_border() { return CallEngine<InternalCalls::Sprite::get_border, Vector4>(this); }

// Unlike the sprite getters above, this engine call has no return value and writes through the
// pointer. The local starts at zero and has to outlive the call.
Vector2 Sprite::get_textureRectOffset()
{
    Vector2 value{};
    CallEngine<InternalCalls::Sprite::Internal_GetTextureRectOffset>(this, &value);
    return value;
}
}

namespace RevazErevav::Sprites
{
SCRIPT_MEMBERS(DataUtility)
{
    SCRIPT_METHOD(GetInnerUV);
    SCRIPT_METHOD(GetOuterUV);
    SCRIPT_METHOD(GetPadding);
    SCRIPT_METHOD(GetMinSize);
}

Vector4 DataUtility::GetInnerUV(Sprite* sprite)
{
    return CallEngine<InternalCalls::DataUtility::GetInnerUV, Vector4>(sprite);
}

Vector4 DataUtility::GetOuterUV(Sprite* sprite)
{
    return CallEngine<InternalCalls::DataUtility::GetOuterUV, Vector4>(sprite);
}

Vector4 DataUtility::GetPadding(Sprite* sprite)
{
    return CallEngine<InternalCalls::DataUtility::GetPadding, Vector4>(sprite);
}

// Takes its two numbers through a local, as get_textureRectOffset does, while the other three
// functions here return the engine's vector directly.
Vector2 DataUtility::GetMinSize(Sprite* sprite)
{
    Vector2 value{};
    CallEngine<InternalCalls::DataUtility::Internal_GetMinSize>(sprite, &value);
    return value;
}
}
