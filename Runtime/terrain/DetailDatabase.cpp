/*
 * Stores a terrain's detail patches and prototypes, and turns the prototypes into geometry whose
 * texture coordinates point into one shared atlas. The atlas comes by one of two routes:
 * PackStoredAtlasTextures prepares it ahead of time from the stored texture list, or
 * RebuildPrototypesAndAtlas packs it from the prototypes' own textures. A prepared atlas is
 * recognised by its instance id of 0 and is adopted by the next rebuild if the prototype count
 * still matches. UpdateIfDirty runs the rebuild only while m_Dirty is set. Prototypes, textures
 * and atlas rectangles share one index throughout, so a prototype without a texture keeps its
 * place as a null entry.
 */
#include "Runtime/terrain/DetailDatabase.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/materials/Material.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainReferences.h"
#include "Runtime/textures/TextureAtlas.h"

namespace
{
// Both routes to the atlas pass this same limit to the packer.
constexpr int kDetailAtlasMaxSize = 2048;
constexpr uint32_t kDetailHideFlags = 13;

// Instances are sized between these; one that is no number would place every vertex of the
// layer at no number.
bool HasFiniteSizes(const DetailPrototype& prototype)
{
    // isfinite rejects infinities as well as NaN.
    return std::isfinite(prototype.minWidth) && std::isfinite(prototype.maxWidth) &&
           std::isfinite(prototype.minHeight) && std::isfinite(prototype.maxHeight);
}
}

// The order of the fields is the stored layout. The dirty flag is left out, so a loaded patch
// starts with whatever the object already held.
template <class TransferFunction>
void DetailPatch::Transfer(TransferFunction& transfer)
{
    TRANSFER(bounds);
    TRANSFER(layerIndices);
    TRANSFER(numberOfObjects);
}

template <class TransferFunction>
void DetailPrototype::Transfer(TransferFunction& transfer)
{
    // The run-time vertices, normals, uvs, colors and triangles are not transferred;
    // ExtractPrototypeGeometry makes them again.
    transfer.SetVersion(2);
    TRANSFER(prototype);
    TRANSFER(prototypeTexture);
    TRANSFER(minWidth);
    TRANSFER(maxWidth);
    TRANSFER(minHeight);
    TRANSFER(maxHeight);
    TRANSFER(noiseSpread);
    TRANSFER(bendFactor);
    transfer.Transfer(healthyColor, "healthyColor", kCompactValueMetaFlag);
    transfer.Transfer(dryColor, "dryColor", kCompactValueMetaFlag);
    TRANSFER(lightmapFactor);
    TRANSFER(renderMode);
    TRANSFER(usePrototypeMesh);
}

// The tree records travel inside the detail block, after the waving-grass settings.
template <class TransferFunction>
void DetailDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Patches);
    TRANSFER(m_DetailPrototypes);
    TRANSFER(m_PatchCount);
    TRANSFER(m_PatchSamples);
    TRANSFER(m_RandomRotations);
    transfer.Transfer(m_WavingGrassTint, "WavingGrassTint", kCompactValueMetaFlag);
    TRANSFER(m_WavingGrassStrength);
    TRANSFER(m_WavingGrassAmount);
    TRANSFER(m_WavingGrassSpeed);
    // These two lists belong to the tree database, which therefore has to exist before any
    // transfer of this object.
    transfer.Transfer(m_TreeDatabase->GetTreeInstances(), "m_TreeInstances");
    transfer.Transfer(m_TreeDatabase->GetTreePrototypes(), "m_TreePrototypes");
    TRANSFER(m_PreloadTextureAtlasData);
}

// The template bodies are visible only in this file, so other files link against these
// instantiations. A new kind of transfer needs a line here for each of the three types.
template void DetailPatch::Transfer(BinaryWriteTransfer&);
template void DetailPatch::Transfer(BinaryReadTransfer&);
template void DetailPatch::Transfer(RemapPPtrTransfer&);
template void DetailPatch::Transfer(TypeTreeTransfer&);
template void DetailPrototype::Transfer(BinaryWriteTransfer&);
template void DetailPrototype::Transfer(BinaryReadTransfer&);
template void DetailPrototype::Transfer(RemapPPtrTransfer&);
template void DetailPrototype::Transfer(TypeTreeTransfer&);
template void DetailDatabase::Transfer(BinaryWriteTransfer&);
template void DetailDatabase::Transfer(BinaryReadTransfer&);
template void DetailDatabase::Transfer(RemapPPtrTransfer&);
template void DetailDatabase::Transfer(TypeTreeTransfer&);

DetailDatabase::DetailDatabase(TerrainData* owner, TreeDatabase* treeDatabase)
    : m_Owner(owner), m_TreeDatabase(treeDatabase)
{
    // A fixed start makes the sequence of draws repeatable. m_Dirty starts at 1, so the first
    // UpdateIfDirty builds the prototypes.
    Seed(0);
}

DetailDatabase::~DetailDatabase()
{
    DestroySingleObject(m_AtlasTexture);
}

// Marsaglia's xorshift128.
void DetailDatabase::Seed(uint32_t seed)
{
    // The generator would give zeros forever if all four words were zero. The added 1 prevents
    // that: seed 0 gives 0, then 1, then 1812433254. The multiplications wrap modulo 2^32, which
    // is well defined for unsigned values.
    m_Random[0] = seed;
    m_Random[1] = m_Random[0] * 1812433253u + 1u;
    m_Random[2] = m_Random[1] * 1812433253u + 1u;
    m_Random[3] = m_Random[2] * 1812433253u + 1u;
}

uint32_t DetailDatabase::Draw()
{
    // t has to be taken from the oldest word before the shift below overwrites it. The words then
    // move down one place and the new one enters at the end, so the order of these assignments
    // matters.
    const uint32_t t = m_Random[0] ^ (m_Random[0] << 11);
    m_Random[0] = m_Random[1];
    m_Random[1] = m_Random[2];
    m_Random[2] = m_Random[3];
    m_Random[3] = m_Random[3] ^ (m_Random[3] >> 19) ^ t ^ (t >> 8);
    return m_Random[3];
}

// Prototype geometry and the atlas

Texture2D* DetailDatabase::ExtractPrototypeGeometry(DetailPrototype& prototype)
{
    // Emptied first, so that each early return below leaves a prototype without vertices or
    // triangles instead of stale ones.
    prototype.vertices.clear();
    prototype.uvs.clear();
    prototype.colors.clear();
    prototype.triangles.clear();
    if (prototype.usePrototypeMesh != 0)
    {
        GameObject* gameObject = prototype.prototype;
        if (gameObject == nullptr)
            return nullptr;
        auto* renderer = static_cast<Renderer*>(gameObject->QueryComponentDerivedFrom(Renderer::kClassID));
        auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentDerivedFrom(MeshFilter::kClassID));
        // Exactly one material is accepted, because a prototype contributes a single texture to
        // the atlas.
        if (renderer == nullptr || renderer->GetMaterialCount() != 1 || filter == nullptr)
            return nullptr;
        auto* material = DereferencePPtr<Darev::Material>(renderer->GetMaterial(0));
        Mesh* mesh = filter->GetSharedMesh();
        if (material == nullptr || mesh == nullptr)
            return nullptr;
        std::vector<Vector3f> positions;
        std::vector<float> uvs;
        std::vector<uint32_t> triangles;
        mesh->ExtractVertexPositions(positions);
        mesh->ExtractTexCoords(0, uvs);
        mesh->GetTriangles(triangles);
        // A mesh without texture coordinates is refused too, since they are what the atlas
        // remapping works on.
        if (positions.empty() || uvs.empty() || triangles.empty())
            return nullptr;
        const size_t count = positions.size();
        const VertexData& data = mesh->GetVertexData();
        prototype.vertices = positions;
        // White and, further down, an upward normal are the defaults where the mesh has no such
        // channel; otherwise the loops overwrite them vertex by vertex.
        prototype.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
        if (StrideIterator<ColorRGBA32> colors = data.GetChannelBegin<ColorRGBA32>(kVertexChannelColor);
            !colors.IsNull())
            for (size_t v = 0; v < count; ++v)
                prototype.colors[v] = colors[v];
        prototype.normals.assign(count, Vector3f(0.0f, 1.0f, 0.0f));
        if (StrideIterator<Vector3f> normals = data.GetChannelBegin<Vector3f>(kVertexChannelNormal); !normals.IsNull())
            for (size_t v = 0; v < count; ++v)
                prototype.normals[v] = normals[v];
        prototype.uvs.resize(count);
        // The extracted coordinates are a flat run of u, v pairs: vertex 3 reads elements 6 and 7.
        for (size_t v = 0; v < count; ++v)
            prototype.uvs[v] = Vector2f{uvs[v * 2], uvs[v * 2 + 1]};
        prototype.triangles.resize(triangles.size());
        for (size_t i = 0; i < triangles.size(); ++i)
            prototype.triangles[i] = static_cast<uint16_t>(triangles[i]);
        static const int kMainTex = InternPropertyName("_MainTex");
        Texture* texture = material->GetTexture(kMainTex);
        // A missing texture, or one that is not a Texture2D, answers null, yet the geometry filled
        // in above stays.
        return texture != nullptr && texture->IsDerivedFromClass(Texture2D::kClassID) ? static_cast<Texture2D*>(texture)
                                                                                      : nullptr;
    }
    Texture2D* texture = prototype.prototypeTexture;
    if (texture == nullptr)
        return nullptr;
    // A unit quad standing on the ground, facing +z: darker, transparent feet.
    prototype.vertices = {{-0.5f, 0.0f, 0.0f}, {-0.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0.5f, 0.0f, 0.0f}};
    // Colours and coordinates follow the vertex order: entries 0 and 3 are the feet, 1 and 2 the
    // top. The two triangles share the diagonal from 0 to 2.
    prototype.colors = {{160, 160, 160, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}, {160, 160, 160, 0}};
    prototype.uvs = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    prototype.triangles = {0, 1, 2, 2, 3, 0};
    // Upright, so that the vertex-lit mode, which turns the prototype's normals, has some.
    prototype.normals.assign(4, Vector3f(0.0f, 1.0f, 0.0f));
    return texture;
}

void DetailDatabase::RemapUVs(DetailPrototype& prototype, const Rectf& rect)
{
    // Works in place, so it may run only once per extraction; a second pass would shrink the
    // coordinates again. With x 0.5 and width 0.25, a u of 1 becomes 0.75.
    for (Vector2f& uv : prototype.uvs)
        uv = Vector2f{rect.x + rect.width * uv.x, rect.y + rect.height * uv.y};
}

void DetailDatabase::PackStoredAtlasTextures()
{
    // Used only with one texture per prototype, every one of them there.
    const size_t count = m_PreloadTextureAtlasData.size();
    // An existing atlas is left alone, so this has an effect only before the first one is made.
    if (count == 0 || count != m_DetailPrototypes.size() || m_AtlasTexture != nullptr)
        return;
    std::vector<Texture2D*> textures(count);
    int colorSpace = 0;
    for (size_t i = 0; i < count; ++i)
    {
        textures[i] = ResolveTerrainReference(m_PreloadTextureAtlasData[i]);
        // A single texture that does not resolve abandons the whole stored atlas, before anything
        // is created; the rebuild then packs from the prototypes.
        if (textures[i] == nullptr)
            return;
        // One texture with a nonzero colour space is enough to give the whole atlas colour space
        // 1.
        if (textures[i]->GetColorSpace() != 0)
            colorSpace = 1;
    }
    // Made without an instance id, which is the mark by which RebuildPrototypesAndAtlas knows a
    // prepared atlas.
    m_AtlasTexture = MakeObjectWithoutInstanceID<Texture2D>(kMemTexture);
    if (m_AtlasTexture == nullptr)
        return;
    m_AtlasTexture->Reset();
    m_AtlasTexture->SetColorSpaceNoApply(colorSpace);
    // The length of this list is what the rebuild later compares with the number of prototypes.
    m_AtlasRects.assign(count, Rectf{});
    if (PackTexturesIntoAtlas(*m_AtlasTexture, kDetailAtlasMaxSize, static_cast<int>(count), textures.data(),
                              m_AtlasRects.data(), 0, false, false))
        m_AtlasTexture->RebuildMipMap();
}

void DetailDatabase::UpdateIfDirty()
{
    if (m_Dirty != 0)
        RebuildPrototypesAndAtlas();
}

void DetailDatabase::RebuildPrototypesAndAtlas()
{
    std::vector<Texture2D*> textures(m_DetailPrototypes.size());
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        DetailPrototype& prototype = m_DetailPrototypes[i];
        // Extraction comes first on either route: it restores the original coordinates, which the
        // remapping then changes.
        textures[i] = ExtractPrototypeGeometry(prototype);
        if (HasFiniteSizes(prototype))
            continue;
        // Stored sizes that are no numbers: the prototype is unusable, and said so.
        LogError(FormatString("The detail prototype %d of the terrain data '%s' has a width or height that is not "
                              "a finite number; it is not drawn.",
                              static_cast<int>(i), m_Owner != nullptr ? m_Owner->GetName() : ""),
                 m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
        // With its geometry gone the prototype has nothing to remap or draw, while its null
        // texture keeps the indices of the others in step.
        prototype.vertices.clear();
        prototype.uvs.clear();
        prototype.colors.clear();
        prototype.triangles.clear();
        textures[i] = nullptr;
    }

    // A stored atlas from the loading thread is adopted once, while it still matches.
    if (m_AtlasTexture != nullptr && m_AtlasTexture->GetInstanceID() == 0)
    {
        if (m_AtlasRects.size() == m_DetailPrototypes.size())
        {
            // From here on the id is not 0, so later rebuilds skip this branch and pack into the
            // same texture.
            Object::AllocateAndAssignInstanceID(m_AtlasTexture);
            m_AtlasTexture->SetHideFlags(kDetailHideFlags);
            m_AtlasTexture->SetWrapMode(kTexWrapClamp);
            for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
                RemapUVs(m_DetailPrototypes[i], m_AtlasRects[i]);
            m_AtlasTexture->AwakeFromLoad(kAwakeDefault);
            m_Dirty = 0;
            return;
        }
        // The number of prototypes changed after the atlas was prepared, so its rectangles no
        // longer fit. Clearing the pointer lets the code below create a new texture.
        DestroySingleObject(m_AtlasTexture);
        m_AtlasTexture = nullptr;
    }
    // An atlas from an earlier rebuild is reused, so its pointer stays the same.
    if (m_AtlasTexture == nullptr)
    {
        m_AtlasTexture = CreateObjectOfType<Texture2D>(kMemTexture);
        // m_Dirty is still set on this return, so the next UpdateIfDirty tries again.
        if (m_AtlasTexture == nullptr)
            return;
        m_AtlasTexture->Reset();
        m_AtlasTexture->InitTexture(2, 2, kTexFormatARGB32, kTextureInitMipMap, 1);
        m_AtlasTexture->SetHideFlags(kDetailHideFlags);
        m_AtlasTexture->SetWrapMode(kTexWrapClamp);
    }
    int colorSpace = 0;
    for (const Texture2D* texture : textures)
    {
        if (texture != nullptr && texture->GetColorSpace() != 0)
            colorSpace = 1;
    }
    m_AtlasTexture->SetColorSpaceNoApply(colorSpace);
    std::vector<Rectf> rects(textures.size(), Rectf{});
    // Without prototypes nothing is packed, and a newly created atlas keeps its 2 by 2 size.
    if (!textures.empty())
        PackTexturesIntoAtlas(*m_AtlasTexture, kDetailAtlasMaxSize, static_cast<int>(textures.size()), textures.data(),
                              rects.data(), 0, true, false);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
        RemapUVs(m_DetailPrototypes[i], rects[i]);
    m_Dirty = 0;
}

// Patches

bool DetailDatabase::IsPatchEmpty(int x, int z) const
{
    // Computed in 64 bits so that large coordinates cannot overflow the product.
    const int64_t index = static_cast<int64_t>(x) + static_cast<int64_t>(z) * m_PatchCount;
    // x needs its own upper bound, because one past the row's end would land in the next row: with
    // 4 patches a side, (4, 0) gives index 4, which is patch (0, 1). Too large a z is caught by
    // the index test. A position outside the grid counts as empty.
    if (x < 0 || z < 0 || x >= m_PatchCount || index >= static_cast<int64_t>(m_Patches.size()))
        return true;
    return m_Patches[static_cast<size_t>(index)].numberOfObjects.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int z) const
{
    const int64_t index = static_cast<int64_t>(x) + static_cast<int64_t>(z) * m_PatchCount;
    // The same bounds as in IsPatchEmpty, but a position outside the grid answers false, as there
    // is no patch there to refresh.
    if (x < 0 || z < 0 || x >= m_PatchCount || index >= static_cast<int64_t>(m_Patches.size()))
        return false;
    return m_Patches[static_cast<size_t>(index)].dirty != 0;
}
