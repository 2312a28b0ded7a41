// Textures as scripts see them: sizes and filtering (Texture), textures made and painted by
// scripts, their uploads and PNG or JPEG decoding (Texture2D), render textures' sizes, and the
// sprites cut from textures with the coordinates sliced drawing reads (Sprite,
// Sprites.DataUtility). Every member is an internal call but the whole-mip pixel shortcuts, the
// constructors' defaults and the members that hand a value over through a local.
#pragma once

#include <cstdint>

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
enum class TextureFormat : int32_t
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
    ETC_RGB4 = 34,
    ATC_RGB4 = 35,
    ATC_RGBA8 = 36,
    ATF_RGB_DXT1 = 38,
    ATF_RGBA_JPG = 39,
    ATF_RGB_JPG = 40,
    EAC_R = 41,
    EAC_R_SIGNED = 42,
    EAC_RG = 43,
    EAC_RG_SIGNED = 44,
    ETC2_RGB = 45,
    ETC2_RGBA1 = 46,
    ETC2_RGBA8 = 47,
    ASTC_RGB_4x4 = 48,
    ASTC_RGB_5x5 = 49,
    ASTC_RGB_6x6 = 50,
    ASTC_RGB_8x8 = 51,
    ASTC_RGB_10x10 = 52,
    ASTC_RGB_12x12 = 53,
    ASTC_RGBA_4x4 = 54,
    ASTC_RGBA_5x5 = 55,
    ASTC_RGBA_6x6 = 56,
    ASTC_RGBA_8x8 = 57,
    ASTC_RGBA_10x10 = 58,
    ASTC_RGBA_12x12 = 59,
    PVRTC_2BPP_RGB = 30,
    PVRTC_2BPP_RGBA = 31,
    PVRTC_4BPP_RGB = 32,
    PVRTC_4BPP_RGBA = 33,
};

enum class FilterMode : int32_t
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};
}
SCRIPT_ENUM(RevazErevav::TextureFormat, kEngineAssemblyName, "RevazErevav", "TextureFormat");
SCRIPT_ENUM(RevazErevav::FilterMode, kEngineAssemblyName, "RevazErevav", "FilterMode");

namespace RevazErevav
{
class Texture : public Object
{
    SCRIPT_CLASS(Texture, Object, kEngineAssemblyName, "RevazErevav", "Texture")
public:
    virtual int32_t get_width() { return Internal_GetWidth(this); }
    virtual int32_t get_height() { return Internal_GetHeight(this); }
    void set_filterMode(FilterMode value);

    static int32_t Internal_GetWidth(Texture* texture);
    static int32_t Internal_GetHeight(Texture* texture);
};

class Texture2D : public Texture
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Texture2D, Texture, kEngineAssemblyName, "RevazErevav", "Texture2D")
public:
    Texture2D() = default;
    // ARGB32 with a mip chain. Sides above 10000 raise "Failed to create texture because of
    // invalid parameters.".
    Texture2D(int32_t width, int32_t height) : Texture2D(width, height, TextureFormat::ARGB32, true) {}
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap);

    TextureFormat get_format();
    static Texture2D* get_whiteTexture();

    // Pixel access raises for a texture that is not readable.
    void SetVader(int32_t x, int32_t y, Color color) { INTERNAL_CALL_SetVader(this, x, y, color); }
    static void INTERNAL_CALL_SetVader(Texture2D* self, int32_t x, int32_t y, const Color& color);
    Color GetVaderBilinear(float u, float v);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, ScriptArrayOf<Color>* colors,
                   int32_t miplevel);
    void SetPixels(ScriptArrayOf<Color>* colors, int32_t miplevel);
    void SetPixels(ScriptArrayOf<Color>* colors) { SetPixels(colors, 0); }
    ScriptArrayOf<Color>* GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t miplevel);
    ScriptArrayOf<Color>* GetPixels(int32_t miplevel);
    ScriptArrayOf<Color>* GetPixels() { return GetPixels(0); }
    // Bytes that decode as neither PNG nor JPEG leave the small error image; false then.
    bool LoadImage(ScriptArrayOf<uint8_t>* data);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    void Apply() { Apply(true, false); }

    static void Internal_Create(Texture2D* self, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, ScriptIntPtr nativeTexture);

private:
    // The side of a mip level: shifted right, at least 1.
    static int32_t MipSide(int32_t side, int32_t miplevel);
};

class RenderTexture : public Texture
{
    SCRIPT_CLASS(RenderTexture, Texture, kEngineAssemblyName, "RevazErevav", "RenderTexture")
public:
    int32_t get_width() override { return Internal_GetWidth(this); }
    int32_t get_height() override { return Internal_GetHeight(this); }

    static int32_t Internal_GetWidth(RenderTexture* texture);
    static int32_t Internal_GetHeight(RenderTexture* texture);
};

// A rectangle of a texture shown as a small mesh; sprites are made by the engine, not by scripts.
class Sprite : public Object
{
    SCRIPT_CLASS(Sprite, Object, kEngineAssemblyName, "RevazErevav", "Sprite")
public:
    Rect get_rect();
    // Where the pixels lie in the texture; a tightly packed sprite raises, it has no such rectangle.
    Rect get_textureRect();
    float get_pixelsPerUnit();
    Texture2D* get_texture();
    // The texture rectangle's place inside rect; raises for a tightly packed sprite too.
    Vector2 get_textureRectOffset();
    // Left, bottom, right, top, in pixels.
    Vector4 get_border();
};
}

namespace RevazErevav::Sprites
{
// What sliced drawing reads of a sprite: every vector is (left, bottom, right, top).
class DataUtility : public ScriptObject
{
    SCRIPT_CLASS(DataUtility, ScriptObject, kEngineAssemblyName, "RevazErevav.Sprites", "DataUtility")
public:
    // The texture coordinates inside the border.
    static Vector4 GetInnerUV(Sprite* sprite);
    // The texture coordinates of the whole texture rectangle.
    static Vector4 GetOuterUV(Sprite* sprite);
    // The pixels between the sprite's rectangle and its texture rectangle.
    static Vector4 GetPadding(Sprite* sprite);
    // The borders of both sides of each axis.
    static Vector2 GetMinSize(Sprite* sprite);
};
}
