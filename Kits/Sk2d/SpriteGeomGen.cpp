/*
 * Fills arrays supplied by the caller with the vertices and triangle indices of sprites drawn
 * whole, clipped, sliced with borders or tiled, and of box and collider meshes. The Desc methods
 * give the counts to size the arrays by; the matching Geom and Indices methods must then get the
 * same definition and dimensions, or the counts no longer agree. In the arrays, offset is the
 * first slot to write, while vStart is added to each index so that several sprites can share one
 * mesh. Only boxScaleMatrix is kept between calls.
 */
#include "Kits/Sk2d/SpriteGeomGen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Values/Int32Conversion.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;

namespace
{

SE::Vector3 GgScaled(SE::Vector3 v, SE::Vector3 s)
{
    return SE::Vector3(v.x * s.x, v.y * s.y, v.z * s.z);
}

float GgLerp(float a, float b, float t)
{
    return SE::Mathf::Lerp(a, b, t);
}

// Toward zero, saturating as the device's conversion does (NaN gives 0).
float GgTrunc(float value)
{
    // Passing through int32 drops the fraction: 7.5 gives 7 and -7.5 gives -7, where a floor would
    // give -8.
    return static_cast<float>(SE::SaturatingInt32(value));
}

// GgColumn (0 left, 1 centre, 2 right) and row (0 lower, 1 middle, 2 upper); -1 outside 0-8.
int32_t GgColumn(sk2dBaseSprite::Anchor anchor)
{
    const int32_t value = static_cast<int32_t>(anchor);
    // Anchor 5 gives column 2 and, in GgRow, row 1: middle right. The -1 for other values matches
    // no case in the callers' switches, so that axis simply keeps its 0 offset.
    return value >= 0 && value <= 8 ? value % 3 : -1;
}

int32_t GgRow(sk2dBaseSprite::Anchor anchor)
{
    const int32_t value = static_cast<int32_t>(anchor);
    return value >= 0 && value <= 8 ? value / 3 : -1;
}

// The cube from -1 to +1: x from bit 1, y from bit 2, z from bit 0 of the corner number.
const SE::Vector3 kBoxUnitVertices[8] = {
    {-1, -1, -1}, {-1, -1, 1}, {1, -1, -1}, {1, -1, 1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, -1}, {1, 1, 1},
};
// Two triangles for each of the six faces, three corner numbers per triangle. The first six
// entries use corners 0 to 3, the face at y = -1.
const int32_t kBoxIndicesFwd[36] = {2, 1, 0, 3, 1, 2, 4, 5, 6, 6, 5, 7, 6, 7, 3, 6, 3, 2,
                                    1, 5, 4, 0, 1, 4, 0, 4, 6, 2, 0, 6, 3, 7, 1, 1, 7, 5};
// Holds the same triangles as the forward table, slot by slot, with the corners of each in
// reverse: 2, 1, 0 there is 0, 1, 2 here. A change to one table needs the same change in the
// other.
const int32_t kBoxIndicesBack[36] = {0, 1, 2, 2, 1, 3, 6, 5, 4, 7, 5, 6, 3, 7, 6, 2, 3, 6,
                                     4, 5, 1, 4, 1, 0, 6, 4, 0, 6, 0, 2, 1, 7, 3, 5, 7, 1};

// Nine quads of the 4x4 grid, the centre quad last so that the border-only form is a prefix.
const int32_t kSlicedIndices[54] = {
    0, 4, 1, 1, 4, 5,     1, 5, 2, 2, 5, 6,     2, 6, 3, 3, 6, 7,     4, 8, 5, 5, 8, 9,     6, 10, 7, 7, 10, 11,
    8, 12, 9, 9, 12, 13,  9, 13, 10, 10, 13, 14, 10, 14, 11, 11, 14, 15, 5, 9, 6, 6, 9, 10,
};

// The clipped quad's texture coordinates for fractions c0 and c1 of the trimmed quad; a rotated
// sprite takes the atlas x from the vertical fraction and the atlas y from the horizontal one.
void GgClippedUVs(ScriptArrayOf<SE::Vector2>* uv, int32_t offset, sk2dSpriteDefinition* def, SE::Vector2 c0,
                SE::Vector2 c1)
{
    // Corners 0 and 3 are diagonally opposite, so these two fix the whole rectangle and the other
    // two corners are made by mixing their coordinates.
    const SE::Vector2 u0 = At(def->uvs, 0);
    const SE::Vector2 u3 = At(def->uvs, 3);
    if (def->flipped == FlipMode::Sk2d || def->flipped == FlipMode::TPackerCW)
    {
        // With u0 = (0, 0), u3 = (1, 1) and c0 = (0.25, 0), a becomes (0, 0.25): a cut from the
        // sprite's left side moves along the atlas y.
        const SE::Vector2 a(GgLerp(u0.x, u3.x, c0.y), GgLerp(u0.y, u3.y, c0.x));
        const SE::Vector2 b(GgLerp(u0.x, u3.x, c1.y), GgLerp(u0.y, u3.y, c1.x));
        At(uv, offset + 0) = SE::Vector2(a.x, a.y);
        // Vertex 1 is the lower right corner. Going right in a rotated sprite changes the atlas y,
        // so it takes b.y here, where the unrotated branch gives it b.x.
        At(uv, offset + 1) = SE::Vector2(a.x, b.y);
        At(uv, offset + 2) = SE::Vector2(b.x, a.y);
        At(uv, offset + 3) = SE::Vector2(b.x, b.y);
    }
    else
    {
        const SE::Vector2 a(GgLerp(u0.x, u3.x, c0.x), GgLerp(u0.y, u3.y, c0.y));
        const SE::Vector2 b(GgLerp(u0.x, u3.x, c1.x), GgLerp(u0.y, u3.y, c1.y));
        At(uv, offset + 0) = SE::Vector2(a.x, a.y);
        At(uv, offset + 1) = SE::Vector2(b.x, a.y);
        At(uv, offset + 2) = SE::Vector2(a.x, b.y);
        At(uv, offset + 3) = SE::Vector2(b.x, b.y);
    }
}

// The clipped quad's corners for fractions c0 and c1 of positions[0]..positions[3].
void GgClippedCorners(sk2dSpriteDefinition* def, SE::Vector3 scale, SE::Vector2 c0, SE::Vector2 c1, SE::Vector3& a,
                    SE::Vector3& b)
{
    const SE::Vector3 p0 = At(def->positions, 0);
    const SE::Vector3 p3 = At(def->positions, 3);
    // The scale is applied after the interpolation. For p0.x = -10, p3.x = 30, a fraction of 0.5
    // and a scale of 2, x is 10 * 2 = 20. Both corners take the z of p0, so the quad stays flat.
    a = SE::Vector3(GgLerp(p0.x, p3.x, c0.x) * scale.x, GgLerp(p0.y, p3.y, c0.y) * scale.y, p0.z * scale.z);
    b = SE::Vector3(GgLerp(p0.x, p3.x, c1.x) * scale.x, GgLerp(p0.y, p3.y, c1.y) * scale.y, p0.z * scale.z);
}

// Writes lower left, lower right, upper left, upper right. GgClippedUVs and the index lists count
// on this order. The z of b is not used.
void GgQuadPositions(ScriptArrayOf<SE::Vector3>* pos, int32_t offset, SE::Vector3 origin, SE::Vector3 a, SE::Vector3 b)
{
    At(pos, offset + 0) = origin + SE::Vector3(a.x, a.y, a.z);
    At(pos, offset + 1) = origin + SE::Vector3(b.x, a.y, a.z);
    At(pos, offset + 2) = origin + SE::Vector3(a.x, b.y, a.z);
    At(pos, offset + 3) = origin + SE::Vector3(b.x, b.y, a.z);
}

// The clipped and sliced methods all ask this same question, so they agree on other shapes: counts
// of zero, zero bounds and no vertices or indices written.
bool GgIsQuad(sk2dSpriteDefinition* def)
{
    return Length(Required(def)->positions) == 4;
}
}

SE::Vector2 sk2dSpriteGeomGen::GetAnchorOffset(Anchor anchor, float width, float height)
{
    // Vertical offsets run from the top: the upper row gives 0 and the lower row the full height,
    // the reverse of the sliced and tiled code. A 101 by 50 area gives (50, 25) for middle centre
    // and (0, 50) for lower left.
    SE::Vector2 offset(0.0f, 0.0f);
    switch (GgColumn(anchor))
    {
    case 1: offset.x = GgTrunc(width * 0.5f); break;
    case 2: offset.x = GgTrunc(width); break;
    default: break;
    }
    switch (GgRow(anchor))
    {
    case 0: offset.y = GgTrunc(height); break;
    case 1: offset.y = GgTrunc(height * 0.5f); break;
    default: break;
    }
    return offset;
}

void sk2dSpriteGeomGen::SetSpriteColors(Array<SE::Color32>* dest, int32_t offset, int32_t numVertices, SE::Color c,
                                        bool premulAlpha)
{
    // Must come before the conversion to Color32, which is done once for all vertices. (1, 0.5, 0,
    // 0.5) becomes (0.5, 0.25, 0, 0.5), with alpha unchanged. As c is passed by value, the
    // caller's colour stays as it was.
    if (premulAlpha)
        c = SE::Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    const SE::Color32 converted(c);
    for (int32_t i = 0; i < numVertices; ++i)
        At(dest, offset + i) = converted;
}

void sk2dSpriteGeomGen::GetSpriteGeomDesc(int32_t& numVertices, int32_t& numIndices, sk2dSpriteDefinition* spriteDef)
{
    // Keep this line first: it passes spriteDef through Required, and the next one uses the
    // pointer directly.
    numVertices = Length(Required(spriteDef)->positions);
    numIndices = Length(spriteDef->indices);
}

void sk2dSpriteGeomGen::SetSpriteGeom(Array<SE::Vector3>* pos, Array<SE::Vector2>* uv, Array<SE::Vector3>* norm,
                                      Array<SE::Vector4>* tang, int32_t offset, sk2dSpriteDefinition* spriteDef,
                                      SE::Vector3 scale)
{
    const int32_t count = Length(Required(spriteDef)->positions);
    for (int32_t i = 0; i < count; ++i)
        At(pos, offset + i) = GgScaled((*spriteDef->positions)[i], scale);
    // Runs over the length of uvs itself, not the position count, so a definition whose two arrays
    // differ in length fills the two outputs to different lengths.
    for (int32_t i = 0; i < Length(spriteDef->uvs); ++i)
        At(uv, offset + i) = (*spriteDef->uvs)[i];
    // A null norm or tang means the caller doesn't want that data. If the definition has none, the
    // loop doesn't run and the caller's array keeps its old contents. The values are copied as
    // stored, without the scale.
    if (norm != nullptr)
        for (int32_t i = 0; i < Sk2d::LengthOrZero(spriteDef->normals); ++i)
            At(norm, offset + i) = (*spriteDef->normals)[i];
    if (tang != nullptr)
        for (int32_t i = 0; i < Sk2d::LengthOrZero(spriteDef->tangents); ++i)
            At(tang, offset + i) = (*spriteDef->tangents)[i];
}

void sk2dSpriteGeomGen::SetSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t vStart,
                                         sk2dSpriteDefinition* spriteDef)
{
    // offset counts index slots and vStart counts vertices. With vStart 8, the stored indices 0,
    // 3, 1 are written as 8, 11, 9.
    for (int32_t i = 0; i < Length(Required(spriteDef)->indices); ++i)
        At(indices, offset + i) = vStart + (*spriteDef->indices)[i];
}

void sk2dSpriteGeomGen::GetClippedSpriteGeomDesc(int32_t& numVertices, int32_t& numIndices,
                                                 sk2dSpriteDefinition* spriteDef)
{
    const bool quad = GgIsQuad(spriteDef);
    numVertices = quad ? 4 : 0;
    numIndices = quad ? 6 : 0;
}

void sk2dSpriteGeomGen::SetClippedSpriteGeom(Array<SE::Vector3>* pos, Array<SE::Vector2>* uv, int32_t offset,
                                             SE::Vector3& boundsCenter, SE::Vector3& boundsExtents,
                                             sk2dSpriteDefinition* spriteDef, SE::Vector3 scale,
                                             SE::Vector2 clipBottomLeft, SE::Vector2 clipTopRight,
                                             float colliderOffsetZ, float colliderExtentZ)
{
    // The bounds are cleared before the shape test so that the early return also leaves defined
    // values in both outputs.
    boundsCenter = SE::Vector3::get_zero();
    boundsExtents = SE::Vector3::get_zero();
    if (!GgIsQuad(spriteDef))
        return;
    const SE::Vector3 uCenter = At(spriteDef->untrimmedBoundsData, 0);
    const SE::Vector3 uSize = At(spriteDef->untrimmedBoundsData, 1);
    const SE::Vector3 umin = uCenter - uSize * 0.5f;
    const SE::Vector3 umax = uCenter + uSize * 0.5f;
    // Clip fractions are measured on the untrimmed rectangle, so that trimming a sprite doesn't
    // shift where a cut falls. For an untrimmed width from 0 to 100, a left clip of 0.5 puts the
    // edge at 50.
    const float left = GgLerp(umin.x, umax.x, clipBottomLeft.x);
    const float right = GgLerp(umin.x, umax.x, clipTopRight.x);
    const float bottom = GgLerp(umin.y, umax.y, clipBottomLeft.y);
    const float top = GgLerp(umin.y, umax.y, clipTopRight.y);

    const SE::Vector3 tsize = At(spriteDef->boundsData, 1);
    const SE::Vector3 tmin = At(spriteDef->boundsData, 0) - tsize * 0.5f;
    // Turns the edge into a fraction of the trimmed quad. If that spans 20 to 60, an edge at 50
    // gives (50 - 20) / 40 = 0.75. An edge at 10 gives -0.25, clamped to 0, as the cut removes
    // only empty margin.
    const SE::Vector2 c0(SE::Mathf::Clamp01((left - tmin.x) / tsize.x), SE::Mathf::Clamp01((bottom - tmin.y) / tsize.y));
    const SE::Vector2 c1(SE::Mathf::Clamp01((right - tmin.x) / tsize.x), SE::Mathf::Clamp01((top - tmin.y) / tsize.y));

    SE::Vector3 a, b;
    GgClippedCorners(spriteDef, scale, c0, c1, a, b);
    // a and b already carry the scale, so it isn't applied again here. The z values go in exactly
    // as the caller passed them.
    boundsCenter = SE::Vector3(a.x + (b.x - a.x) * 0.5f, a.y + (b.y - a.y) * 0.5f, colliderOffsetZ);
    boundsExtents = SE::Vector3((b.x - a.x) * 0.5f, (b.y - a.y) * 0.5f, colliderExtentZ);
    GgQuadPositions(pos, offset, SE::Vector3::get_zero(), a, b);
    GgClippedUVs(uv, offset, spriteDef, c0, c1);
}

void sk2dSpriteGeomGen::SetClippedSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t vStart,
                                                sk2dSpriteDefinition* spriteDef)
{
    if (!GgIsQuad(spriteDef))
        return;
    // Fits the vertex order of GgQuadPositions, with both triangles sharing the diagonal from 0 to
    // 3. The definition's own indices are not read, because the vertices were rebuilt.
    const int32_t quad[6] = {0, 3, 1, 2, 3, 0};
    for (int32_t i = 0; i < 6; ++i)
        At(indices, offset + i) = vStart + quad[i];
}

void sk2dSpriteGeomGen::GetSlicedSpriteGeomDesc(int32_t& numVertices, int32_t& numIndices,
                                                sk2dSpriteDefinition* spriteDef, bool borderOnly)
{
    const bool quad = GgIsQuad(spriteDef);
    // A 4 by 4 grid of vertices, written in full even for the border alone. Nine cells of six
    // indices make 54, and leaving out the centre cell makes 48.
    numVertices = quad ? 16 : 0;
    numIndices = quad ? (borderOnly ? 48 : 54) : 0;
}

void sk2dSpriteGeomGen::SetSlicedSpriteGeom(Array<SE::Vector3>* pos, Array<SE::Vector2>* uv, int32_t offset,
                                            SE::Vector3& boundsCenter, SE::Vector3& boundsExtents,
                                            sk2dSpriteDefinition* spriteDef, SE::Vector3 scale,
                                            SE::Vector2 dimensions, SE::Vector2 borderBottomLeft,
                                            SE::Vector2 borderTopRight, Anchor anchor, float colliderOffsetZ,
                                            float colliderExtentZ)
{
    boundsCenter = SE::Vector3::get_zero();
    boundsExtents = SE::Vector3::get_zero();
    if (!GgIsQuad(spriteDef))
        return;
    const SE::Vector3 p0 = (*spriteDef->positions)[0];
    // Width is taken from corners 0 and 1 and height from corners 0 and 2, so the positions must
    // be in the order lower left, lower right, upper left. Indexing directly is fine once the test
    // above has found four.
    const float w = (*spriteDef->positions)[1].x - p0.x;
    const float h = (*spriteDef->positions)[2].y - p0.y;
    const SE::Vector2 texel = spriteDef->texelSize;
    // dimensions counts texels, and texelSize turns them into units: 64 texels of 0.01 make 0.64.
    // The scale comes in later.
    const float W = dimensions.x * texel.x;
    const float H = dimensions.y * texel.y;

    // The anchor offset is rounded to whole texels toward zero.
    float ox = 0.0f, oy = 0.0f;
    switch (GgColumn(anchor))
    {
    case 1: ox = -GgTrunc(dimensions.x * 0.5f); break;
    case 2: ox = -GgTrunc(dimensions.x); break;
    default: break;
    }
    switch (GgRow(anchor))
    {
    case 1: oy = -GgTrunc(dimensions.y * 0.5f); break;
    case 2: oy = -GgTrunc(dimensions.y); break;
    default: break;
    }
    const SE::Vector3 origin(ox * texel.x, oy * texel.y, 0.0f);
    // Takes the rounded origin into account. At 33 texels of size 1, centred, the origin is -16
    // and the centre 16.5 - 16 = 0.5, not 0, so the bounds stay on the drawn vertices.
    boundsCenter = SE::Vector3((W * 0.5f + origin.x) * scale.x, (H * 0.5f + origin.y) * scale.y, colliderOffsetZ);
    boundsExtents = SE::Vector3(W * 0.5f * scale.x, H * 0.5f * scale.y, colliderExtentZ);

    // Borders are fractions of the sprite's own quad, so they keep their size; only the middle
    // row and column stretch.
    const float X[4] = {0.0f, w * borderBottomLeft.x, W - w * borderTopRight.x, W};
    const float Y[4] = {0.0f, h * borderBottomLeft.y, H - h * borderTopRight.y, H};
    // Texture fractions for the same four grid lines. With w = 30, W = 100 and borders of 0.2, X
    // is 0, 6, 94, 100 and FU is 0, 0.2, 0.8, 1. The borders fit side by side only while W is at
    // least 30 * 0.4 = 12.
    const float FU[4] = {0.0f, borderBottomLeft.x, 1.0f - borderTopRight.x, 1.0f};
    const float FV[4] = {0.0f, borderBottomLeft.y, 1.0f - borderTopRight.y, 1.0f};
    const SE::Vector2 u0 = At(spriteDef->uvs, 0);
    // Differences between whole corners, not separate x and y spans: for a rotated sprite du
    // simply points along the atlas y, so no test of flipped is needed.
    const SE::Vector2 du = At(spriteDef->uvs, 1) - u0;
    const SE::Vector2 dv = At(spriteDef->uvs, 2) - u0;
    // Row 0 is the bottom, and row r, column c becomes vertex 4 * r + c, so row 1, column 2 is 6.
    // kSlicedIndices is written for this numbering. The origin is added before the scale and is
    // therefore scaled too.
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
        {
            At(pos, offset + 4 * r + c) = GgScaled(origin + SE::Vector3(0.0f, Y[r], 0.0f) + SE::Vector3(X[c], 0.0f, 0.0f), scale);
            At(uv, offset + 4 * r + c) = (u0 + dv * FV[r]) + du * FU[c];
        }
}

void sk2dSpriteGeomGen::SetSlicedSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t vStart,
                                               sk2dSpriteDefinition* spriteDef, bool borderOnly)
{
    if (!GgIsQuad(spriteDef))
        return;
    // Must be the same choice as in GetSlicedSpriteGeomDesc, so both calls need the same
    // borderOnly value.
    const int32_t count = borderOnly ? 48 : 54;
    for (int32_t i = 0; i < count; ++i)
        At(indices, offset + i) = vStart + kSlicedIndices[i];
}

void sk2dSpriteGeomGen::TileCounts(sk2dSpriteDefinition* spriteDef, SE::Vector2 dimensions, int32_t& nx, int32_t& ny)
{
    // Tiles are laid out by the untrimmed size, so the empty margin around a trimmed sprite is
    // kept between its copies.
    const SE::Vector3 step = At(Required(spriteDef)->untrimmedBoundsData, 1);
    const float fx = spriteDef->texelSize.x * dimensions.x / step.x;
    const float fy = spriteDef->texelSize.y * dimensions.y / step.y;
    // Rounding up counts a partly visible tile: an area of 1.0 with a step of 0.4 is 2.5 steps,
    // hence 3 tiles. A negative quotient gives 0 tiles, not a negative count.
    nx = std::max(0, SE::SaturatingInt32(std::ceil(fx)));
    ny = std::max(0, SE::SaturatingInt32(std::ceil(fy)));
}

void sk2dSpriteGeomGen::GetTiledSpriteGeomDesc(int32_t& numVertices, int32_t& numIndices,
                                               sk2dSpriteDefinition* spriteDef, SE::Vector2 dimensions)
{
    int32_t nx, ny;
    TileCounts(spriteDef, dimensions, nx, ny);
    // Counted in 64 bits: in 32 they wrap for a large area, to negative array lengths or to
    // lengths of gigabytes. A count no array can hold is refused as the runtime refuses an
    // array of a negative length.
    const int64_t tiles = static_cast<int64_t>(nx) * ny;
    if (tiles * 6 > std::numeric_limits<int32_t>::max())
        ScriptRuntime::RaiseNew("System", "OverflowException", "Arithmetic operation resulted in an overflow.");
    // A cut tile costs as much as a whole one, four vertices and six indices: 3 by 2 tiles need 24
    // and 36. The definition must therefore have at least four positions and uvs and six indices.
    numVertices = static_cast<int32_t>(tiles * 4);
    numIndices = static_cast<int32_t>(tiles * 6);
}

void sk2dSpriteGeomGen::SetTiledSpriteGeom(Array<SE::Vector3>* pos, Array<SE::Vector2>* uv, int32_t offset,
                                           SE::Vector3& boundsCenter, SE::Vector3& boundsExtents,
                                           sk2dSpriteDefinition* spriteDef, SE::Vector3 scale, SE::Vector2 dimensions,
                                           Anchor anchor, float colliderOffsetZ, float colliderExtentZ)
{
    boundsCenter = SE::Vector3::get_zero();
    boundsExtents = SE::Vector3::get_zero();
    int32_t nx, ny;
    TileCounts(spriteDef, dimensions, nx, ny);
    const SE::Vector2 texel = spriteDef->texelSize;
    const SE::Vector2 S(texel.x * dimensions.x * scale.x, texel.y * dimensions.y * scale.y);
    // A tenth of a texel of slack. With a positive scale it keeps rounding in the running sums
    // from turning the last whole tile into a cut one.
    const SE::Vector2 eps(texel.x * scale.x * 0.1f, texel.y * scale.y * 0.1f);
    float ax = 0.0f, ay = 0.0f;
    switch (GgColumn(anchor))
    {
    // The exact half, without the rounding to whole texels that the sliced form applies.
    case 1: ax = -S.x * 0.5f; break;
    case 2: ax = -S.x; break;
    default: break;
    }
    switch (GgRow(anchor))
    {
    case 1: ay = -S.y * 0.5f; break;
    case 2: ay = -S.y; break;
    default: break;
    }
    // Taking away the scaled corner 0 puts the lower left corner of the first tile on the anchor
    // point. If that corner is (-5, -5) and the anchor is lower left, base is (5, 5) and the tile
    // starts at 0.
    const SE::Vector3 base = SE::Vector3(ax, ay, 0.0f) - GgScaled(At(spriteDef->positions, 0), scale);
    boundsCenter = SE::Vector3(ax + S.x * 0.5f, ay + S.y * 0.5f, colliderOffsetZ);
    boundsExtents = SE::Vector3(S.x * 0.5f, S.y * 0.5f, colliderExtentZ);
    // The bounds are already set at this point, so an area without rows still reports them. With
    // no columns the inner loop does nothing.
    if (ny < 1)
        return;
    const SE::Vector3 T = GgScaled(At(spriteDef->untrimmedBoundsData, 1), scale);
    int32_t k = 0;
    float y = 0.0f;
    for (int32_t j = 0; j < ny; ++j)
    {
        const float yEnd = y + T.y;
        float x = 0.0f;
        for (int32_t i = 0; i < nx; ++i)
        {
            const float xEnd = x + T.x;
            // A tile whose far edge stays inside the area is whole. Otherwise the remainder gives
            // the visible part: for S.x = 25 and T.x = 10 the third tile ends at 30, so qx = 5 /
            // 10 = 0.5.
            const float qx = std::fabs(xEnd) <= eps.x + std::fabs(S.x) ? 1.0f : std::fmod(S.x, T.x) / T.x;
            const float qy = std::fabs(yEnd) <= eps.y + std::fabs(S.y) ? 1.0f : std::fmod(S.y, T.y) / T.y;
            const SE::Vector3 o = SE::Vector3(x, y, 0.0f) + base;
            // Comparing floats exactly is sound here, since a whole tile gets the literal 1.0f and
            // not a computed value. It then keeps the definition's own positions and coordinates.
            if (qx == 1.0f && qy == 1.0f)
            {
                for (int32_t m = 0; m < 4; ++m)
                {
                    At(pos, offset + k + m) = o + GgScaled(At(spriteDef->positions, m), scale);
                    At(uv, offset + k + m) = At(spriteDef->uvs, m);
                }
            }
            else
            {
                // The cut is a fraction of the untrimmed step, applied to the trimmed quad.
                SE::Vector3 a, b;
                GgClippedCorners(spriteDef, scale, SE::Vector2(0.0f, 0.0f), SE::Vector2(qx, qy), a, b);
                GgQuadPositions(pos, offset + k, o, a, b);
                GgClippedUVs(uv, offset + k, spriteDef, SE::Vector2(0.0f, 0.0f), SE::Vector2(qx, qy));
            }
            // Moves on by four for each tile, whole or cut, along a row and then up. This makes
            // tile t start at vertex 4 * t, as SetTiledSpriteIndices assumes.
            k += 4;
            x = xEnd;
        }
        y = yEnd;
    }
}

void sk2dSpriteGeomGen::SetTiledSpriteIndices(Array<int32_t>* indices, int32_t offset, int32_t vStart,
                                              sk2dSpriteDefinition* spriteDef, SE::Vector2 dimensions)
{
    int32_t nx, ny;
    TileCounts(spriteDef, dimensions, nx, ny);
    // Past the array's end At raises the index error before any count can wrap.
    const int64_t tiles = static_cast<int64_t>(nx) * ny;
    // Each tile reuses the definition's six indices, raised by four per tile, so tile 2 adds 8.
    // Cut tiles use them as well, so they have to suit the corner order of GgQuadPositions.
    for (int32_t t = 0; t < tiles; ++t)
        for (int32_t i = 0; i < 6; ++i)
            At(indices, offset + 6 * t + i) = vStart + 4 * t + At(spriteDef->indices, i);
}

void sk2dSpriteGeomGen::SetBoxMeshData(Array<SE::Vector3>* pos, Array<int32_t>* indices, int32_t posOffset,
                                       int32_t indicesOffset, int32_t vStart, SE::Vector3 origin,
                                       SE::Vector3 extents, SE::Matrix4x4 mat, SE::Vector3 baseScale)
{
    // Only these six entries are written. The rest of the shared matrix keeps what it holds, so no
    // other code may disturb it.
    boxScaleMatrix.m03 = origin.x * baseScale.x;
    boxScaleMatrix.m13 = origin.y * baseScale.y;
    boxScaleMatrix.m23 = origin.z * baseScale.z;
    // extents are half sizes, because the unit cube runs from -1 to +1. With origin 1, extent 2
    // and base scale 3 on x, the corners land at 3 - 6 = -3 and 3 + 6 = 9 before mat is applied.
    boxScaleMatrix.m00 = extents.x * baseScale.x;
    boxScaleMatrix.m11 = extents.y * baseScale.y;
    boxScaleMatrix.m22 = extents.z * baseScale.z;
    const SE::Matrix4x4 m = mat * boxScaleMatrix;
    for (int32_t i = 0; i < 8; ++i)
        At(pos, posOffset + i) = m.MultiplyPoint(kBoxUnitVertices[i]);
    // A mirrored placement turns the faces inside out: take the reversed triangles.
    const bool mirrored = mat.m00 * mat.m11 * mat.m22 * baseScale.x * baseScale.y * baseScale.z < 0.0f;
    // The sign comes from a product, so mirrored axes cancel in pairs: with a positive mat
    // diagonal, a base scale of (-1, 1, 1) takes the reversed table and (-1, -1, 1) the forward
    // one.
    const int32_t* table = mirrored ? kBoxIndicesBack : kBoxIndicesFwd;
    for (int32_t j = 0; j < 36; ++j)
        At(indices, indicesOffset + j) = vStart + table[j];
}

void sk2dSpriteGeomGen::SetSpriteDefinitionMeshData(Array<SE::Vector3>* pos, Array<int32_t>* indices,
                                                    int32_t posOffset, int32_t indicesOffset, int32_t vStart,
                                                    sk2dSpriteDefinition* spriteDef, SE::Matrix4x4 mat,
                                                    SE::Vector3 baseScale)
{
    // The base scale goes on first, in the sprite's own axes, and mat then places the scaled
    // point.
    for (int32_t i = 0; i < Length(Required(spriteDef)->colliderVertices); ++i)
        At(pos, posOffset + i) = mat.MultiplyPoint(GgScaled((*spriteDef->colliderVertices)[i], baseScale));
    ScriptArrayOf<int32_t>* chosen =
        mat.m00 * mat.m11 * mat.m22 < 0.0f ? spriteDef->colliderIndicesBack : spriteDef->colliderIndicesFwd;
    // The length is read from the list that was chosen, so the two lists need not be equally long.
    for (int32_t j = 0; j < Length(chosen); ++j)
        At(indices, indicesOffset + j) = vStart + (*chosen)[j];
}

void sk2dSpriteGeomGen::SetSpriteVertexNormals(Array<SE::Vector3>* pos, SE::Vector3 pMin, SE::Vector3 pMax,
                                               Array<SE::Vector3>* spriteDefNormals,
                                               Array<SE::Vector4>* spriteDefTangents, Array<SE::Vector3>* normals,
                                               Array<SE::Vector4>* tangents)
{
    const SE::Vector3 size = pMax - pMin;
    // Blending needs exactly one value for each of four corners. With any other count the output
    // array is left untouched.
    const bool blendNormals = Sk2d::LengthOrZero(spriteDefNormals) == 4;
    const bool blendTangents = Sk2d::LengthOrZero(spriteDefTangents) == 4;
    for (int32_t i = 0; i < Length(pos); ++i)
    {
        // An axis of no size (a sprite clipped down to a line) has no place along it to blend by:
        // 0 / 0 would make every normal NaN, so its vertices take the pMin edge's weights.
        const float t = size.x != 0.0f ? ((*pos)[i].x - pMin.x) / size.x : 0.0f;
        const float u = size.y != 0.0f ? ((*pos)[i].y - pMin.y) / size.y : 0.0f;
        // Weights for lower left, lower right, upper left and upper right, which always add up to
        // 1 apart from rounding. For t = 0.25 and u = 0.5 they are 0.375, 0.125, 0.375 and 0.125,
        // so four equal normals come through unchanged.
        const float k[4] = {(1 - t) * (1 - u), t * (1 - u), (1 - t) * u, t * u};
        if (blendNormals)
        {
            SE::Vector3 n = SE::Vector3::get_zero();
            for (int32_t c = 0; c < 4; ++c)
                n = n + (*spriteDefNormals)[c] * k[c];
            At(normals, i) = n;
        }
        // Handled apart from the normals, so a definition may have four of one and none of the
        // other. The w component is blended like the rest.
        if (blendTangents)
        {
            SE::Vector4 n(0.0f, 0.0f, 0.0f, 0.0f);
            for (int32_t c = 0; c < 4; ++c)
                n = n + (*spriteDefTangents)[c] * k[c];
            At(tangents, i) = n;
        }
    }
}

SCRIPT_MEMBERS(sk2dSpriteGeomGen)
{
    // Just this method and SetSpriteColors are registered, so renaming either one also changes
    // what is registered.
    SCRIPT_METHOD(GetAnchorOffset);
    SCRIPT_METHOD(SetSpriteColors);
}
