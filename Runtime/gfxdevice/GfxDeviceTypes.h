// The records that cross the graphics device interface: render-state enums and
// descriptions, the state objects made from them, texture ids, render-surface handles
// and primitive topologies. Plain data; every back-end shares them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <tuple>

enum CompareFunction : int32_t
{
    kFuncDisabled = 0,
    kFuncNever,
    kFuncLess,
    kFuncEqual,
    kFuncLEqual,
    kFuncGreater,
    kFuncNotEqual,
    kFuncGEqual,
    kFuncAlways,
};

enum BlendMode : int32_t
{
    kBlendZero = 0,
    kBlendOne,
    kBlendDstColor,
    kBlendSrcColor,
    kBlendOneMinusDstColor,
    kBlendSrcAlpha,
    kBlendOneMinusSrcColor,
    kBlendDstAlpha,
    kBlendOneMinusDstAlpha,
    kBlendSrcAlphaSaturate,
    kBlendOneMinusSrcAlpha,
};

// 5 to 20 are logical operations no device supports.
enum BlendOp : int32_t
{
    kBlendOpAdd = 0,
    kBlendOpSub,
    kBlendOpRevSub,
    kBlendOpMin,
    kBlendOpMax,
};

enum StencilOp : int32_t
{
    kStencilKeep = 0,
    kStencilZero,
    kStencilReplace,
    kStencilIncrSat,
    kStencilDecrSat,
    kStencilInvert,
    kStencilIncrWrap,
    kStencilDecrWrap,
};

enum CullMode : int32_t
{
    kCullOff = 0,
    kCullFront,
    kCullBack,
};

// Colour write mask bits.
enum ColorWriteMask : int32_t
{
    kColorWriteA = 1,
    kColorWriteB = 2,
    kColorWriteG = 4,
    kColorWriteR = 8,
    kColorWriteAll = 15,
};

enum PrimitiveTopology : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip,
    kPrimitiveQuads,
    kPrimitiveLines,
    kPrimitiveLineStrip,
    kPrimitivePoints,
};

// Primitives that statistics count for n indices (or vertices) of a topology.
inline int32_t GetPrimitiveCount(int32_t count, PrimitiveTopology topology)
{
    switch (topology)
    {
    case kPrimitiveTriangles: return count / 3;
    case kPrimitiveTriangleStrip: return count - 2;
    case kPrimitiveQuads: return (count / 4) * 2;
    case kPrimitiveLines: return count / 2;
    case kPrimitiveLineStrip: return count - 1;
    case kPrimitivePoints: return count;
    }
    return 0;
}

struct BlendStateDesc
{
    int32_t srcBlend = kBlendOne;
    int32_t dstBlend = kBlendZero;
    int32_t srcBlendAlpha = kBlendOne;
    int32_t dstBlendAlpha = kBlendZero;
    int32_t blendOp = kBlendOpAdd;
    int32_t blendOpAlpha = kBlendOpAdd;
    int32_t colorWriteMask = kColorWriteAll;
    int32_t alphaTest = kFuncDisabled;
    bool alphaToCoverage = false;

    // (One, Zero, One, Zero) draws the source unchanged whatever the operations say.
    bool IsBlendingOff() const
    {
        return srcBlend == kBlendOne && dstBlend == kBlendZero && srcBlendAlpha == kBlendOne &&
               dstBlendAlpha == kBlendZero;
    }
    auto Key() const
    {
        return std::tie(srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha, blendOp, blendOpAlpha, colorWriteMask,
                        alphaTest, alphaToCoverage);
    }
    bool operator<(const BlendStateDesc& other) const { return Key() < other.Key(); }
};

struct DepthStateDesc
{
    bool depthWrite = true;
    int32_t depthFunc = kFuncLEqual;

    auto Key() const { return std::tie(depthWrite, depthFunc); }
    bool operator<(const DepthStateDesc& other) const { return Key() < other.Key(); }
};

struct StencilStateDesc
{
    bool stencilEnable = false;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    int32_t stencilFuncFront = kFuncAlways;
    int32_t stencilPassOpFront = kStencilKeep;
    int32_t stencilFailOpFront = kStencilKeep;
    int32_t stencilZFailOpFront = kStencilKeep;
    int32_t stencilFuncBack = kFuncAlways;
    int32_t stencilPassOpBack = kStencilKeep;
    int32_t stencilFailOpBack = kStencilKeep;
    int32_t stencilZFailOpBack = kStencilKeep;

    auto Key() const
    {
        return std::tie(stencilEnable, readMask, writeMask, stencilFuncFront, stencilPassOpFront, stencilFailOpFront,
                        stencilZFailOpFront, stencilFuncBack, stencilPassOpBack, stencilFailOpBack,
                        stencilZFailOpBack);
    }
    bool operator<(const StencilStateDesc& other) const { return Key() < other.Key(); }
};

struct RasterStateDesc
{
    int32_t cullMode = kCullBack;
    int32_t depthBias = 0;
    float slopeScaledDepthBias = 0.0f;

    // The slope comes from a material float and may be NaN, which compares neither less nor
    // greater than anything: the state cache's order would stop being strict and hand a NaN
    // description another one's object. Ordered by its bits instead, every NaN is one value of
    // its own; 0 and -0 stay one.
    static uint32_t SlopeOrderKey(float slope)
    {
        if (slope != slope)
            return 0x7FC00000u;
        return slope == 0.0f ? 0u : std::bit_cast<uint32_t>(slope);
    }
    auto Key() const { return std::make_tuple(cullMode, depthBias, SlopeOrderKey(slopeScaledDepthBias)); }
    bool operator<(const RasterStateDesc& other) const { return Key() < other.Key(); }
};

// Each state object starts with an exact copy of its description; back-ends derive
// from them to append values they compute once.
struct BlendStateObject
{
    BlendStateDesc sourceState;
};
struct DepthStateObject
{
    DepthStateDesc sourceState;
};
struct StencilStateObject
{
    StencilStateDesc sourceState;
};
struct RasterStateObject
{
    RasterStateDesc sourceState;
};

// Names one device texture; 0 is none. Carried as 64 bits through the texture-id map.
using TextureID = uint32_t;

struct RenderSurfaceBase;
// A render surface record; copying a handle copies the pointer only.
struct RenderSurfaceHandle
{
    RenderSurfaceBase* object = nullptr;

    bool IsValid() const { return object != nullptr; }
    bool operator==(const RenderSurfaceHandle& other) const { return object == other.object; }
};

enum GfxRendererId : int32_t
{
    kGfxRendererNone = 0,
    kGfxRendererUnsupported = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

enum ShaderProgramType : int32_t
{
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderTypeCount = 6,
};

enum FogMode : int32_t
{
    kFogDisabled = 0,
    kFogLinear,
    kFogExp,
    kFogExp2,
    kFogModeCount,
};

// A float a display list re-reads from a property sheet when replayed: the constant
// value, or the property nameId's value when nameId is not -1.
struct FloatPropertyRef
{
    float value = 0.0f;
    int32_t nameId = -1;
};

// A vector property, or (nameId -1) four float references.
struct VectorPropertyRef
{
    int32_t nameId = -1;
    FloatPropertyRef components[4];
};

// One entry of a material property block: rows x columns x count floats from
// valueOffset; a texture dimension other than 0 marks a texture binding.
struct PropertyBlockEntry
{
    int32_t nameId;
    uint8_t rows;
    uint8_t columns;
    uint8_t textureDimension;
    int32_t count;
    int32_t valueOffset;
};

// A view of a material property block's two arrays.
struct MaterialPropertyBlockView
{
    const PropertyBlockEntry* entries = nullptr;
    size_t entryCount = 0;
    const float* values = nullptr;
    size_t valueCount = 0;
};

// A fixed-function light as the device's SetLight takes it.
struct GfxVertexLight
{
    float position[3] = {};
    float spotDirection[3] = {0, 0, 1};
    float color[4] = {};
    float range = 0.0f;
    float quadAtten = 0.0f;
    float spotAngle = -1.0f;
    int32_t type = 0; // 1 = directional
};

constexpr int32_t kLightDirectional = 1;

struct GfxFogParams
{
    int32_t mode = kFogDisabled;
    float color[4] = {};
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

// 64-bit handle of the reserved resource slots; 0 is empty.
using GfxResourceHandle = uint64_t;
