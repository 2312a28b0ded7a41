/*
 * Merges many sprite and text records into one render mesh with a submesh per run of equal
 * material, and builds matching 3D or 2D colliders. Build drives it: old data is upgraded, the
 * records are sorted so that the drawn ones come first, then the render mesh is made and after it
 * the physics shapes. That order matters, because the counting loops stop at the first undrawn
 * record and the colliders of tiled, sliced and clipped sprites use bounds the render pass stores
 * in the records. Both passes count first and then fill arrays of exactly that size.
 */
#include "Kits/Sk2d/StaticSpriteBatcher.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;
using Type = sk2dBatchedSprite::Type;
using GeomGen = sk2dSpriteGeomGen;

namespace
{
// The engine's conversion to bool is false for a destroyed object as well as for null, so a plain
// pointer test would let a destroyed material or collider through.
bool SbAlive(SE::Object* object)
{
    return SE::Object::op_Implicit(object);
}

SE::Vector3 SbScaled(SE::Vector3 v, SE::Vector3 s)
{
    return SE::Vector3(v.x * s.x, v.y * s.y, v.z * s.z);
}

// Multiplies two channels as fractions of 255 and rounds down: 200 and 128 give 25600 / 255 = 100.
// A factor of 255 leaves the other value unchanged. The product is formed in int, so it does not
// wrap at 8 bits.
uint8_t SbMul(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(a * b / 255);
}

// A count summed over the records is kept in 64 bits: in 32 it wraps for many large records, and
// the arrays of the wrapped length would be written past their ends. A count no array can hold is
// refused before any array is made, as the runtime refuses an array of a negative length.
int32_t SbArrayLength(int64_t count)
{
    if (count > std::numeric_limits<int32_t>::max())
        ScriptRuntime::RaiseNew("System", "OverflowException", "Arithmetic operation resulted in an overflow.");
    // The cast loses nothing here, since larger counts were refused above.
    return static_cast<int32_t>(count);
}
}

// ---- sk2dBatchedSprite ----

sk2dBatchedSprite::sk2dBatchedSprite()
    : type(Type::Sprite), name(Sk2d::Text("")), parentId(-1), spriteId(0), xRefId(-1),
      rotation(SE::Quaternion::get_identity()), position(0.0f, 0.0f, 0.0f), localScale(1.0f, 1.0f, 1.0f),
      color(1.0f, 1.0f, 1.0f, 1.0f), baseScale(1.0f, 1.0f, 1.0f), renderLayer(0), internalData0(0.0f, 0.0f),
      internalData1(0.0f, 0.0f), internalData2(0.0f, 0.0f), colliderData(0.0f, 1.0f), formattedText(Sk2d::Text("")),
      flags(None), anchor(sk2dBaseSprite::Anchor::LowerLeft), relativeMatrix(SE::Matrix4x4::get_identity()),
      cachedBoundsCenter(0.0f, 0.0f, 0.0f), cachedBoundsExtents(0.0f, 0.0f, 0.0f)
{
}

// Changes the bits of the record and nothing else; the batcher's meshes follow at its next Build.
void sk2dBatchedSprite::SetFlag(int32_t mask, bool value)
{
    flags = value ? (flags | mask) : (flags & ~mask);
}

// Null means the record has no sprite: either its collection is unset or its id is -1. Callers
// treat that as a shape with no vertices and no collider. Other ids are looked up in the
// collection's runtime instance.
sk2dSpriteDefinition* sk2dBatchedSprite::GetSpriteDefinition()
{
    if (!spriteCollection || spriteId == -1)
        return nullptr;
    return At(spriteCollection->get_inst()->spriteDefinitions, spriteId);
}

// ---- sk2dStaticSpriteBatcher ----

sk2dStaticSpriteBatcher::sk2dStaticSpriteBatcher()
    : version(0), batchedSprites(nullptr), allTextMeshData(nullptr), flags(GenerateCollider), _scale(1.0f, 1.0f, 1.0f)
{
}

// The meshes are created by Build with DontSave and belong to this component. The engine does not
// free them along with the game object, so they would leak if they were not destroyed here.
void sk2dStaticSpriteBatcher::OnDestroy()
{
    if (mesh)
        SE::Object::Destroy(mesh.Get());
    if (colliderMesh)
        SE::Object::Destroy(colliderMesh.Get());
}

bool sk2dStaticSpriteBatcher::UsesSpriteCollection(sk2dSpriteCollectionData* collection)
{
    return spriteCollection == SE::ObjectRef<sk2dSpriteCollectionData>(collection);
}

// Setting a flag to the value it already has costs nothing, while a real change rebuilds the whole
// batch at once. Changing several flags therefore runs several full builds.
void sk2dStaticSpriteBatcher::SetFlag(int32_t flag, bool value)
{
    if (CheckFlag(flag) == value)
        return;
    flags = value ? (flags | flag) : (flags & ~flag);
    Build();
}

void sk2dStaticSpriteBatcher::Build()
{
    // Must come first, because the sort and both mesh passes read the type, parent and collection
    // that the upgrade fills in for old records.
    UpgradeData();
    if (!mesh)
    {
        mesh = ScriptNew<SE::Mesh>();
        mesh->set_hideFlags(SE::HideFlags::DontSave);
        // The render mesh is attached to the filter once, when it is created. Later builds clear
        // and refill the same object, so the filter's reference stays valid.
        Required(GetComponent<SE::MeshFilter>())->set_mesh(mesh.Get());
    }
    else
    {
        mesh->Clear();
    }
    if (colliderMesh)
    {
        SE::Object::Destroy(colliderMesh.Get());
        // Destruction is deferred by the engine, so the field is reset by hand; the 3D pass then
        // sees no mesh and makes a new one.
        colliderMesh = nullptr;
    }
    if (Sk2d::LengthOrZero(batchedSprites) > 0)
    {
        // Sorting gives DrawnCount its meaning, and the render pass fills the cached bounds that
        // the physics pass reads. Swapping the last two calls would build box colliders from the
        // bounds of an earlier build.
        SortBatchedSprites();
        BuildRenderMesh();
        BuildPhysicsMesh();
    }
}

// Brings saved data up to the current version and returns whether it had to. The steps are
// cumulative: version 1 data first gets its parents reset and then its types and matrices, while
// later data skips the steps it has already passed.
bool sk2dStaticSpriteBatcher::UpgradeData()
{
    if (version == CURRENT_VERSION)
        return false;
    // A scale of zero on all three axes would collapse every vertex onto one point, so it is read
    // as not set.
    if (_scale == SE::Vector3(0.0f, 0.0f, 0.0f))
        _scale = SE::Vector3(1.0f, 1.0f, 1.0f);
    // Must precede the matrix update below, which would otherwise follow whatever parent index the
    // record holds.
    if (version <= 1)
        for (int32_t i = 0; i < Sk2d::LengthOrZero(batchedSprites); ++i)
            RecordAt(i)->parentId = -1;
    if (version <= 2)
    {
        if (batchedSprites != nullptr)
        {
            for (int32_t i = 0; i < batchedSprites->GetLength(); ++i)
            {
                sk2dBatchedSprite* record = RecordAt(i);
                // Here the type is derived from the sprite id: -1 becomes an empty object and any
                // other id a plain sprite.
                if (record->spriteId == -1)
                {
                    record->type = Type::EmptyGameObject;
                }
                else
                {
                    record->type = Type::Sprite;
                    // A collection already stored in the record wins over the batcher's shared
                    // one.
                    if (!record->spriteCollection)
                        record->spriteCollection = spriteCollection;
                }
            }
            UpdateMatrices();
        }
        // Cleared after the loop has handed it to the records, which from here on carry their own
        // collection.
        spriteCollection = nullptr;
    }
    version = CURRENT_VERSION;
    return true;
}

// Rebuilds relativeMatrix, the transform from a record's space to the batcher's, from position,
// rotation, scale and parent. A child is multiplied on the right of its parent: with a parent at x
// = 2 scaled by 2, a child at x = 1 lands at 1 * 2 + 2 = 4.
void sk2dStaticSpriteBatcher::UpdateMatrices()
{
    std::vector<sk2dBatchedSprite*> order;
    for (int32_t i = 0; i < Sk2d::LengthOrZero(batchedSprites); ++i)
        order.push_back(RecordAt(i));
    // Roots have parent -1 and so come first. A child then finds its parent's matrix ready as long
    // as the parent's own parentId is lower than the parent's index, which holds when parents are
    // stored before their children.
    std::stable_sort(order.begin(), order.end(),
                     [](sk2dBatchedSprite* a, sk2dBatchedSprite* b) { return a->parentId < b->parentId; });
    for (sk2dBatchedSprite* record : order)
    {
        const SE::Matrix4x4 trs = SE::Matrix4x4::TRS(record->position, record->rotation, record->localScale);
        record->relativeMatrix =
            record->parentId == -1 ? trs : At(batchedSprites, record->parentId)->relativeMatrix * trs;
    }
}

// Supplies the key for both the sorting and the splitting into submeshes. Text takes the material
// of its font, found through xRefId; sprite shapes take that of their definition. Null is a valid
// answer.
SE::Material* sk2dStaticSpriteBatcher::GetMaterial(sk2dBatchedSprite* record)
{
    switch (record->type)
    {
    case Type::EmptyGameObject: return nullptr;
    case Type::TextMesh:
    {
        sk2dTextMeshData* data = Required(At(allTextMeshData, record->xRefId));
        return Required(data->font.operator->())->get_inst()->materialInst.Get();
    }
    default:
    {
        // A shape record without a definition has no material of its own.
        sk2dSpriteDefinition* definition = record->GetSpriteDefinition();
        return definition != nullptr ? definition->materialInst.Get() : nullptr;
    }
    }
}

// Reorders the records into three groups: those with render queue 2000 or no material, then the
// other drawn ones, then the undrawn. Order inside a group is kept. Parent indices are rewritten
// to match, while relativeMatrix lives in the record and needs no update.
void sk2dStaticSpriteBatcher::SortBatchedSprites()
{
    const int32_t count = batchedSprites->GetLength();
    std::vector<int32_t> opaque, other, empty;
    for (int32_t i = 0; i < count; ++i)
    {
        sk2dBatchedSprite* record = RecordAt(i);
        if (!record->get_IsDrawn())
        {
            empty.push_back(i);
            continue;
        }
        SE::Material* material = GetMaterial(record);
        if (!SbAlive(material) || material->get_renderQueue() == 2000)
            opaque.push_back(i);
        else
            other.push_back(i);
    }
    // With record 0 in the first group, 1 undrawn, 2 in the second group and 3 in the first, the
    // order becomes 0, 3, 2, 1.
    std::vector<int32_t> order = opaque;
    order.insert(order.end(), other.begin(), other.end());
    order.insert(order.end(), empty.begin(), empty.end());
    // The inverse of order, from old place to new. In that example old index 1 moves to 3, so a
    // record whose parent was 1 now stores 3.
    std::vector<int32_t> newIndex(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k)
        newIndex[static_cast<size_t>(order[static_cast<size_t>(k)])] = k;
    auto* sorted = Sk2d::NewArray<sk2dBatchedSprite*>(count);
    for (int32_t k = 0; k < count; ++k)
    {
        sk2dBatchedSprite* record = (*batchedSprites)[order[static_cast<size_t>(k)]];
        if (record->parentId != -1)
        {
            // A parent outside the records raises the index error, as it does in UpdateMatrices.
            if (record->parentId < 0 || record->parentId >= count)
                ScriptRuntime::RaiseIndexOutOfRange();
            record->parentId = newIndex[static_cast<size_t>(record->parentId)];
        }
        (*sorted)[k] = record;
    }
    batchedSprites = sorted;
}

// A missing record raises the null-reference error, as reading one of its fields in script code does.
sk2dBatchedSprite* sk2dStaticSpriteBatcher::RecordAt(int32_t index)
{
    return Required(At(batchedSprites, index));
}

// Counts the leading run of drawn records, which equals the number of drawn ones only after
// SortBatchedSprites has put the undrawn at the end.
int32_t sk2dStaticSpriteBatcher::DrawnCount()
{
    int32_t n = 0;
    while (n < batchedSprites->GetLength() && RecordAt(n)->get_IsDrawn())
        ++n;
    return n;
}

// Finds the text settings through xRefId and pairs them with the record's own formatted text. The
// font's dictionary is initialised before the generator gets the font.
sk2dTextGeomGen::GeomData* sk2dStaticSpriteBatcher::TextData(sk2dBatchedSprite* record)
{
    sk2dTextMeshData* data = Required(At(allTextMeshData, record->xRefId));
    sk2dFontData* font = Required(data->font.operator->())->get_inst();
    font->InitDictionary();
    return sk2dTextGeomGen::Data(data, font, record->formattedText);
}

// A diagonal matrix of the batcher's scale. Callers put it to the left of relativeMatrix, so it
// scales the placed record, offset included: with a scale of 2, a record at x = 3 moves to 6.
SE::Matrix4x4 sk2dStaticSpriteBatcher::ScaleMatrix()
{
    SE::Matrix4x4 s = SE::Matrix4x4::get_identity();
    s.m00 = _scale.x;
    s.m11 = _scale.y;
    s.m22 = _scale.z;
    return s;
}

// Works in two passes over the drawn records: the first asks the generators for counts, the second
// generates each record into small arrays, transforms it and copies it into the shared ones. The
// switches of both passes must agree, or the arrays would not fit the geometry.
void sk2dStaticSpriteBatcher::BuildRenderMesh()
{
    const int32_t drawn = DrawnCount();
    // A mesh channel covers all vertices or none, so a single record that needs it switches it on
    // for the whole mesh.
    bool hasNormals = false, hasTangents = false, hasUv2 = false;
    // Over all records, drawn or not.
    for (int32_t i = 0; i < batchedSprites->GetLength(); ++i)
    {
        sk2dBatchedSprite* record = RecordAt(i);
        if (record->type == Type::TextMesh)
            hasUv2 = hasUv2 || TextData(record)->fontInst->textureGradients;
        if (sk2dSpriteDefinition* definition = record->GetSpriteDefinition())
        {
            hasNormals = hasNormals || Sk2d::LengthOrZero(definition->normals) > 0;
            hasTangents = hasTangents || Sk2d::LengthOrZero(definition->tangents) > 0;
        }
    }

    // Kept per record so that the second pass sizes its arrays and advances its offset by the same
    // numbers that made up the total.
    std::vector<int32_t> vertexCounts(static_cast<size_t>(drawn)), indexCounts(static_cast<size_t>(drawn));
    int64_t vertexTotal = 0;
    for (int32_t i = 0; i < drawn; ++i)
    {
        sk2dBatchedSprite* record = RecordAt(i);
        int32_t nv = 0, ni = 0;
        sk2dSpriteDefinition* definition = record->type == Type::TextMesh ? nullptr : record->GetSpriteDefinition();
        switch (record->type)
        {
        case Type::Sprite:
            if (definition != nullptr)
                GeomGen::GetSpriteGeomDesc(nv, ni, definition);
            break;
        case Type::TiledSprite:
            if (definition != nullptr)
                GeomGen::GetTiledSpriteGeomDesc(nv, ni, definition, record->internalData2);
            break;
        case Type::SlicedSprite:
            if (definition != nullptr)
                GeomGen::GetSlicedSpriteGeomDesc(nv, ni, definition,
                                                 record->CheckFlag(sk2dBatchedSprite::SlicedSprite_BorderOnly));
            break;
        case Type::ClippedSprite:
            if (definition != nullptr)
                GeomGen::GetClippedSpriteGeomDesc(nv, ni, definition);
            break;
        case Type::TextMesh: sk2dTextGeomGen::GetTextMeshGeomDesc(nv, ni, TextData(record)); break;
        default: break;
        }
        vertexCounts[static_cast<size_t>(i)] = nv;
        indexCounts[static_cast<size_t>(i)] = ni;
        vertexTotal += nv;
    }
    // The check sits before the first allocation, so an excessive total raises the error while
    // nothing has been written.
    const int32_t total = SbArrayLength(vertexTotal);

    auto* positions = Sk2d::NewArray<SE::Vector3>(total);
    auto* uvs = Sk2d::NewArray<SE::Vector2>(total);
    auto* colors = Sk2d::NewArray<SE::Color32>(total);
    auto* normals = hasNormals ? Sk2d::NewArray<SE::Vector3>(total) : nullptr;
    auto* tangents = hasTangents ? Sk2d::NewArray<SE::Vector4>(total) : nullptr;
    auto* uv2s = hasUv2 ? Sk2d::NewArray<SE::Vector2>(total) : nullptr;

    const SE::Matrix4x4 S = ScaleMatrix();
    const bool flatten = CheckFlag(FlattenDepth);
    // A run is a stretch of neighbouring records with the same material. Materials A, A, B, A give
    // three submeshes, because joining the last A to the first two would draw it before B.
    SE::Material* currentMaterial = nullptr;
    bool listOpen = false;
    std::vector<int32_t> currentIndices;
    std::vector<std::vector<int32_t>> subMeshes;
    std::vector<SE::Material*> materials;
    // First vertex of the current record in the shared arrays. After a record of 4 vertices the
    // next one starts at 4, and its triangle indices are generated from 4 as well.
    int32_t b = 0;
    // Shapes are generated at scale 1 because baseScale is applied to the vertices further down.
    // Passing it here too would apply it twice, turning a factor of 2 into 4.
    const SE::Vector3 unit(1.0f, 1.0f, 1.0f);
    for (int32_t r = 0; r < drawn; ++r)
    {
        sk2dBatchedSprite* record = RecordAt(r);
        SE::Material* material = GetMaterial(record);
        // The first run opens a list even for no material, so its indices are not lost.
        if (!listOpen || material != currentMaterial)
        {
            if (listOpen)
            {
                subMeshes.push_back(currentIndices);
                materials.push_back(currentMaterial);
            }
            currentIndices.clear();
            currentMaterial = material;
            listOpen = true;
        }
        const int32_t nv = vertexCounts[static_cast<size_t>(r)];
        const int32_t ni = indexCounts[static_cast<size_t>(r)];
        // Arrays for this record alone, filled from offset 0. The index calls still receive b as
        // their start vertex, so those indices already refer to the shared mesh.
        auto* pos = Sk2d::NewArray<SE::Vector3>(nv);
        auto* uv = Sk2d::NewArray<SE::Vector2>(nv);
        auto* uv2 = Sk2d::NewArray<SE::Vector2>(nv);
        auto* col = Sk2d::NewArray<SE::Color32>(nv);
        auto* nrm = Sk2d::NewArray<SE::Vector3>(hasNormals ? nv : 0);
        auto* tan = Sk2d::NewArray<SE::Vector4>(hasTangents ? nv : 0);
        auto* idx = Sk2d::NewArray<int32_t>(ni);
        // Filled by the tiled, sliced and clipped generators. Plain sprites and text leave them at
        // zero, and their colliders do not use them.
        SE::Vector3 center(0.0f, 0.0f, 0.0f), extents(0.0f, 0.0f, 0.0f);
        const float boxOffsetZ = record->colliderData.x, boxExtentZ = record->colliderData.y;
        sk2dSpriteDefinition* definition = record->type == Type::TextMesh ? nullptr : record->GetSpriteDefinition();
        switch (record->type)
        {
        case Type::Sprite:
            if (definition != nullptr)
            {
                GeomGen::SetSpriteGeom(pos, uv, hasNormals ? nrm : nullptr, hasTangents ? tan : nullptr, 0, definition,
                                       unit);
                GeomGen::SetSpriteIndices(idx, 0, b, definition);
            }
            break;
        case Type::TiledSprite:
            if (definition != nullptr)
            {
                GeomGen::SetTiledSpriteGeom(pos, uv, 0, center, extents, definition, unit, record->internalData2,
                                            record->anchor, boxOffsetZ, boxExtentZ);
                GeomGen::SetTiledSpriteIndices(idx, 0, b, definition, record->internalData2);
            }
            break;
        case Type::SlicedSprite:
            if (definition != nullptr)
            {
                GeomGen::SetSlicedSpriteGeom(pos, uv, 0, center, extents, definition, unit, record->internalData2,
                                             record->internalData0, record->internalData1, record->anchor, boxOffsetZ,
                                             boxExtentZ);
                GeomGen::SetSlicedSpriteIndices(idx, 0, b, definition,
                                                record->CheckFlag(sk2dBatchedSprite::SlicedSprite_BorderOnly));
            }
            break;
        case Type::ClippedSprite:
            if (definition != nullptr)
            {
                GeomGen::SetClippedSpriteGeom(pos, uv, 0, center, extents, definition, unit, record->internalData0,
                                              record->internalData1, boxOffsetZ, boxExtentZ);
                GeomGen::SetClippedSpriteIndices(idx, 0, b, definition);
            }
            break;
        case Type::TextMesh:
        {
            sk2dTextGeomGen::GeomData* geom = TextData(record);
            sk2dFontData* font = geom->fontInst;
            const int32_t drawnChars = sk2dTextGeomGen::SetTextMeshGeom(pos, uv, uv2, col, 0, geom);
            // The text settings' colour is multiplied in here for fonts that are not packed;
            // packed fonts keep the colours as generated.
            if (!font->isPacked)
            {
                sk2dTextMeshData* data = geom->textMeshData;
                const SE::Color32 top(data->color);
                const SE::Color32 bottom(data->useGradient ? data->color2 : data->color);
                for (int32_t k = 0; k < nv; ++k)
                {
                    // Characters have four vertices: 0 and 1 take the top colour, 2 and 3 the
                    // bottom one. Without a gradient both are the same.
                    const SE::Color32 t = k % 4 < 2 ? top : bottom;
                    SE::Color32& c = (*col)[k];
                    c = SE::Color32(SbMul(c.r, t.r), SbMul(c.g, t.g), SbMul(c.b, t.b), SbMul(c.a, t.a));
                    // Comes after the tint so that red, green and blue are multiplied by the final
                    // alpha, not by the one before tinting.
                    if (font->premultipliedAlpha)
                        c = SE::Color32(SbMul(c.r, c.a), SbMul(c.g, c.a), SbMul(c.b, c.a), c.a);
                }
            }
            // Needs the character count returned by SetTextMeshGeom, so the geometry call has to
            // run first.
            sk2dTextGeomGen::SetTextMeshIndices(idx, 0, b, geom, drawnChars);
            break;
        }
        default: break;
        }
        // Stored for the physics pass, which builds its boxes from these values. They are in the
        // shape's own space, before any scale or matrix.
        record->cachedBoundsCenter = center;
        record->cachedBoundsExtents = extents;
        // Text is left out because its colours are already in place and this call would overwrite
        // them.
        if (record->type != Type::TextMesh && nv > 0)
            GeomGen::SetSpriteColors(col, 0, nv, record->color,
                                     record->spriteCollection && record->spriteCollection->premultipliedAlpha);
        // Read from the right: baseScale first, then the record's placement, then the batcher's
        // scale. A vertex at x = 1 with base scale 2, offset 3 and batcher scale 2 ends at (1 * 2
        // + 3) * 2 = 10.
        const SE::Matrix4x4 M = S * record->relativeMatrix;
        for (int32_t k = 0; k < nv; ++k)
        {
            SE::Vector3 p = M.MultiplyPoint(SbScaled((*pos)[k], record->baseScale));
            // Done after the transform, so a tilted record keeps its projected x and y and loses
            // depth alone.
            if (flatten)
                p.z = 0.0f;
            (*positions)[b + k] = p;
            (*uvs)[b + k] = (*uv)[k];
            if (uv2s != nullptr)
                (*uv2s)[b + k] = (*uv2)[k];
            (*colors)[b + k] = (*col)[k];
            // Normals turn with the record's own rotation only.
            if (normals != nullptr)
                (*normals)[b + k] = record->rotation * (*nrm)[k];
            if (tangents != nullptr)
            {
                // The w part is a handedness sign, not a direction, so it is carried over
                // unrotated.
                const SE::Vector4 t = (*tan)[k];
                const SE::Vector3 turned = record->rotation * SE::Vector3(t.x, t.y, t.z);
                (*tangents)[b + k] = SE::Vector4(turned.x, turned.y, turned.z, t.w);
            }
        }
        for (int32_t k = 0; k < ni; ++k)
            currentIndices.push_back((*idx)[k]);
        b += nv;
    }
    // The loop closes a run when the next one begins, so the last run is still open here. With no
    // drawn records there is none to close.
    if (listOpen)
    {
        subMeshes.push_back(currentIndices);
        materials.push_back(currentMaterial);
    }

    // Vertices go first, since the engine checks the length of the other channels against the
    // vertex count.
    mesh->set_vertices(positions);
    mesh->set_uv(uvs);
    if (uv2s != nullptr)
        mesh->set_uv2(uv2s);
    mesh->set_colors32(colors);
    if (normals != nullptr)
        mesh->set_normals(normals);
    if (tangents != nullptr)
        mesh->set_tangents(tangents);
    // The count has to be set before SetTriangles, which refuses a submesh index beyond it.
    mesh->set_subMeshCount(static_cast<int32_t>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i)
    {
        auto* triangles = Sk2d::NewArray<int32_t>(static_cast<int32_t>(subMeshes[i].size()));
        for (size_t k = 0; k < subMeshes[i].size(); ++k)
            (*triangles)[static_cast<int32_t>(k)] = subMeshes[i][k];
        mesh->SetTriangles(triangles, static_cast<int32_t>(i));
    }
    mesh->RecalculateBounds();
    auto* shared = Sk2d::NewArray<SE::Material*>(static_cast<int32_t>(materials.size()));
    for (size_t i = 0; i < materials.size(); ++i)
        (*shared)[static_cast<int32_t>(i)] = materials[i];
    // Entry i belongs to submesh i, which is why both lists were extended together.
    Required(GetComponent<SE::Renderer>())->set_sharedMaterials(shared);
}

// Chooses between one 3D mesh collider, a set of 2D edge colliders and no collider at all. It
// totals the needs of both kinds in one loop, since the choice is known only once the drawn
// records have been seen, and then removes what the chosen kind does not use.
void sk2dStaticSpriteBatcher::BuildPhysicsMesh()
{
    SE::GameObject* go = get_gameObject();
    SE::MeshCollider* meshCollider = GetComponent<SE::MeshCollider>();
    if (SbAlive(meshCollider))
    {
        // A hand-made collider setup (the mesh collider behind another collider) is left alone.
        if (!(SE::ObjectRef<SE::Collider>(GetComponent<SE::Collider>()) == SE::ObjectRef<SE::Collider>(meshCollider)))
            return;
        if (!CheckFlag(GenerateCollider))
        {
            SE::Object::Destroy(meshCollider);
            meshCollider = nullptr;
        }
    }
    ScriptArrayOf<SE::EdgeCollider2D*>* edges = go->GetComponents<SE::EdgeCollider2D>();
    // With generation off, the edge colliders go as well; the mesh collider was dealt with above.
    if (!CheckFlag(GenerateCollider))
    {
        for (int32_t i = 0; i < edges->GetLength(); ++i)
            SE::Object::Destroy((*edges)[i]);
        return;
    }
    const int32_t drawn = DrawnCount();
    int64_t vertexCount = 0, indexCount = 0, colliderCount = 0;
    bool is2D = false;
    for (int32_t r = 0; r < drawn; ++r)
    {
        sk2dBatchedSprite* record = RecordAt(r);
        if (record->type == Type::TextMesh)
            continue;
        sk2dSpriteDefinition* definition = record->GetSpriteDefinition();
        if (definition == nullptr)
            continue;
        // One definition set to 2D physics is enough to make the whole batch 2D, in which case the
        // vertex and index totals are ignored.
        is2D = is2D || definition->physicsEngine == PhysicsEngine::Physics2D;
        if (record->type == Type::Sprite)
        {
            if (definition->colliderType == ColliderType::Box)
            {
                // A box has 8 corners and 6 faces of two triangles, so 6 * 2 * 3 = 36 indices; in
                // 2D it is a single closed edge collider. Two boxes need 16 vertices and 72
                // indices, or 2 edge colliders.
                vertexCount += 8;
                indexCount += 36;
                colliderCount += 1;
            }
            else if (definition->colliderType == ColliderType::Mesh)
            {
                vertexCount += Length(definition->colliderVertices);
                indexCount += Length(definition->colliderIndicesFwd);
                // In 2D, each polygon and each edge path takes a collider of its own.
                colliderCount += Sk2d::LengthOrZero(definition->polygonCollider2D) +
                                 Sk2d::LengthOrZero(definition->edgeCollider2D);
            }
        }
        else if (record->CheckFlag(sk2dBatchedSprite::Sprite_CreateBoxCollider))
        {
            vertexCount += 8;
            indexCount += 36;
            colliderCount += 1;
        }
    }
    auto destroyAll = [&]() {
        for (int32_t i = 0; i < edges->GetLength(); ++i)
            SE::Object::Destroy((*edges)[i]);
    };
    if (!is2D && indexCount != 0)
    {
        // Both lengths are checked before the old edge colliders are destroyed, so an overflow
        // leaves them in place.
        const int32_t vertices = SbArrayLength(vertexCount), indices = SbArrayLength(indexCount);
        destroyAll();
        BuildPhysicsMesh3D(meshCollider, CheckFlag(FlattenDepth), vertices, indices);
    }
    else if (is2D && colliderCount != 0)
    {
        const int32_t colliders = SbArrayLength(colliderCount);
        if (colliderMesh)
            SE::Object::Destroy(colliderMesh.Get());
        colliderMesh = nullptr;
        if (SbAlive(meshCollider))
            SE::Object::Destroy(meshCollider);
        // The existing edge colliders are handed over for reuse, so this branch does not destroy
        // them first.
        BuildPhysicsMesh2D(edges, colliders);
    }
    else
    {
        if (colliderMesh)
            SE::Object::Destroy(colliderMesh.Get());
        colliderMesh = nullptr;
        if (SbAlive(meshCollider))
            SE::Object::Destroy(meshCollider);
        destroyAll();
    }
}

// Fills one mesh with the collider geometry of the drawn records. The conditions must match the
// counting loop in BuildPhysicsMesh, because the arrays have exactly the counted lengths and vo
// and io advance by the same amounts.
void sk2dStaticSpriteBatcher::BuildPhysicsMesh3D(SE::MeshCollider* meshCollider, bool flattenDepth,
                                                 int32_t vertexCount, int32_t indexCount)
{
    if (!SbAlive(meshCollider))
        meshCollider = get_gameObject()->AddComponent<SE::MeshCollider>();
    if (!colliderMesh)
    {
        colliderMesh = ScriptNew<SE::Mesh>();
        colliderMesh->set_hideFlags(SE::HideFlags::DontSave);
    }
    else
    {
        colliderMesh->Clear();
    }
    auto* vertices = Sk2d::NewArray<SE::Vector3>(vertexCount);
    auto* indices = Sk2d::NewArray<int32_t>(indexCount);
    int32_t vo = 0, io = 0;
    const SE::Matrix4x4 S = ScaleMatrix();
    for (int32_t r = 0; r < DrawnCount(); ++r)
    {
        sk2dBatchedSprite* record = RecordAt(r);
        if (record->type == Type::TextMesh)
            continue;
        sk2dSpriteDefinition* definition = record->GetSpriteDefinition();
        if (definition == nullptr)
            continue;
        SE::Matrix4x4 M = S * record->relativeMatrix;
        // Removes the depth offset of the record but not the thickness of its shape: a box with a
        // z extent of 1 stays 2 deep, centred on the plane before its own offset. Flattening the
        // vertices, as the render mesh does, would leave a box without volume.
        if (flattenDepth)
            M.m23 = 0.0f;
        if (record->type == Type::Sprite && definition->colliderType == ColliderType::Mesh)
        {
            GeomGen::SetSpriteDefinitionMeshData(vertices, indices, vo, io, vo, definition, M, record->baseScale);
            vo += Length(definition->colliderVertices);
            io += Length(definition->colliderIndicesFwd);
        }
        else if (record->type == Type::Sprite && definition->colliderType == ColliderType::Box)
        {
            // For a box, the definition's first two collider vertices are not corners but the
            // centre and the half size.
            GeomGen::SetBoxMeshData(vertices, indices, vo, io, vo, At(definition->colliderVertices, 0),
                                    At(definition->colliderVertices, 1), M, record->baseScale);
            vo += 8;
            io += 36;
        }
        else if (record->type != Type::Sprite && record->CheckFlag(sk2dBatchedSprite::Sprite_CreateBoxCollider))
        {
            GeomGen::SetBoxMeshData(vertices, indices, vo, io, vo, record->cachedBoundsCenter,
                                    record->cachedBoundsExtents, M, record->baseScale);
            vo += 8;
            io += 36;
        }
    }
    colliderMesh->set_vertices(vertices);
    colliderMesh->set_triangles(indices);
    // Assigned last because the engine prepares the collision data from the mesh as it is at this
    // moment.
    meshCollider->set_sharedMesh(colliderMesh.Get());
}

// Reuses the edge colliders already on the object, destroys the surplus and adds the missing ones.
// With 3 present and 2 needed the third is destroyed; with 1 present and 3 needed two are added.
void sk2dStaticSpriteBatcher::BuildPhysicsMesh2D(ScriptArrayOf<SE::EdgeCollider2D*>* edgeColliders, int32_t colliderCount)
{
    for (int32_t i = colliderCount; i < edgeColliders->GetLength(); ++i)
        SE::Object::Destroy((*edgeColliders)[i]);
    auto* colliders = Sk2d::NewArray<SE::EdgeCollider2D*>(colliderCount);
    for (int32_t i = 0; i < colliderCount; ++i)
        (*colliders)[i] = i < edgeColliders->GetLength() ? (*edgeColliders)[i]
                                                         : get_gameObject()->AddComponent<SE::EdgeCollider2D>();
    const SE::Matrix4x4 S = ScaleMatrix();
    // Next unused collider, shared by the box helper and the loop below. The loop has to visit the
    // same shapes as the counting loop, so that next ends at colliderCount and none keeps its old
    // points.
    int32_t next = 0;
    // An edge collider is an open chain, so a closed outline repeats its first point at the end: 4
    // corners give 5 points. An empty source gives an empty array and has no first point to
    // repeat.
    auto points = [](const SE::Matrix4x4& M, ScriptArrayOf<SE::Vector2>* source, bool closed) {
        const int32_t n = Sk2d::LengthOrZero(source);
        auto* result = Sk2d::NewArray<SE::Vector2>(closed && n > 0 ? n + 1 : n);
        for (int32_t k = 0; k < n; ++k)
        {
            // Depth is dropped after the transform, so a rotation out of the plane still shortens
            // the outline.
            const SE::Vector3 p = M.MultiplyPoint(SE::Vector3((*source)[k].x, (*source)[k].y, 0.0f));
            (*result)[k] = SE::Vector2(p.x, p.y);
        }
        if (closed && n > 0)
            (*result)[n] = (*result)[0];
        return result;
    };
    // Walks the corners around the rectangle from the lower left. Centre (1, 1) and half size (1,
    // 0.5) give (0, 0.5), (2, 0.5), (2, 1.5) and (0, 1.5); listing them crosswise would make the
    // outline cut itself.
    auto box = [&](const SE::Matrix4x4& M, SE::Vector3 c, SE::Vector3 h) {
        auto* corners = Sk2d::NewArray<SE::Vector2>(4);
        (*corners)[0] = SE::Vector2(c.x - h.x, c.y - h.y);
        (*corners)[1] = SE::Vector2(c.x + h.x, c.y - h.y);
        (*corners)[2] = SE::Vector2(c.x + h.x, c.y + h.y);
        (*corners)[3] = SE::Vector2(c.x - h.x, c.y + h.y);
        Required(At(colliders, next++))->set_points(points(M, corners, true));
    };
    for (int32_t r = 0; r < DrawnCount(); ++r)
    {
        sk2dBatchedSprite* record = RecordAt(r);
        if (record->type == Type::TextMesh)
            continue;
        sk2dSpriteDefinition* definition = record->GetSpriteDefinition();
        if (definition == nullptr)
            continue;
        const SE::Matrix4x4 M = S * record->relativeMatrix;
        if (record->type == Type::Sprite && definition->colliderType == ColliderType::Box)
        {
            box(M, At(definition->colliderVertices, 0), At(definition->colliderVertices, 1));
        }
        else if (record->type == Type::Sprite && definition->colliderType == ColliderType::Mesh)
        {
            // Edge paths stay open, while the polygons below are closed because their point lists
            // do not repeat the start.
            for (int32_t e = 0; e < Sk2d::LengthOrZero(definition->edgeCollider2D); ++e)
                Required(At(colliders, next++))
                    ->set_points(points(M, Required(At(definition->edgeCollider2D, e))->points, false));
            for (int32_t p = 0; p < Sk2d::LengthOrZero(definition->polygonCollider2D); ++p)
                Required(At(colliders, next++))
                    ->set_points(points(M, Required(At(definition->polygonCollider2D, p))->points, true));
        }
        else if (record->type != Type::Sprite && record->CheckFlag(sk2dBatchedSprite::Sprite_CreateBoxCollider))
        {
            box(M, record->cachedBoundsCenter, record->cachedBoundsExtents);
        }
    }
}

SCRIPT_ENUM_MEMBERS(sk2dBatchedSprite::Type)
{
    SCRIPT_ENUM_MEMBER(EmptyGameObject);
    SCRIPT_ENUM_MEMBER(Sprite);
    SCRIPT_ENUM_MEMBER(TiledSprite);
    SCRIPT_ENUM_MEMBER(SlicedSprite);
    SCRIPT_ENUM_MEMBER(ClippedSprite);
    SCRIPT_ENUM_MEMBER(TextMesh);
}

// Describes the record to the script runtime, which saves and restores it by these field names;
// renaming one would lose its value in existing data.
SCRIPT_MEMBERS(sk2dBatchedSprite)
{
    builder.Serializable();
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(parentId);
    SCRIPT_FIELD(spriteId);
    SCRIPT_FIELD(xRefId);
    SCRIPT_FIELD(spriteCollection);
    SCRIPT_FIELD(rotation);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(localScale);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(baseScale);
    SCRIPT_FIELD(renderLayer);
    SCRIPT_FIELD(internalData0);
    SCRIPT_FIELD(internalData1);
    SCRIPT_FIELD(internalData2);
    SCRIPT_FIELD(colliderData);
    SCRIPT_FIELD(formattedText);
    SCRIPT_FIELD(flags);
    SCRIPT_FIELD(anchor);
    // Saved with the record because Build uses it as it stands; within Build it is recomputed only
    // while upgrading old data.
    SCRIPT_FIELD(relativeMatrix);
    // The cached bounds need no saving, as the render pass writes them on every build before the
    // colliders read them.
    SCRIPT_FIELD(cachedBoundsCenter).NotSerialized();
    SCRIPT_FIELD(cachedBoundsExtents).NotSerialized();
}

SCRIPT_MEMBERS(sk2dStaticSpriteBatcher)
{
    builder.Interface<ISpriteCollectionForceBuild>();
    SCRIPT_FIELD(version);
    SCRIPT_FIELD(batchedSprites);
    SCRIPT_FIELD(allTextMeshData);
    SCRIPT_FIELD(spriteCollection);
    // Private to scripts but still saved, unlike the two meshes below, which have no such
    // attribute and are made again by Build.
    SCRIPT_FIELD(flags).Private().Attribute<SE::SerializeField>();
    SCRIPT_FIELD(mesh).Private();
    SCRIPT_FIELD(colliderMesh).Private();
    SCRIPT_FIELD(_scale).Private().Attribute<SE::SerializeField>();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Build);
    SCRIPT_METHOD(ForceBuild);
    SCRIPT_METHOD(UsesSpriteCollection);
}
