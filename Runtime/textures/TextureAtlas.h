// Texture atlas packing: 2D textures placed side by side in one Texture2D, each input getting
// the rectangle it occupies in atlas units (0..1). The atlas grows from a first guess up to a
// maximum, then shrinks every input by a quarter per step until they fit. Inputs that are all
// DXT1/DXT5 keep their blocks; otherwise every input is blitted, scaled where needed. Uses
// Texture2D, the image views and the compressed-block copies.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Rect.h"

class Texture2D;

// A node of the placement tree: a leaf, or two children after a split.
struct AtlasNode
{
    AtlasNode* children[2] = {nullptr, nullptr};
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // atlas pixels
    bool taken = false;

    AtlasNode() = default;
    AtlasNode(const AtlasNode&) = delete;
    AtlasNode& operator=(const AtlasNode&) = delete;
    ~AtlasNode() { Reset(); }

    // The taken leaf holding a width x height texture with padding right and below, or null.
    AtlasNode* Insert(bool blockAligned, float width, float height, float padding);
    void SetRect(float inX, float inY, float inWidth, float inHeight)
    {
        x = inX;
        y = inY;
        width = inWidth;
        height = inHeight;
    }
    // Frees both subtrees and clears the taken flag; the rectangle stays.
    void Reset();
};

// False when the textures cannot be placed; the atlas and the rectangles of non-null entries
// are then untouched. Null entries get (0, 0, 0, 0); repeated textures share one place.
bool PackTexturesIntoAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures,
                           Rectf* outRects, int padding, bool upload, bool makeNoLongerReadable);
// count distinct, non-null textures; initOptions are added to Texture2D::InitTexture's flags.
bool PackDistinctTextures(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures,
                          Rectf* outRects, int padding, int initOptions);
