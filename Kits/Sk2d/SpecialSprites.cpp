/*
 * Builds the meshes of sliced, tiled and clipped sprites from their sprite definition and keeps
 * mesh, colours, material and box collider in step with the properties. A setter stores its value
 * and then redoes as little as it can: indices, vertices or a whole Build. The geometry step
 * writes the vertex arrays together with boundsCenter and boundsExtents, and the collider step
 * reads those bounds, so it has to run afterwards. Build makes or clears the one mesh a sprite
 * owns, uploads the arrays and hands the mesh to the filter. ReshapeBounds turns moved corners
 * into a new size and a shifted position.
 */
#include "Kits/Sk2d/SpecialSprites.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;

namespace
{
// The most vertices one mesh takes (its triangles index them in 16 bits).
constexpr int64_t kMaxMeshVertices = 65000;

SE::Vector3 SsScaled(SE::Vector3 v, SE::Vector3 s)
{
    return SE::Vector3(v.x * s.x, v.y * s.y, v.z * s.z);
}

bool SsIsPlainQuad(sk2dSpriteDefinition* definition)
{
    // True for the one shape the sliced and clipped generators can lay out here; their SetGeometry
    // blanks the vertices of any other definition.
    return Length(definition->positions) == 4 && !definition->complexGeometry;
}

// Arrays of `count` for the definition's normals and tangents when it has them, else empty.
void SsNormalArrays(sk2dSpriteDefinition* definition, int32_t count, ScriptArrayOf<SE::Vector3>*& normals,
                  ScriptArrayOf<SE::Vector4>*& tangents)
{
    // The empty arrays matter later: their length tells the geometry code whether normals or
    // tangents have to be computed at all.
    normals = Sk2d::NewArray<SE::Vector3>(Sk2d::LengthOrZero(definition->normals) > 0 ? count : 0);
    tangents = Sk2d::NewArray<SE::Vector4>(Sk2d::LengthOrZero(definition->tangents) > 0 ? count : 0);
}

// The anchor's fraction of the rectangle, for resizing by the corners.
SE::Vector2 SsAnchorFraction(sk2dBaseSprite::Anchor anchor)
{
    // Anchors count in rows of three from the lower left, so the remainder is the column and the
    // quotient the row. Value 5 gives column 2, row 1 and the fraction (1.0, 0.5). Values outside
    // 0 to 8 count as the lower left corner.
    const int32_t value = static_cast<int32_t>(anchor);
    if (value < 0 || value > 8)
        return SE::Vector2(0.0f, 0.0f);
    return SE::Vector2(0.5f * static_cast<float>(value % 3), 0.5f * static_cast<float>(value / 3));
}
}

// ---- shared ----

bool sk2dShapedSprite::SameVector(SE::Vector2 a, SE::Vector2 b)
{
    return !(a != b);
}

// Gives the z centre and half depth for the bounds, since a flat sprite has no depth of its own.
// Without a 3D box that is a box one unit deep around 0. With one, its own depth is read back,
// halved because UpdateCollider doubles the extents again, so resizing a sprite keeps the depth
// set on its collider.
void sk2dShapedSprite::ColliderDepth(float& offsetZ, float& extentZ)
{
    offsetZ = 0.0f;
    extentZ = 0.5f;
    if (boxCollider)
    {
        offsetZ = boxCollider->get_center().z;
        extentZ = boxCollider->get_size().z * 0.5f;
    }
}

void sk2dShapedSprite::CreateMeshForFilter()
{
    // The sprite owns this generated mesh: DontSave marks it as not to be stored, and OnDestroy
    // releases it.
    mesh = ScriptNew<SE::Mesh>();
    mesh->set_hideFlags(SE::HideFlags::DontSave);
    Required(GetComponent<SE::MeshFilter>())->set_mesh(mesh.Get());
}

void sk2dShapedSprite::ResetMesh()
{
    if (!mesh)
    {
        mesh = ScriptNew<SE::Mesh>();
        mesh->set_hideFlags(SE::HideFlags::DontSave);
    }
    else
    {
        // Old triangles must go before new vertices arrive, as they could point past the end of a
        // smaller vertex array.
        mesh->Clear();
    }
}

// Call after the vertices are uploaded. The bounds are first recomputed from them, then adjusted
// for the render layer; reversing the two would lose the adjustment.
void sk2dShapedSprite::FinishMesh()
{
    mesh->RecalculateBounds();
    mesh->set_bounds(AdjustedMeshBounds(mesh->get_bounds(), renderLayer));
}

void sk2dShapedSprite::UpdateMaterial()
{
    SE::Renderer* renderer = Required(get_CachedRenderer());
    // A missing collection raises a null reference here, and a sprite id outside its definitions
    // an index error.
    sk2dSpriteDefinition* definition = At(Required(collectionInst.operator->())->spriteDefinitions, _spriteId);
    // The renderer's shared material is compared first, so an unchanged material causes no
    // assignment.
    if (!(SE::ObjectRef<SE::Material>(renderer->get_sharedMaterial()) == Required(definition)->materialInst))
        renderer->set_material(definition->materialInst.Get());
}

void sk2dShapedSprite::UpdateColors()
{
    // Without a colour array there is nothing to refill; Build makes one and fills it from the
    // current colour. A tiled sprite with no vertices keeps an empty array and so takes this path
    // every time.
    if (Sk2d::LengthOrZero(meshColors) == 0)
    {
        Build();
        return;
    }
    // Colours are the one thing uploaded here, so the count has to match the vertices already in
    // the mesh. Each kind reports it through ColorCount.
    sk2dSpriteGeomGen::SetSpriteColors(meshColors, 0, ColorCount(), _color, collectionInst->premultipliedAlpha);
    mesh->set_colors32(meshColors);
}

// Resizes a collider the sprite already holds and adds none. The definition's physics engine picks
// the 3D or the 2D box. Extents are half sizes, hence the doubling: extents of (1, 0.5) give a box
// of 2 by 1.
void sk2dShapedSprite::UpdateCollider()
{
    if (!CreatesBoxCollider())
        return;
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    if (definition->physicsEngine == PhysicsEngine::Physics3D)
    {
        if (boxCollider)
        {
            boxCollider->set_size(boundsExtents * 2.0f);
            boxCollider->set_center(boundsCenter);
        }
    }
    else if (definition->physicsEngine == PhysicsEngine::Physics2D)
    {
        // The box takes the bounds' size; its offset is left alone.
        if (boxCollider2D)
            boxCollider2D->set_size(SE::Vector2(boundsExtents.x * 2.0f, boundsExtents.y * 2.0f));
    }
}

void sk2dShapedSprite::OnDestroy()
{
    // A mesh made in code does not go away with the game object that shows it, so it is destroyed
    // here.
    if (mesh)
        SE::Object::Destroy(mesh.Get());
}

// ---- sliced ----

sk2dSlicedSprite::sk2dSlicedSprite()
    : _dimensions(50.0f, 50.0f), _anchor(Anchor::LowerLeft), _borderOnly(false), legacyMode(false), borderTop(0.2f),
      borderBottom(0.2f), borderLeft(0.2f), borderRight(0.2f), _createBoxCollider(false)
{
}

void sk2dSlicedSprite::set_dimensions(SE::Vector2 value)
{
    if (SameVector(value, _dimensions))
        return;
    _dimensions = value;
    // Vertices before collider: the geometry step refreshes the bounds that the collider takes its
    // size from.
    UpdateVertices();
    UpdateCollider();
}

void sk2dSlicedSprite::set_anchor(Anchor value)
{
    if (value == _anchor)
        return;
    _anchor = value;
    UpdateVertices();
    UpdateCollider();
}

void sk2dSlicedSprite::set_BorderOnly(bool value)
{
    if (value == _borderOnly)
        return;
    _borderOnly = value;
    // The 16 vertices are the same with or without the centre, so new triangles are enough.
    UpdateIndices();
}

void sk2dSlicedSprite::set_CreateBoxCollider(bool value)
{
    if (value == _createBoxCollider)
        return;
    _createBoxCollider = value;
    UpdateCollider();
}

// Mind the argument order: left, bottom, right, top. The comparison is exact, and a call that
// changes nothing costs no mesh work.
void sk2dSlicedSprite::SetBorder(float left, float bottom, float right, float top)
{
    if (borderLeft == left && borderBottom == bottom && borderRight == right && borderTop == top)
        return;
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
    UpdateVertices();
}

void sk2dSlicedSprite::Awake()
{
    sk2dBaseSprite::Awake();
    CreateMeshForFilter();
    // Looked up before the build, so that ColliderDepth can already read the depth of a collider
    // present on the object.
    if (!boxCollider)
        boxCollider = GetComponent<SE::BoxCollider>();
    if (!boxCollider2D)
        boxCollider2D = GetComponent<SE::BoxCollider2D>();
    if (collection)
    {
        // A stored id may no longer fit the collection; the first sprite then stands in, as Build
        // would raise on a bad id.
        if (_spriteId < 0 || _spriteId >= collection->get_Count())
            _spriteId = 0;
        Build();
    }
}

// The generator writes to the meshVertices and meshUvs fields, while the clearing loop at the end
// goes through the parameter. Callers therefore have to pass those same fields, as Build and
// UpdateVertices do.
void sk2dSlicedSprite::SetGeometry(ScriptArrayOf<SE::Vector3>* vertices, ScriptArrayOf<SE::Vector2>* uvs)
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    float offsetZ, extentZ;
    ColliderDepth(offsetZ, extentZ);
    sk2dSpriteGeomGen::SetSlicedSpriteGeom(meshVertices, meshUvs, 0, boundsCenter, boundsExtents, definition, _scale,
                                           _dimensions, SE::Vector2(borderLeft, borderBottom),
                                           SE::Vector2(borderRight, borderTop), _anchor, offsetZ, extentZ);
    // Normals depend on the finished positions, so this follows the geometry. The first and last
    // of the 16 vertices serve as the two opposite corners.
    if (Sk2d::LengthOrZero(meshNormals) > 0 || Sk2d::LengthOrZero(meshTangents) > 0)
        sk2dSpriteGeomGen::SetSpriteVertexNormals(meshVertices, At(meshVertices, 0), At(meshVertices, 15),
                                                  definition->normals, definition->tangents, meshNormals,
                                                  meshTangents);
    // Only plain quads slice.
    if (!SsIsPlainQuad(definition))
        for (int32_t i = 0; i < Length(vertices); ++i)
            (*vertices)[i] = SE::Vector3::get_zero();
    (void)uvs;
}

void sk2dSlicedSprite::SetIndices()
{
    // The 4 by 4 vertices form nine cells of two triangles, 9 * 6 = 54 indices. Leaving out the
    // centre cell makes 8 * 6 = 48.
    meshIndices = Sk2d::NewArray<int32_t>(_borderOnly ? 48 : 54);
    sk2dSpriteGeomGen::SetSlicedSpriteIndices(meshIndices, 0, 0, get_CurrentSprite(), _borderOnly);
}

void sk2dSlicedSprite::UpdateIndices()
{
    // Before the first build there is no mesh to update; Build will pick up the current border
    // setting itself.
    if (!mesh)
        return;
    SetIndices();
    mesh->set_triangles(meshIndices);
}

void sk2dSlicedSprite::Build()
{
    // The upgrade has to come first, because it rewrites the anchor, dimensions and scale that the
    // geometry below is made from.
    if (legacyMode)
        PermanentUpgradeLegacyMode();
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    meshUvs = Sk2d::NewArray<SE::Vector2>(16);
    meshVertices = Sk2d::NewArray<SE::Vector3>(16);
    meshColors = Sk2d::NewArray<SE::Color32>(16);
    SsNormalArrays(definition, 16, meshNormals, meshTangents);
    SetIndices();
    SetGeometry(meshVertices, meshUvs);
    sk2dSpriteGeomGen::SetSpriteColors(meshColors, 0, 16, _color, collectionInst->premultipliedAlpha);
    // From here the order counts: clear the mesh, upload the vertices, then the per-vertex arrays
    // that must match their number, and the triangles that index them last. The bounds can be
    // worked out only after that.
    ResetMesh();
    mesh->set_vertices(meshVertices);
    mesh->set_colors32(meshColors);
    mesh->set_uv(meshUvs);
    mesh->set_normals(meshNormals);
    mesh->set_tangents(meshTangents);
    mesh->set_triangles(meshIndices);
    FinishMesh();
    // ResetMesh may have made a new mesh, so the filter is given it again.
    Required(GetComponent<SE::MeshFilter>())->set_mesh(mesh.Get());
    UpdateCollider();
    UpdateMaterial();
}

void sk2dSlicedSprite::UpdateVertices()
{
    // No arrays yet means no build so far, and Build does everything below as well.
    if (Sk2d::LengthOrZero(meshVertices) == 0)
    {
        Build();
        return;
    }
    SetGeometry(meshVertices, meshUvs);
    // The vertex count stays at 16, so the mesh can be overwritten without clearing it, and its
    // colours and triangles remain valid.
    mesh->set_vertices(meshVertices);
    mesh->set_uv(meshUvs);
    mesh->set_normals(meshNormals);
    mesh->set_tangents(meshTangents);
    FinishMesh();
    UpdateCollider();
}

// Converts a sprite sized by its scale into one sized by dimensions in texels, finding the anchor
// from where the bounds' centre lies relative to the pivot. With size (2, 1) and centre (1, 0), x
// matches s.x / 2 (column 0) and y matches 0 (row 1), giving anchor 1 * 3 + 0 = 3. Clearing
// legacyMode at the end makes this happen once.
void sk2dSlicedSprite::PermanentUpgradeLegacyMode()
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    const SE::Vector3 c = At(definition->untrimmedBoundsData, 0);
    const SE::Vector3 s = At(definition->untrimmedBoundsData, 1);
    // The tolerance is a hundredth of the sprite's size on that axis. An axis of zero size matches
    // nothing, since the division yields infinity or NaN, and the upgrade then ends in the error
    // below.
    auto near = [](float value, float compValue, float scale) {
        return std::fabs(std::fabs(value - compValue) / scale) < 0.01f;
    };
    // Columns in the order tried: centre, right (sprite left of the pivot), left.
    const struct
    {
        float x;
        int32_t column;
    } columns[3] = {{0.0f, 1}, {-s.x / 2, 2}, {s.x / 2, 0}};
    const struct
    {
        // Rows are tried top, middle, bottom: a centre half a height below the pivot means that
        // the pivot lies on the top edge.
        float y;
        int32_t row;
    } rows[3] = {{-s.y / 2, 2}, {0.0f, 1}, {s.y / 2, 0}};
    bool found = false;
    for (const auto& column : columns)
    {
        if (!near(c.x, column.x, s.x))
            continue;
        for (const auto& row : rows)
            if (near(c.y, row.y, s.y))
            {
                _anchor = static_cast<Anchor>(row.row * 3 + column.column);
                found = true;
                break;
            }
        if (found)
            break;
    }
    if (!found)
    {
        Sk2d::LogError("sk2dSlicedSprite (" + Sk2d::UTF8(get_name()) +
                       ") error - Unable to determine anchor upgrading from legacy mode. Please fix this manually.");
        _anchor = Anchor::MiddleCenter;
    }
    // The old scale moves into the dimensions and must be read before it is reset. A width of 2
    // units with texels of 0.01 and a scale of 1.5 becomes 2 / 0.01 * 1.5 = 300 texels at scale 1.
    _dimensions = SE::Vector2(s.x / definition->texelSize.x * _scale.x, s.y / definition->texelSize.y * _scale.y);
    _scale = SE::Vector3(1.0f, 1.0f, 1.0f);
    legacyMode = false;
}

namespace
{
// Resizing a sliced or tiled sprite by its corners: the size in texels changes, the scale stays.
template <class S>
void SsReshapeByDimensions(S* sprite, SE::Vector3 dMin, SE::Vector3 dMax)
{
    // dMin and dMax are how far the lower and upper corners move in local space. Take 100 texels
    // of 0.01 at scale 2, anchored in the middle: the scaled width is 2 and its minimum -1. Moving
    // the upper corner by 1 makes the width 3, so sx = 3, fx = 1.5, the new minimum is -1.5 and
    // the offset 0.5. The dimension becomes 150, and the left edge stays at 0.5 - 1.5 = -1.
    sk2dSpriteDefinition* definition = Required(sprite->get_CurrentSprite());
    const SE::Vector2 texel = definition->texelSize;
    const SE::Vector3 scale = sprite->_scale;
    const SE::Vector2 old(sprite->_dimensions.x * texel.x, sprite->_dimensions.y * texel.y);
    const SE::Vector3 oldScaled(old.x * scale.x, old.y * scale.y, 0.0f);
    const SE::Vector2 a = SsAnchorFraction(sprite->_anchor);
    const SE::Vector3 oldMin = -SE::Vector3(a.x * oldScaled.x, a.y * oldScaled.y, 0.0f);
    const SE::Vector3 newScaled = oldScaled + dMax - dMin;
    float sx = newScaled.x / old.x;
    float sy = newScaled.y / old.y;
    // An axis of no size has no ratio to scale by (0 / 0 would put NaN into the position and the
    // dimensions): like an axis that would shrink below a tenth of a texel, it keeps its size and
    // does not move.
    if (old.x == 0.0f || (std::fabs(old.x * sx) < texel.x * 0.1f && std::fabs(sx) < std::fabs(scale.x)))
    {
        // With sx back at the scale, the ratio fx is 1 and the minimum unchanged; dropping dMin as
        // well leaves an offset of 0 on this axis.
        dMin.x = 0.0f;
        sx = scale.x;
    }
    if (old.y == 0.0f || (std::fabs(old.y * sy) < texel.y * 0.1f && std::fabs(sy) < std::fabs(scale.y)))
    {
        dMin.y = 0.0f;
        sy = scale.y;
    }
    // The ratio is new size over old size. A scale of about zero cannot be divided by, and the
    // ratio is then 0.
    const float fx = SE::Mathf::Approximately(scale.x, 0.0f) ? 0.0f : sx / scale.x;
    const float fy = SE::Mathf::Approximately(scale.y, 0.0f) ? 0.0f : sy / scale.y;
    const SE::Vector3 newMin(oldMin.x * fx, oldMin.y * fy, 0.0f);
    const SE::Vector3 offset = oldMin + dMin - newMin;
    SE::Transform* transform = sprite->get_transform();
    // The anchor stays at the object's position, so the object itself moves to hold the fixed
    // corner in place. TransformPoint applies the object's rotation and scale to the local offset.
    transform->set_position(transform->TransformPoint(SE::Vector3(offset.x, offset.y, 0.0f)));
    // The setter rebuilds the geometry and the collider, unless the dimensions come out unchanged.
    sprite->set_dimensions(SE::Vector2(fx * sprite->_dimensions.x, fy * sprite->_dimensions.y));
}
}

void sk2dSlicedSprite::ReshapeBounds(SE::Vector3 dMin, SE::Vector3 dMax)
{
    SsReshapeByDimensions(this, dMin, dMax);
}

// ---- tiled ----

sk2dTiledSprite::sk2dTiledSprite() : _dimensions(50.0f, 50.0f), _anchor(Anchor::LowerLeft), _createBoxCollider(false) {}

void sk2dTiledSprite::set_dimensions(SE::Vector2 value)
{
    if (SameVector(value, _dimensions))
        return;
    // New dimensions can change the number of tiles, and with it the number of vertices and
    // indices.
    _dimensions = value;
    UpdateVertices();
    UpdateCollider();
}

void sk2dTiledSprite::set_anchor(Anchor value)
{
    if (value == _anchor)
        return;
    _anchor = value;
    UpdateVertices();
    UpdateCollider();
}

void sk2dTiledSprite::set_CreateBoxCollider(bool value)
{
    if (value == _createBoxCollider)
        return;
    _createBoxCollider = value;
    UpdateCollider();
}

int32_t sk2dTiledSprite::ColorCount()
{
    // Counted from the current dimensions rather than taken from the array, so it agrees with the
    // mesh as long as that was built for the same dimensions.
    int32_t numVertices, numIndices;
    sk2dSpriteGeomGen::GetTiledSpriteGeomDesc(numVertices, numIndices, get_CurrentSprite(), _dimensions);
    return numVertices;
}

void sk2dTiledSprite::Awake()
{
    sk2dBaseSprite::Awake();
    CreateMeshForFilter();
    if (collection)
    {
        // An id outside the collection falls back to sprite 0 before Build reads its definition.
        if (_spriteId < 0 || _spriteId >= collection->get_Count())
            _spriteId = 0;
        Build();
    }
    // After the build: a collider on the object is sized from the next build on.
    if (!boxCollider)
        boxCollider = GetComponent<SE::BoxCollider>();
    if (!boxCollider2D)
        boxCollider2D = GetComponent<SE::BoxCollider2D>();
}

void sk2dTiledSprite::Build()
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    // An area of more tiles than one mesh can hold draws nothing and says so, before any array
    // of its size is made: counts past the mesh's limit reach gigabytes long before they wrap.
    int32_t nx, ny;
    sk2dSpriteGeomGen::TileCounts(definition, _dimensions, nx, ny);
    // Widened before multiplying: 50000 by 50000 tiles make 2.5 billion, more than an int32 holds.
    const int64_t tiles = static_cast<int64_t>(nx) * ny;
    // At four vertices a tile the limit is 65000 / 4 = 16250 tiles: 125 by 130 just fits, one tile
    // more does not.
    const bool fits = tiles * 4 <= kMaxMeshVertices;
    int32_t numVertices = 0, numIndices = 0;
    // When the tiles do not fit, both counts stay 0. The arrays below are then empty, and the
    // cleared mesh draws nothing.
    if (fits)
        sk2dSpriteGeomGen::GetTiledSpriteGeomDesc(numVertices, numIndices, definition, _dimensions);
    else
        Sk2d::LogError("sk2dTiledSprite (" + Sk2d::UTF8(get_name()) + ") error - " + std::to_string(tiles) +
                       " tiles need more vertices than a mesh holds (" + std::to_string(kMaxMeshVertices) + ").");
    // Every change goes through a full build: keep the arrays while the counts hold.
    if (meshUvs == nullptr || meshUvs->GetLength() != numVertices)
    {
        // The three arrays are replaced together, so the length of meshUvs stands for all of them.
        meshUvs = Sk2d::NewArray<SE::Vector2>(numVertices);
        meshVertices = Sk2d::NewArray<SE::Vector3>(numVertices);
        meshColors = Sk2d::NewArray<SE::Color32>(numVertices);
    }
    if (meshIndices == nullptr || meshIndices->GetLength() != numIndices)
        meshIndices = Sk2d::NewArray<int32_t>(numIndices);
    SsNormalArrays(definition, numVertices, meshNormals, meshTangents);
    if (fits)
    {
        float offsetZ, extentZ;
        ColliderDepth(offsetZ, extentZ);
        sk2dSpriteGeomGen::SetTiledSpriteGeom(meshVertices, meshUvs, 0, boundsCenter, boundsExtents, definition,
                                              _scale, _dimensions, _anchor, offsetZ, extentZ);
        sk2dSpriteGeomGen::SetTiledSpriteIndices(meshIndices, 0, 0, definition, _dimensions);
    }
    else
    {
        // Zero bounds keep the collider from holding on to the size of the last area that did fit.
        boundsCenter = SE::Vector3::get_zero();
        boundsExtents = SE::Vector3::get_zero();
    }
    // An area that does not fit has empty arrays here and skips this, so the normals code does not
    // meet an empty vertex array.
    if (Length(meshNormals) > 0 || Length(meshTangents) > 0)
    {
        const SE::Vector3 p0 = At(definition->positions, 0);
        const SE::Vector3 p3 = At(definition->positions, 3);
        const SE::Vector2 texel = definition->texelSize;
        const SE::Vector3 scale = get_scale();
        // The corners of the whole tiled area are worked out from the definition's first and
        // fourth positions, not read from the vertices. A corner at 0.5 with 200 texels of 0.01 at
        // scale 1 lands at 0.5 * 200 * 0.01 = 1.
        const SE::Vector3 pMin(p0.x * _dimensions.x * texel.x * scale.x, p0.y * _dimensions.y * texel.y * scale.y, 0.0f);
        const SE::Vector3 pMax(p3.x * _dimensions.x * texel.x * scale.x, p3.y * _dimensions.y * texel.y * scale.y, 0.0f);
        sk2dSpriteGeomGen::SetSpriteVertexNormals(meshVertices, pMin, pMax, definition->normals, definition->tangents,
                                                  meshNormals, meshTangents);
    }
    sk2dSpriteGeomGen::SetSpriteColors(meshColors, 0, numVertices, _color, collectionInst->premultipliedAlpha);
    // Cleared on every build, since the number of vertices may have changed since the last one.
    ResetMesh();
    mesh->set_vertices(meshVertices);
    mesh->set_colors32(meshColors);
    mesh->set_uv(meshUvs);
    mesh->set_normals(meshNormals);
    mesh->set_tangents(meshTangents);
    mesh->set_triangles(meshIndices);
    FinishMesh();
    Required(GetComponent<SE::MeshFilter>())->set_mesh(mesh.Get());
    UpdateCollider();
    UpdateMaterial();
}

void sk2dTiledSprite::ReshapeBounds(SE::Vector3 dMin, SE::Vector3 dMax)
{
    SsReshapeByDimensions(this, dMin, dMax);
}

// ---- clipped ----

sk2dClippedSprite::sk2dClippedSprite()
    : _clipBottomLeft(0.0f, 0.0f), _clipTopRight(1.0f, 1.0f), _createBoxCollider(false), _clipRect()
{
}

void sk2dClippedSprite::set_clipBottomLeft(SE::Vector2 value)
{
    if (SameVector(value, _clipBottomLeft))
        return;
    _clipBottomLeft = value;
    // The clip corners shape both positions and texture coordinates. The four-vertex mesh is
    // small, and it is rebuilt whole.
    Build();
    UpdateCollider();
}

void sk2dClippedSprite::set_clipTopRight(SE::Vector2 value)
{
    if (SameVector(value, _clipTopRight))
        return;
    _clipTopRight = value;
    Build();
    UpdateCollider();
}

SE::Rect sk2dClippedSprite::get_ClipRect()
{
    // Derived anew from the two corners on every call. Corners (0.25, 0) and (0.75, 1) give x
    // 0.25, y 0, width 0.5, height 1.
    _clipRect = SE::Rect(_clipBottomLeft.x, _clipBottomLeft.y, _clipTopRight.x - _clipBottomLeft.x,
                         _clipTopRight.y - _clipBottomLeft.y);
    return _clipRect;
}

void sk2dClippedSprite::set_ClipRect(SE::Rect value)
{
    // Each setter rebuilds by itself, so changing both corners builds twice, the first time with
    // the new lower corner and the old upper one.
    set_clipBottomLeft(SE::Vector2(value.get_x(), value.get_y()));
    set_clipTopRight(SE::Vector2(value.get_x() + value.get_width(), value.get_y() + value.get_height()));
}

void sk2dClippedSprite::set_CreateBoxCollider(bool value)
{
    if (value == _createBoxCollider)
        return;
    _createBoxCollider = value;
    UpdateCollider();
}

int32_t sk2dClippedSprite::ColorCount()
{
    // A definition without exactly four positions gets no colours; its vertices are all set to
    // zero anyway.
    return Length(Required(get_CurrentSprite())->positions) == 4 ? 4 : 0;
}

void sk2dClippedSprite::Awake()
{
    sk2dBaseSprite::Awake();
    // Build needs the filter's mesh in place; without a collection the sprite stays with this
    // empty one.
    CreateMeshForFilter();
    if (collection)
    {
        if (_spriteId < 0 || _spriteId >= collection->get_Count())
            _spriteId = 0;
        Build();
    }
}

void sk2dClippedSprite::SetGeometry(ScriptArrayOf<SE::Vector3>* vertices, ScriptArrayOf<SE::Vector2>* uvs)
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    float offsetZ, extentZ;
    ColliderDepth(offsetZ, extentZ);
    // Writes into the fields, so the arrays passed in have to be meshVertices and meshUvs, as for
    // the sliced sprite.
    sk2dSpriteGeomGen::SetClippedSpriteGeom(meshVertices, meshUvs, 0, boundsCenter, boundsExtents, definition, _scale,
                                            _clipBottomLeft, _clipTopRight, offsetZ, extentZ);
    // With four vertices, the first and the last are the opposite corners.
    if (Sk2d::LengthOrZero(meshNormals) > 0 || Sk2d::LengthOrZero(meshTangents) > 0)
        sk2dSpriteGeomGen::SetSpriteVertexNormals(meshVertices, At(meshVertices, 0), At(meshVertices, 3),
                                                  definition->normals, definition->tangents, meshNormals,
                                                  meshTangents);
    // All vertices at one point give triangles without area, so an unsupported definition shows
    // nothing instead of a distorted sprite.
    if (!SsIsPlainQuad(definition))
        for (int32_t i = 0; i < Length(vertices); ++i)
            (*vertices)[i] = SE::Vector3::get_zero();
    (void)uvs;
}

void sk2dClippedSprite::Build()
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    meshUvs = Sk2d::NewArray<SE::Vector2>(4);
    meshVertices = Sk2d::NewArray<SE::Vector3>(4);
    meshColors = Sk2d::NewArray<SE::Color32>(4);
    SsNormalArrays(definition, 4, meshNormals, meshTangents);
    // The normal arrays must have their size before this call, as their length decides whether
    // normals are computed.
    SetGeometry(meshVertices, meshUvs);
    sk2dSpriteGeomGen::SetSpriteColors(meshColors, 0, ColorCount(), _color, collectionInst->premultipliedAlpha);
    ResetMesh();
    mesh->set_vertices(meshVertices);
    mesh->set_colors32(meshColors);
    mesh->set_uv(meshUvs);
    mesh->set_normals(meshNormals);
    mesh->set_tangents(meshTangents);
    // The indices can stay local: clipping moves the four vertices but leaves the triangles as
    // they are, so no later update needs them.
    auto* indices = Sk2d::NewArray<int32_t>(6);
    sk2dSpriteGeomGen::SetClippedSpriteIndices(indices, 0, 0, definition);
    mesh->set_triangles(indices);
    FinishMesh();
    Required(GetComponent<SE::MeshFilter>())->set_mesh(mesh.Get());
    UpdateCollider();
    UpdateMaterial();
}

void sk2dClippedSprite::UpdateVertices()
{
    if (Sk2d::LengthOrZero(meshVertices) == 0)
    {
        Build();
        return;
    }
    // Positions and texture coordinates change while the vertex count stays at four, so colours
    // and triangles are left in the mesh.
    SetGeometry(meshVertices, meshUvs);
    mesh->set_vertices(meshVertices);
    mesh->set_uv(meshUvs);
    mesh->set_normals(meshNormals);
    mesh->set_tangents(meshTangents);
    FinishMesh();
}

// Resizes through the scale, where the other two kinds change their dimensions; the clip rectangle
// is untouched. For a sprite 2 wide, centred on its pivot at scale 1, moving the upper corner by 1
// gives a width of 3, fx = 1.5 and a minimum going from -1 to -1.5. The object moves by 0.5, which
// keeps the left edge where it was.
void sk2dClippedSprite::ReshapeBounds(SE::Vector3 dMin, SE::Vector3 dMax)
{
    sk2dSpriteDefinition* definition = Required(get_CurrentSprite());
    const SE::Vector3 absScale(std::fabs(_scale.x), std::fabs(_scale.y), std::fabs(_scale.z));
    const SE::Vector3 uc = At(definition->untrimmedBoundsData, 0);
    const SE::Vector3 us = At(definition->untrimmedBoundsData, 1);
    // The centre takes the signed scale but the size its absolute value, so the minimum is the
    // lower corner of a flipped sprite too. Centre 0.5 and size 1 at scale -2 give -1 - 1 = -2,
    // the low end of the span from -2 to 0.
    const SE::Vector3 oldMin = SsScaled(uc, _scale) - SsScaled(us, absScale) * 0.5f;
    const SE::Vector3 newSize = SsScaled(us, absScale) + dMax - dMin;
    float sx = newSize.x / us.x;
    float sy = newSize.y / us.y;
    // A sprite of no width or height keeps that axis, as in the resize by dimensions.
    if (us.x == 0.0f || (sx * us.x < definition->texelSize.x * 0.1f && sx < absScale.x))
    {
        dMin.x = 0.0f;
        sx = absScale.x;
    }
    if (us.y == 0.0f || (sy * us.y < definition->texelSize.y * 0.1f && sy < absScale.y))
    {
        dMin.y = 0.0f;
        sy = absScale.y;
    }
    const float fx = SE::Mathf::Approximately(absScale.x, 0.0f) ? 0.0f : sx / absScale.x;
    const float fy = SE::Mathf::Approximately(absScale.y, 0.0f) ? 0.0f : sy / absScale.y;
    const SE::Vector3 newMin(oldMin.x * fx, oldMin.y * fy, 0.0f);
    const SE::Vector3 offset = dMin + oldMin - newMin;
    SE::Transform* transform = get_transform();
    transform->set_position(transform->TransformPoint(SE::Vector3(offset.x, offset.y, 0.0f)));
    // Multiplying the signed scale by the ratio preserves a flip, and z passes through unchanged.
    set_scale(SE::Vector3(fx * _scale.x, fy * _scale.y, _scale.z));
}

// ---- registration ----

SCRIPT_MEMBERS(sk2dShapedSprite)
{
    // The arrays, mesh and bounds are working state that Build makes again, so none of them is
    // stored with the object.
    builder.Abstract();
    SCRIPT_FIELD(mesh).NotSerialized();
    SCRIPT_FIELD(meshUvs).NotSerialized();
    SCRIPT_FIELD(meshVertices).NotSerialized();
    SCRIPT_FIELD(meshColors).NotSerialized();
    SCRIPT_FIELD(meshNormals).NotSerialized();
    SCRIPT_FIELD(meshTangents).NotSerialized();
    SCRIPT_FIELD(meshIndices).NotSerialized();
    SCRIPT_FIELD(boundsCenter).NotSerialized();
    SCRIPT_FIELD(boundsExtents).NotSerialized();
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(sk2dSlicedSprite)
{
    // Private to scripts yet stored: script code goes through the properties, whose setters also
    // refresh the mesh.
    SCRIPT_FIELD(_dimensions).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_anchor).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_borderOnly).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(legacyMode).Private().Attribute<SE::SerializeField>();
    // The borders are open fields. A value written directly shows at the next vertex update,
    // whereas SetBorder applies it at once.
    SCRIPT_FIELD(borderTop);
    SCRIPT_FIELD(borderBottom);
    SCRIPT_FIELD(borderLeft);
    SCRIPT_FIELD(borderRight);
    SCRIPT_FIELD(_createBoxCollider).Private().Attribute<SE::SerializeField>();
    SCRIPT_METHOD(get_dimensions);
    SCRIPT_METHOD(set_dimensions);
    SCRIPT_METHOD(get_anchor);
    SCRIPT_METHOD(set_anchor);
    SCRIPT_METHOD(get_BorderOnly);
    SCRIPT_METHOD(set_BorderOnly);
    SCRIPT_METHOD(get_CreateBoxCollider);
    SCRIPT_METHOD(set_CreateBoxCollider);
    SCRIPT_METHOD(SetBorder);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(sk2dTiledSprite)
{
    SCRIPT_FIELD(_dimensions).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_anchor).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_createBoxCollider).Private().Attribute<SE::SerializeField>();
    SCRIPT_METHOD(get_dimensions);
    SCRIPT_METHOD(set_dimensions);
    SCRIPT_METHOD(get_anchor);
    SCRIPT_METHOD(set_anchor);
    SCRIPT_METHOD(get_CreateBoxCollider);
    SCRIPT_METHOD(set_CreateBoxCollider);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(sk2dClippedSprite)
{
    SCRIPT_FIELD(_clipBottomLeft).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_clipTopRight).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(_createBoxCollider).Private().Attribute<SE::SerializeField>();
    // Not marked for storing, unlike its neighbours, because get_ClipRect recomputes it from the
    // two corners.
    SCRIPT_FIELD(_clipRect).Private();
    SCRIPT_METHOD(get_clipBottomLeft);
    SCRIPT_METHOD(set_clipBottomLeft);
    SCRIPT_METHOD(get_clipTopRight);
    SCRIPT_METHOD(set_clipTopRight);
    SCRIPT_METHOD(get_ClipRect);
    SCRIPT_METHOD(set_ClipRect);
    SCRIPT_METHOD(get_CreateBoxCollider);
    SCRIPT_METHOD(set_CreateBoxCollider);
    SCRIPT_METHOD(Awake);
}
