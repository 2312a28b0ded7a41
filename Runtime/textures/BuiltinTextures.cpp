/*
 * Builds small fixed textures in code, remembers them by instance id and hands them to the device.
 * InitializeBuiltinTextures calls the creation functions with fill callbacks that compute one
 * pixel at a time, stores the resulting ids in gTextures through Keep, then publishes the
 * per-dimension defaults and the named bindings. Later lookups go through Find and IdOf, which
 * turn a slot's id back into an object, 0 standing for an absent texture. The gInitialized flag
 * makes a second start do nothing until CleanupBuiltinTextures clears it.
 */
#include "Runtime/textures/BuiltinTextures.h"

#include <cstring>
#include <string>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/shaders/TexEnv.h"
#include "Runtime/textures/BuiltinTexturePixels.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"

namespace builtin_textures
{
// Slots index gTextures, so the count must stay last. A new texture needs a slot here and a Keep
// call in InitializeBuiltinTextures.
enum BuiltinTextureSlot
{
    kBump,
    kWhite,
    kBlack,
    kRandomRotation,
    kRed,
    kGray,
    kGrayRamp,
    kHaloFalloff,
    kLightAttenuation,
    kDefault2D,
    kDefault3D,
    kDefaultCube,
    kDitherMask,
    kBuiltinTextureCount
};

bool gInitialized = false;
InstanceID gTextures[kBuiltinTextureCount] = {};
// The random-rotation generator of the current fill; the table is the same at every start.
RandomRotationGenerator gRotation;

// The cast is unchecked: T must be the class the slot was made with or a base of it, such as
// Texture. A zero id answers null without a lookup.
template <class T>
T* Find(BuiltinTextureSlot slot)
{
    return gTextures[slot] != 0 ? static_cast<T*>(InstanceIDToObject(gTextures[slot])) : nullptr;
}

void Solid(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

// The usual normal decode 2 * c / 255 - 1 turns 127 into about -0.004 and 255 into 1, so this
// normal points straight out of the surface.
void FillBump(uint8_t* pixel, int, int, int, int) { Solid(pixel, 127, 127, 255, 127); }
void FillWhite(uint8_t* pixel, int, int, int, int) { Solid(pixel, 255, 255, 255, 255); }
void FillBlack(uint8_t* pixel, int, int, int, int) { Solid(pixel, 0, 0, 0, 0); }
void FillRed(uint8_t* pixel, int, int, int, int) { Solid(pixel, 255, 0, 0, 0); }
void FillGray(uint8_t* pixel, int, int, int, int) { Solid(pixel, 127, 127, 127, 127); }
void FillNeutral(uint8_t* pixel, int, int, int, int) { Solid(pixel, 128, 128, 128, 128); }
void FillNeutralVoxel(uint8_t* pixel, int, int, int, int, int, int) { Solid(pixel, 128, 128, 128, 128); }
void FillNeutralCube(uint8_t* pixel, const float*) { Solid(pixel, 128, 128, 128, 128); }

// The column is the value, so a full ramp needs a width of 256: x = 255 gives 255, while x = 256
// would wrap back to 0.
void FillGrayRamp(uint8_t* pixel, int x, int, int, int)
{
    const uint8_t value = static_cast<uint8_t>(x);
    Solid(pixel, value, value, value, value);
}

// Ignores the coordinates and takes the generator's next value, so the table depends on the
// creation loop visiting pixels row by row with x fastest. Another order would put the same values
// elsewhere.
void FillRandomRotation(uint8_t* pixel, int, int, int, int)
{
    NextRandomRotationPixel(gRotation, pixel);
}

void FillHaloFalloff(uint8_t* pixel, int x, int y, int width, int height)
{
    *pixel = HaloFalloffAlpha(x, y, width, height);
}

void FillAttenuation16(uint16_t* pixel, int x, int, int width, int)
{
    *pixel = LightAttenuation16(x, width);
}

void FillAttenuation8(uint8_t* pixel, int x, int, int width, int)
{
    *pixel = LightAttenuation8(x, width);
}

void FillDitherMask(uint8_t* pixel, int x, int y, int z, int, int, int)
{
    *pixel = DitherMaskAlpha(x, y, z);
}

// Accepts null, so a texture the device cannot have simply leaves its slot at 0.
void Keep(BuiltinTextureSlot slot, const Object* texture)
{
    gTextures[slot] = texture != nullptr ? texture->GetInstanceID() : 0;
}

template <class T>
T* MakeHidden()
{
    T* texture = CreateObjectOfType<T>(kMemBaseObject);
    texture->SetHideFlags(kHideAndDontSave);
    return texture;
}

// The device id of a kept texture, 0 when it is absent.
TextureID IdOf(BuiltinTextureSlot slot)
{
    Texture* texture = Find<Texture>(slot);
    return texture != nullptr ? texture->GetTextureID() : 0;
}
} // namespace builtin_textures

// Only level 0 is filled; smaller levels, when asked for, are derived from it by
// ApplyRebuildingMipmaps. Pixels are addressed without row padding, and fill must write no more
// than one pixel of the format.
Texture2D* CreateBuiltinTexture2D(int width, int height, int format, BuiltinPixelFunction fill, bool mipMap)
{
    Texture2D* texture = builtin_textures::MakeHidden<Texture2D>();
    texture->InitTexture(width, height, format, mipMap ? kTextureInitMipMap : 0, 1);
    texture->GetSettings().m_Aniso = 0;
    const int bytesPerPixel = GetBytesFromTextureFormat(format);
    // Without a pixel buffer the fill is skipped, but the texture is still applied and returned.
    if (uint8_t* data = texture->GetRawImageData())
    {
        for (int y = 0; y < height; ++y)
        {
            // The size_t cast widens the whole product. In a 16-wide RGBA32 image, pixel (3, 2)
            // starts at byte (2 * 16 + 3) * 4 = 140.
            for (int x = 0; x < width; ++x)
                fill(data + (static_cast<size_t>(y) * width + x) * bytesPerPixel, x, y, width, height);
        }
    }
    if (mipMap)
        texture->ApplyRebuildingMipmaps();
    else
        texture->ApplyKeepingMipmaps();
    return texture;
}

// Steps two bytes a pixel whatever the format says, so the format must be a 16-bit one.
Texture2D* CreateBuiltinTexture2D16(int width, int height, int format, BuiltinPixel16Function fill, bool mipMap)
{
    Texture2D* texture = builtin_textures::MakeHidden<Texture2D>();
    texture->InitTexture(width, height, format, mipMap ? kTextureInitMipMap : 0, 1);
    texture->GetSettings().m_Aniso = 0;
    if (uint8_t* data = texture->GetRawImageData())
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                // The fill writes an aligned local and memcpy moves it, so the byte buffer is
                // never accessed as uint16_t.
                uint16_t value = 0;
                fill(&value, x, y, width, height);
                std::memcpy(data + (static_cast<size_t>(y) * width + x) * sizeof(uint16_t), &value, sizeof(value));
            }
        }
    }
    if (mipMap)
        texture->ApplyRebuildingMipmaps();
    else
        texture->ApplyKeepingMipmaps();
    return texture;
}

Texture3D* CreateBuiltinTexture3D(int width, int height, int depth, int format, BuiltinVoxelFunction fill)
{
    Texture3D* texture = builtin_textures::MakeHidden<Texture3D>();
    texture->InitTexture(width, height, depth, format, false);
    const int bytesPerPixel = GetBytesFromTextureFormat(format);
    if (uint8_t* data = texture->GetImageData())
    {
        for (int z = 0; z < depth; ++z)
        {
            for (int y = 0; y < height; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    // Slices follow each other, and rows follow each other within a slice: in a 4
                    // x 4 x 16 volume, voxel (1, 2, 3) has index (3 * 4 + 2) * 4 + 1 = 57.
                    const size_t index = (static_cast<size_t>(z) * height + y) * width + x;
                    fill(data + index * bytesPerPixel, x, y, z, width, height, depth);
                }
            }
        }
    }
    texture->UpdateImageData(false);
    return texture;
}

// The size must be a power of two, since Cubemap::InitTexture refuses other sides. The direction
// given to fill is not normalised: the component along the face's own axis is 1 or -1.
Cubemap* CreateBuiltinCubemap(int size, int format, BuiltinCubePixelFunction fill)
{
    // Per face +X, -X, +Y, -Y, +Z, -Z: which axes the column and row walk and their signs.
    static const int kU[6] = {2, 2, 0, 0, 0, 0};
    static const int kV[6] = {1, 1, 2, 2, 1, 1};
    static const int kN[6] = {0, 0, 1, 1, 2, 2};
    static const float kSU[6] = {-1, 1, 1, 1, 1, -1};
    static const float kSV[6] = {-1, -1, 1, -1, -1, -1};
    static const float kSN[6] = {1, -1, 1, -1, 1, -1};
    Cubemap* texture = builtin_textures::MakeHidden<Cubemap>();
    texture->InitTexture(size, size, format, 0, kCubemapFaceCount);
    const int bytesPerPixel = GetBytesFromTextureFormat(format);
    if (uint8_t* data = texture->GetRawImageData())
    {
        // No mip levels are asked for, so a face is just its level 0 and the next face follows
        // directly.
        const size_t faceBytes = static_cast<size_t>(size) * size * bytesPerPixel;
        for (int face = 0; face < kCubemapFaceCount; ++face)
        {
            for (int row = 0; row < size; ++row)
            {
                for (int column = 0; column < size; ++column)
                {
                    // Coordinates start at -1 and step by 2 / size, so size 4 gives -1, -0.5, 0
                    // and 0.5. On face 0 at column 0, row 0 the tables give z = -1 * -1 = 1, y = 1
                    // and x = 1.
                    float direction[3];
                    direction[kU[face]] = kSU[face] * (2.0f * column / size - 1.0f);
                    direction[kV[face]] = kSV[face] * (2.0f * row / size - 1.0f);
                    direction[kN[face]] = kSN[face];
                    fill(data + face * faceBytes + (static_cast<size_t>(row) * size + column) * bytesPerPixel,
                         direction);
                }
            }
        }
    }
    texture->ApplyKeepingMipmaps();
    texture->SetWrapMode(kTexWrapClamp);
    texture->ApplySettings();
    return texture;
}

void InitializeBuiltinTextures()
{
    using namespace builtin_textures;
    if (gInitialized)
        return;
    gInitialized = true;
    // Has to come before the kRandomRotation fill, which draws 256 pixels from it. Without the
    // reset, a restart after cleanup would continue the old sequence.
    gRotation = RandomRotationGenerator();
    const DeviceCapabilities& caps = GetDeviceCapabilities();

    Keep(kBump, CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &FillBump, false));
    Keep(kWhite, CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &FillWhite, false));
    Keep(kBlack, CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &FillBlack, false));
    Keep(kRandomRotation, CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, &FillRandomRotation, false));
    Keep(kRed, CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &FillRed, true));
    Keep(kGray, CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, &FillGray, false));

    Texture2D* ramp = CreateBuiltinTexture2D(256, 2, kTexFormatRGBA32, &FillGrayRamp, false);
    // Clamping keeps a filtered lookup at the white end from blending with the black end.
    ramp->SetWrapMode(kTexWrapClamp);
    ramp->ApplySettings();
    Keep(kGrayRamp, ramp);

    Texture2D* halo = CreateBuiltinTexture2D(64, 64, kTexFormatAlpha8, &FillHaloFalloff, false);
    halo->SetWrapMode(kTexWrapClamp);
    Keep(kHaloFalloff, halo);

    // Devices without Alpha16 fall back to an 8-bit table of the same width, so the lookup
    // coordinate means the same in both.
    Texture2D* attenuation = caps.supportsTextureFormat[kTexFormatAlpha16]
                                 ? CreateBuiltinTexture2D16(1024, 1, kTexFormatAlpha16, &FillAttenuation16, false)
                                 : CreateBuiltinTexture2D(1024, 1, kTexFormatAlpha8, &FillAttenuation8, false);
    attenuation->SetWrapMode(kTexWrapClamp);
    Keep(kLightAttenuation, attenuation);

    Keep(kDefault2D, CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, &FillNeutral, false));
    // Without 3D textures this slot and the dither slot stay 0, and the 3D default set below is
    // then 0 as well.
    Keep(kDefault3D, caps.has3DTextures ? CreateBuiltinTexture3D(1, 1, 1, kTexFormatRGBA32, &FillNeutralVoxel)
                                        : nullptr);
    Keep(kDefaultCube, CreateBuiltinCubemap(1, kTexFormatRGBA32, &FillNeutralCube));
    Texture3D* dither = nullptr;
    if (caps.has3DTextures)
    {
        dither = CreateBuiltinTexture3D(4, 4, 16, kTexFormatAlpha8, &FillDitherMask);
        dither->GetSettings().m_Aniso = 0;
        dither->SetFilterMode(kTexFilterPoint);
    }
    Keep(kDitherMask, dither);

    // The slots have been filled by now, so IdOf can answer. The unspecific dimension shares the
    // 2D default.
    SetDefaultTextureForDimension(kTexDim2D, IdOf(kDefault2D));
    SetDefaultTextureForDimension(kTexDimAny, IdOf(kDefault2D));
    SetDefaultTextureForDimension(kTexDim3D, IdOf(kDefault3D));
    SetDefaultTextureForDimension(kTexDimCube, IdOf(kDefaultCube));
    RegisterBuiltinTextureProperties();
}

// Only reads gTextures and rewrites the device's bindings, so it can be repeated. Without a device
// it does nothing.
void RegisterBuiltinTextureProperties()
{
    using namespace builtin_textures;
    if (!IsGfxDeviceCreated())
        return;
    struct Binding
    {
        const char* name;
        BuiltinTextureSlot texture;
    };
    static const Binding kBindings[] = {
        {"white", kWhite},
        {"black", kBlack},
        {"red", kRed},
        {"gray", kGray},
        {"grey", kGray},
        {"grayscaleRamp", kGrayRamp},
        {"greyscaleRamp", kGrayRamp},
        {"bump", kBump},
        {"lightmap", kBlack},
        {"darev_Lightmap", kBlack},
        {"darev_LightmapInd", kBlack},
        {"darev_LightmapThird", kBlack},
        {"_DitherMaskLOD", kDitherMask},
        {"darev_RandomRotation16", kRandomRotation},
    };
    InitializeBuiltinShaderParamNames();
    BuiltinParamValues& builtins = GetGfxDevice().GetBuiltinParamValues();
    for (const Binding& binding : kBindings)
    {
        int slot = 0;
        if (!IsTexEnvBuiltinParam(binding.name, slot))
            continue;
        // The lookup result is not tested: -1 is the starting index for a name whose size vector,
        // such as "white_TexelSize", is not a built-in parameter.
        int texelSizeIndex = -1;
        IsVectorBuiltinParam((std::string(binding.name) + "_TexelSize").c_str(), texelSizeIndex);
        builtins.textures[slot].SetBuiltinTexture(Find<Texture>(binding.texture), nullptr, texelSizeIndex);
    }
}

// Textures that are already gone are passed over by the map lookup. The defaults are cleared too,
// as they would otherwise keep the ids of destroyed textures.
void CleanupBuiltinTextures()
{
    using namespace builtin_textures;
    for (InstanceID& id : gTextures)
    {
        if (Object* texture = FindObjectInMap(id))
            DestroySingleObject(texture);
        id = 0;
    }
    for (int dimension = 0; dimension < kTexDimCount; ++dimension)
        SetDefaultTextureForDimension(dimension, 0);
    gInitialized = false;
}

// Null before InitializeBuiltinTextures and after CleanupBuiltinTextures, as with the other
// texture getters below; GetBlackTextureID answers 0 then.
Texture2D* GetWhiteTexture()
{
    return builtin_textures::Find<Texture2D>(builtin_textures::kWhite);
}

Texture2D* GetBlackTexture()
{
    return builtin_textures::Find<Texture2D>(builtin_textures::kBlack);
}

TextureID GetBlackTextureID()
{
    return builtin_textures::IdOf(builtin_textures::kBlack);
}

Texture2D* GetLightAttenuationTexture()
{
    return builtin_textures::Find<Texture2D>(builtin_textures::kLightAttenuation);
}

Texture2D* GetHaloFalloffTexture()
{
    return builtin_textures::Find<Texture2D>(builtin_textures::kHaloFalloff);
}

// Counts slots whose object still exists: 13 after a full start, or 11 on a device without 3D
// textures, where the 3D default and the dither mask are absent.
int GetBuiltinTextureCount()
{
    int count = 0;
    for (InstanceID id : builtin_textures::gTextures)
        count += id != 0 && FindObjectInMap(id) != nullptr ? 1 : 0;
    return count;
}
