// The fixed-function texture combiner handle a device hands out: the caller's texture
// environment descriptions, not copied, which must outlive the handle.
#pragma once

#include <cstdint>

struct TextureCombinerDesc
{
    int32_t textureNameId = -1;
    uint32_t colorCombiner = 0;
    uint32_t alphaCombiner = 0;
    // Constant colour: per component a literal, or the float property when its id is not -1.
    struct Component
    {
        float value = 0.0f;
        int32_t nameId = -1;
    } constantColor[4];
    // A whole-vector property for the constant colour, or -1.
    int32_t constantColorNameId = -1;
};

struct TextureCombiners
{
    int32_t count = 0;
    const TextureCombinerDesc* descriptions = nullptr;
};
