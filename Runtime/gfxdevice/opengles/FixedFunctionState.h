// The fixed-function key: everything about the classic pipeline state (lights, colour
// material, fog, texture stages and their combiners, alpha test) that changes the shaders
// which emulate it. Devices build one per fixed-function draw and generate, compile and
// cache shaders by it; the comparisons below order the three caches.
#pragma once

#include <cstdint>

enum FixedFunctionFlags : uint16_t
{
    kFFLightingOn = 0x01,
    kFFSpecular = 0x02,
    kFFAllLightsDirectional = 0x04,
    kFFPoints = 0x08,
    kFFNoVertexColor = 0x10,
    kFFColorMaterialAmbientDiffuse = 0x20,
    kFFColorMaterialEmission = 0x40,
    kFFHasNormals = 0x100,
};

enum FixedFunctionTexGen : uint32_t
{
    kFFTexGenNone = 0,
    kFFTexGenSphereMap = 1,
    kFFTexGenObjectLinear = 2,
    kFFTexGenEyeLinear = 3,
    kFFTexGenCubeReflect = 4,
    kFFTexGenCubeNormal = 5,
};

constexpr int kFFMaxStages = 8;

struct FixedFunctionState
{
    uint32_t colorCombiners[kFFMaxStages];
    uint32_t alphaCombiners[kFFMaxStages];
    uint32_t texGenModes[kFFMaxStages];
    uint32_t lightTypes;        // 4 bits per light: 0 spot, 1 directional, 2 point
    uint32_t textureMatrixBits; // bit 2i: stage i applies its matrix; bit 2i+1: projected
    uint16_t flags;
    uint8_t cubeStages;
    uint8_t stageCount;
    uint8_t lightCount;
    int8_t fogMode;
    uint8_t alphaFunc;

    bool IsCubeStage(int stage) const { return (cubeStages >> stage & 1) != 0; }
    bool HasTextureMatrix(int stage) const { return (textureMatrixBits >> (2 * stage) & 1) != 0; }
    bool IsProjected(int stage) const { return (textureMatrixBits >> (2 * stage + 1) & 1) != 0; }
    int GetLightType(int light) const { return static_cast<int>(lightTypes >> (4 * light) & 0xF); }
    bool IsAlphaTestActive() const { return alphaFunc != 0 && alphaFunc != 8; }
    // The fog the generated shaders compute. The mode comes from scene data or a script
    // unchecked: one past exponential squared fogs as that last mode, as the GLSL programs
    // draw it, instead of declaring fog varyings that no statement writes.
    int GetShaderFogMode() const { return fogMode <= 0 ? 0 : (fogMode > 3 ? 3 : fogMode); }
    bool NeedsEyePosition() const;
    bool UsesSphereMap() const;
    bool UsesTextureMatrices() const;
};

// Strict orders over the fields each generated part depends on: the whole key for
// programs, the vertex-relevant fields (all but the alpha test) for vertex shaders, the
// fragment-relevant ones (no lighting) for fragment shaders.
struct FixedFunctionProgramKeyLess
{
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};
struct FixedFunctionVertexKeyLess
{
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};
struct FixedFunctionFragmentKeyLess
{
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};
