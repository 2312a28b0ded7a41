/*
 * Carries out script calls on textures: it resolves the script object to the native texture,
 * checks what the call needs, and converts colours and arrays on the way in and out. Pixel access
 * and Apply go through ReadableSelf, which raises a script exception for a texture without
 * readable memory; size, format, filtering and LoadImage do not ask for that. Internal_Create is
 * the one handler that makes a native texture and ties it to the script object. Bulk colour calls
 * work directly on the storage of the script array, which depends on both colour types having the
 * same layout. The tables at the end list the handlers by script class.
 */
#include "Runtime/textures/bindings/TextureBindings.h"

#include <cstdint>
#include <limits>

#include "Platform/ScriptRuntime/InternalCalls/TextureCalls.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/ImageDecoding.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture2D.h"

namespace texture_bindings
{
// SetPixels and GetPixels cast the storage of a script colour array to ColorRGBAf without
// converting each element. The assertion compares sizes only, so the order r, g, b, a has to be
// kept equal in both types by hand.
static_assert(sizeof(ScriptRecords::Color) == sizeof(ColorRGBAf), "script colours are the engine's float colours");

// The common entry of the handlers that touch pixels: it resolves the object and then demands
// readable memory, so callers can use the result without a check of their own.
Texture2D& ReadableSelf(ScriptingObjectPtr self)
{
    Texture2D& texture = ScriptingObjectToObjectOrThrow<Texture2D>(self);
    if (!texture.IsReadable())
        RaiseDarevException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            texture.GetName());
    return texture;
}

ScriptingClassPtr ColorClass()
{
    // Looked up on the first call and kept for later ones, so repeated GetPixels calls do not
    // search for the class again.
    static ScriptingClassPtr colorClass = ScriptingFindEngineClass("Color");
    return colorClass;
}

// RevazErevav.Texture

int32_t Texture_Internal_GetWidth(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Texture>(self).GetDataWidth();
}

int32_t Texture_Internal_GetHeight(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Texture>(self).GetDataHeight();
}

void Texture_set_filterMode(ScriptingObjectPtr self, int32_t mode)
{
    ScriptingObjectToObjectOrThrow<Texture>(self).SetFilterMode(mode);
}

// RevazErevav.Texture2D

// A refused size or format leaves no half-made texture behind.
void Texture2D_Internal_Create(ScriptingObjectPtr self, int32_t width, int32_t height, int32_t format, bool mipmap,
                               bool linear, void* nativeTexture)
{
    // The native object is made first and tied to the script object only once InitTexture has
    // accepted the parameters. Until then nothing but this function knows it.
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    texture->Reset();
    if (!texture->InitTexture(width, height, format, mipmap ? kTextureInitMipMap : 0, 1, nativeTexture))
    {
        // Destroyed before the exception is raised, because the raise leaves the function and the
        // pointer would be lost with it.
        DestroySingleObject(texture);
        RaiseDarevException("Failed to create texture because of invalid parameters.");
    }
    // The script flag is inverted here: linear gives colour space 0, everything else 1.
    texture->SetColorSpace(linear ? 0 : 1);
    // Binding comes before AwakeFromLoad, so the texture already has its script object when it
    // wakes.
    BindScriptingWrapper(self, texture);
    texture->AwakeFromLoad(kAwakeInstantiated);
}

int32_t Texture2D_get_format(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Texture2D>(self).GetTextureFormat();
}

ScriptingObjectPtr Texture2D_get_whiteTexture()
{
    return GetScriptingWrapper(GetWhiteTexture());
}

void Texture2D_INTERNAL_CALL_SetVader(ScriptingObjectPtr self, int32_t x, int32_t y, const ScriptRecords::Color& color)
{
    ReadableSelf(self).SetVader(0, x, y, ColorRGBAf{color.r, color.g, color.b, color.a});
}

ScriptRecords::Color Texture2D_GetVaderBilinear(ScriptingObjectPtr self, float u, float v)
{
    const ColorRGBAf color = ReadableSelf(self).GetVaderBilinear(0, u, v);
    return ScriptRecords::Color{color.r, color.g, color.b, color.a};
}

void Texture2D_SetPixels(ScriptingObjectPtr self, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                         ScriptArray* colors, int32_t mipLevel)
{
    Texture2D& texture = ReadableSelf(self);
    const int32_t count = GetScriptingArrayLength(colors);
    // An empty array passes a null pointer together with a count of 0; its storage is not asked
    // for.
    const auto* data = count > 0 ? static_cast<const ColorRGBAf*>(colors->GetData()) : nullptr;
    texture.SetPixels(x, y, blockWidth, blockHeight, count, data, mipLevel, 0);
}

// The block's colour count is checked before anything is allocated: a negative side or more
// colours than an array may hold is refused with an empty array.
ScriptArray* Texture2D_GetPixels(ScriptingObjectPtr self, int32_t x, int32_t y, int32_t blockWidth,
                                 int32_t blockHeight, int32_t mipLevel)
{
    const Texture2D& texture = ReadableSelf(self);
    // Widened before the multiplication: 65536 x 65536 is 4294967296 here, while in 32 bits it
    // would not fit and could pass for a small count.
    const int64_t count = static_cast<int64_t>(blockWidth) * blockHeight;
    // The sides are tested one by one because two negative ones give a positive product: -2 x -3
    // would look like 6 colours.
    if (blockWidth < 0 || blockHeight < 0 || count > std::numeric_limits<int32_t>::max())
    {
        LogError(FormatString("GetPixels called with an invalid block size (%d x %d)", blockWidth, blockHeight),
                 texture.GetInstanceID());
        return ScriptingArrayNew(ColorClass(), sizeof(ScriptRecords::Color), 0);
    }
    // A block wider or taller than the texture lies outside every level: the texture reports it
    // as outside its level before it reads a colour, and no array of that size is made (one of
    // a whole 32-bit count of colours would exhaust the script heap and end the player).
    if (count > 0 && (blockWidth > texture.GetDataWidth() || blockHeight > texture.GetDataHeight()))
    {
        texture.GetPixels(x, y, blockWidth, blockHeight, mipLevel, nullptr, 0);
        return ScriptingArrayNew(ColorClass(), sizeof(ScriptRecords::Color), 0);
    }
    // The cast loses nothing, as count lies between 0 and the 32-bit maximum by now. A block with
    // one zero side also arrives here, whatever its other side: 0 x 5000 gives an empty array.
    ScriptArray* colors = ScriptingArrayNew(ColorClass(), sizeof(ScriptRecords::Color), static_cast<int32_t>(count));
    // The texture writes straight into the new array, which has room for exactly blockWidth x
    // blockHeight colours.
    texture.GetPixels(x, y, blockWidth, blockHeight, mipLevel, static_cast<ColorRGBAf*>(colors->GetData()), 0);
    return colors;
}

// Compressed formats ask the decoder to compress again.
bool Texture2D_LoadImage(ScriptingObjectPtr self, ScriptArray* data)
{
    // Resolved without ReadableSelf: unlike the pixel calls, loading an image does not require the
    // texture to be readable beforehand.
    Texture2D& texture = ScriptingObjectToObjectOrThrow<Texture2D>(self);
    const int32_t length = GetScriptingArrayLength(data);
    const auto* bytes = length > 0 ? static_cast<const uint8_t*>(data->GetData()) : nullptr;
    // The format is read before decoding, so the choice to compress follows what the texture was
    // when the script made the call.
    const int format = texture.GetTextureFormat();
    const bool compress = format == 10 || format == 11 || format == 12;
    return LoadImage(texture, bytes, static_cast<size_t>(length), compress, false);
}

void Texture2D_Apply(ScriptingObjectPtr self, bool updateMipmaps, bool makeNoLongerReadable)
{
    // An unreadable texture raises here, before Apply is reached.
    ReadableSelf(self).Apply(updateMipmaps, makeNoLongerReadable);
}

// RevazErevav.RenderTexture

int32_t RenderTexture_Internal_GetWidth(ScriptingObjectPtr self)
{
    // Resolved as a RenderTexture rather than a Texture, so this entry has its own handler
    // although it reads the same size as the one for Texture.
    return ScriptingObjectToObjectOrThrow<RenderTexture>(self).GetDataWidth();
}

int32_t RenderTexture_Internal_GetHeight(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<RenderTexture>(self).GetDataHeight();
}

const InternalCallEntry kTextureCalls[] = {
    BindInternalCall<InternalCalls::Texture::Internal_GetWidth>(&Texture_Internal_GetWidth),
    BindInternalCall<InternalCalls::Texture::Internal_GetHeight>(&Texture_Internal_GetHeight),
    BindInternalCall<InternalCalls::Texture::set_filterMode>(&Texture_set_filterMode),
};

// Each line pairs a script declaration with its handler; a handler that is not listed here is not
// in the group handed out below.
const InternalCallEntry kTexture2DCalls[] = {
    BindInternalCall<InternalCalls::Texture2D::Internal_Create>(&Texture2D_Internal_Create),
    BindInternalCall<InternalCalls::Texture2D::get_format>(&Texture2D_get_format),
    BindInternalCall<InternalCalls::Texture2D::get_whiteTexture>(&Texture2D_get_whiteTexture),
    BindInternalCall<InternalCalls::Texture2D::INTERNAL_CALL_SetVader>(&Texture2D_INTERNAL_CALL_SetVader),
    BindInternalCall<InternalCalls::Texture2D::GetVaderBilinear>(&Texture2D_GetVaderBilinear),
    BindInternalCall<InternalCalls::Texture2D::SetPixels>(&Texture2D_SetPixels),
    BindInternalCall<InternalCalls::Texture2D::GetPixels>(&Texture2D_GetPixels),
    BindInternalCall<InternalCalls::Texture2D::LoadImage>(&Texture2D_LoadImage),
    BindInternalCall<InternalCalls::Texture2D::Apply>(&Texture2D_Apply),
};

const InternalCallEntry kRenderTextureCalls[] = {
    BindInternalCall<InternalCalls::RenderTexture::Internal_GetWidth>(&RenderTexture_Internal_GetWidth),
    BindInternalCall<InternalCalls::RenderTexture::Internal_GetHeight>(&RenderTexture_Internal_GetHeight),
};

// Entries are grouped under the full name of the script class that declares them, so a call
// declared in Texture belongs in its table and not in that of Texture2D.
const InternalCallGroup kTextureBindingGroups[] = {
    {"RevazErevav.RenderTexture", kRenderTextureCalls},
    {"RevazErevav.Texture", kTextureCalls},
    {"RevazErevav.Texture2D", kTexture2DCalls},
};
}

std::span<const InternalCallGroup> GetTextureBindingGroups()
{
    // A view of the static table above: no copy is made and the view does not expire.
    return texture_bindings::kTextureBindingGroups;
}
