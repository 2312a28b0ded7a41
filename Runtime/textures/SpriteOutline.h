// Sprite outlines: the alpha of a texture rectangle thresholded into a mask, grown, traced into
// closed paths on the grid of vader corners (outer boundaries counter-clockwise, holes
// clockwise), straightened, pushed outward, simplified in ways that only grow the shape and
// rounded to whole pixels; on request triangulated into a sprite mesh. Uses Texture2D's RGBA32
// decoding and the polygon tessellator (SpriteTessellation).
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector4.h"

class Texture2D;
struct SpriteVertex;

struct SpriteOutlineRequest
{
    const Texture2D* texture = nullptr;
    Rectf rect;      // in texture pixels
    Vector2f offset; // pivot from the rectangle's centre, in pixels
    int alphaThreshold = 0; // a vader counts when its alpha is strictly greater
    bool holes = true;
    int extrude = 0;      // pixels; 0 means 1, above 32 means 32
    int simplifyMode = 1; // 1 outward vertex removal, else farthest-point refinement
    float pixelsToUnits = 100.0f;
    // At least 0: the tolerance is 1 - detail; negative: the tolerance is chosen from the area.
    float detail = 0.25f;
};

// Outputs left null are not computed.
struct SpriteOutlineOutputs
{
    std::vector<std::vector<Vector2f>>* paths = nullptr; // local units
    std::vector<SpriteVertex>* vertices = nullptr;
    std::vector<uint16_t>* indices = nullptr;
    Rectf* tracedRect = nullptr; // pixels of the cropped image
    Vector4f* uvTransform = nullptr;
};

// Nothing happens without a texture; a texture whose pixels cannot be read logs the readable
// texture error and writes no output.
void GenerateSpriteOutline(const SpriteOutlineRequest& request, SpriteOutlineOutputs& outputs);

// A w x h RGBA32 image (row 0 at the bottom) into paths in corner units, each with its sign
// ('+' outer, '-' hole); the building block of GenerateSpriteOutline.
struct TracedOutlinePath
{
    std::vector<Vector2f> points;
    char sign = '+';
    Rectf bounds;
};
void BuildOutlinePaths(const uint8_t* pixels, int width, int height, int alphaThreshold, bool holes, int extrude,
                       int simplifyMode, float tolerance, std::vector<TracedOutlinePath>& paths);

// Drops every point within 1e-4 of the segment joining its neighbours, the ends included.
void RemoveNearlyCollinearPoints(std::vector<Vector2f>& points);
