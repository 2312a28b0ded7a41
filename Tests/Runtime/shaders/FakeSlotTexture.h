// A texture for slot tests: fixed id, dimension and sizes that a test sets directly.
#pragma once

#include "Runtime/shaders/TexEnvTexture.h"

// The getters read the fields at each call, so a test can change a field after construction and
// the next call returns the new value.
class FakeSlotTexture : public TexEnvTexture
{
public:
    FakeSlotTexture(TextureID id, int dimension, int width = 4, int height = 4)
        : id(id), dimension(dimension), width(width), height(height)
    {
    }

    TextureID GetTextureID() const override { return id; }
    int GetDimension() const override { return dimension; }
    // Derived from the width at each call: 8 gives 0.125. A width of 0 would divide by zero.
    float GetTexelSizeX() const override { return 1.0f / static_cast<float>(width); }
    float GetTexelSizeY() const override { return 1.0f / static_cast<float>(height); }
    int GetGLWidth() const override { return width; }
    int GetGLHeight() const override { return height; }
    float GetUVScaleX() const override { return uvScale[0]; }
    float GetUVScaleY() const override { return uvScale[1]; }
    float GetTexEnvMipBias() const override { return mipBias; }

    TextureID id;
    int dimension;
    int width;
    int height;
    // Not constructor arguments: a test that needs another scale or mip bias assigns these
    // directly.
    float uvScale[2] = {1.0f, 1.0f};
    float mipBias = 0.0f;
};
