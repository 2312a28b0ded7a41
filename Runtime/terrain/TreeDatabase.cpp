/*
 * Keeps a terrain's tree instances consistent with its prototypes and its heightmap, and builds
 * the run-time data each prototype is drawn from. Instance edits follow one path: change the list,
 * run ValidateTrees, then notify the owner's users, so that users are told only about clamped
 * positions and existing prototypes. RefreshPrototypes rebuilds the prototype records in prototype
 * order, so a tree's index selects both the stored prototype and its record. Each record owns its
 * material copies and destroys them with itself.
 */
#include "Runtime/terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/materials/Material.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/terrain/TerrainData.h"

namespace
{
// Hide flags of the copies: kept out of saving and editing.
constexpr uint32_t kTreeMaterialHideFlags = 13;

// NaN counts as 0.
float ClampTreeCoordinate(float value)
{
    // NaN fails the comparison and takes the 0 branch; testing for value < 0 instead would let it
    // through. So -0.2 gives 0 and 1.3 gives 1.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}
}

template <class TransferFunction>
void TreePrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(prefab);
    TRANSFER(bendFactor);
}

template <class TransferFunction>
void TreeInstance::Transfer(TransferFunction& transfer)
{
    TRANSFER(position);
    TRANSFER(widthScale);
    TRANSFER(heightScale);
    TRANSFER(color);
    TRANSFER(lightmapColor);
    // temporaryDistance is left out on purpose: it is scratch data for culling.
    TRANSFER(index);
}

// The template bodies live in this source file, so each transfer type used elsewhere needs its
// instantiation here, or linking fails.
template void TreePrototype::Transfer(BinaryWriteTransfer&);
template void TreePrototype::Transfer(BinaryReadTransfer&);
template void TreePrototype::Transfer(RemapPPtrTransfer&);
template void TreePrototype::Transfer(TypeTreeTransfer&);
template void TreeInstance::Transfer(BinaryWriteTransfer&);
template void TreeInstance::Transfer(BinaryReadTransfer&);
template void TreeInstance::Transfer(RemapPPtrTransfer&);
template void TreeInstance::Transfer(TypeTreeTransfer&);

// Prototype data

TreePrototypeData::~TreePrototypeData()
{
    // Only the copies made by SetupMaterial are destroyed; the prefab's own materials are never
    // stored in these lists.
    for (Darev::Material* material : materials)
        DestroySingleObject(material);
    for (Darev::Material* material : billboardMaterials)
        DestroySingleObject(material);
}

// Works in two stages: first the prefab, mesh, renderer and all materials are resolved, with an
// early return on failure, then the per-slot lists and sizes are filled. A failed prototype
// therefore has empty material lists and default sizes, yet still occupies its place in the
// database.
void TreePrototypeData::Setup(const TreePrototype& prototype, const TerrainData& terrainData, float bend)
{
    prefab = prototype.prefab.GetInstanceID();
    GameObject* gameObject = prototype.prefab;
    if (gameObject == nullptr)
    {
        LogError(std::string("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance "
                             "of the ") +
                     terrainData.GetName() +
                     " asset in a scene and make it reference only tree prefabs that exist.",
                 terrainData.GetInstanceID());
        return;
    }
    auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponentDerivedFrom(MeshFilter::kClassID));
    auto* renderer = static_cast<Renderer*>(gameObject->QueryComponentDerivedFrom(Renderer::kClassID));
    Mesh* prefabMesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
    if (prefabMesh == nullptr || renderer == nullptr)
    {
        LogWarning(std::string("The tree ") + gameObject->GetName() +
                       " couldn't be instanced because the prefab contains no valid mesh renderer",
                   gameObject->GetInstanceID());
        return;
    }
    mesh = prefabMesh->GetInstanceID();
    const int count = renderer->GetMaterialCount();
    // Materials are gathered before any list is sized, so one missing material leaves no
    // half-filled slots behind.
    std::vector<Darev::Material*> sources(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        sources[static_cast<size_t>(i)] = DereferencePPtr<Darev::Material>(renderer->GetMaterial(i));
        if (sources[static_cast<size_t>(i)] == nullptr)
        {
            LogWarning(std::string("The tree ") + gameObject->GetName() +
                           " couldn't be instanced because one of the materials is missing",
                       gameObject->GetInstanceID());
            return;
        }
    }
    materials.assign(sources.size(), nullptr);
    billboardMaterials.assign(sources.size(), nullptr);
    colors.assign(sources.size(), ColorRGBAf{});
    cutoffScales.assign(sources.size(), 1.0f);
    for (int i = 0; i < count; ++i)
    {
        // A missing billboard shader only warns: the slot is already filled and the prototype
        // stays usable.
        if (!SetupMaterial(i, *sources[static_cast<size_t>(i)]))
            LogWarning(std::string("The tree ") + gameObject->GetName() +
                           " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not "
                           "work correctly.",
                       gameObject->GetInstanceID());
    }
    bounds = prefabMesh->GetBounds();
    const Vector3f& c = bounds.center;
    const Vector3f& e = bounds.extents;
    // Visible height is the top of the bounds above the mesh origin, while the full height
    // includes what lies below it. With center y 2 and extent y 3 they are 5 and 6.
    treeVisibleHeight = c.y + e.y;
    treeHeight = 2.0f * e.y;
    // Width comes from the farthest side of the bounds from the vertical axis through the origin,
    // not from the box size, so an off-centre mesh gets wider. With center x 0.5, center z 0 and
    // both extents 1, the farthest side is 1.5 and the width 2.85.
    treeWidth = 1.9f * std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z),
                                 std::fabs(c.z + e.z)});
    // A mesh without height (an empty or flat one) keeps the fresh ratio: width over nothing
    // is no number the imposter layout could place.
    treeAspectRatio = treeHeight > 0.0f ? treeWidth / treeHeight : 1.0f;
    bendFactor = bend;
}

// Can be called again for a slot, since the previous copies are destroyed before being replaced.
// An index outside the lists changes nothing and returns true, so it does not count as a missing
// billboard shader.
bool TreePrototypeData::SetupMaterial(int slot, Darev::Material& material)
{
    if (slot < 0 || static_cast<size_t>(slot) >= materials.size())
        return true;
    const auto i = static_cast<size_t>(slot);
    static const int kColor = InternPropertyName("_Color");
    static const int kCutoff = InternPropertyName("_Cutoff");
    colors[i] = material.HasProperty(kColor) ? material.GetColor(kColor) : ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f};
    // The factor brings the material's own cutoff to 0.5: a cutoff of 0.25 gives 2, and 0.25 * 2 =
    // 0.5.
    cutoffScales[i] = material.HasProperty(kCutoff) ? 0.5f / material.GetFloat(kCutoff) : 1.0f;

    DestroySingleObject(materials[i]);
    materials[i] = Darev::Material::CreateMaterialCopy(material, kTreeMaterialHideFlags);
    DestroySingleObject(billboardMaterials[i]);
    billboardMaterials[i] = Darev::Material::CreateMaterialCopy(material, kTreeMaterialHideFlags);
    Shader* billboard = material.GetShader() != nullptr ? material.GetShader()->GetDependency("BillboardShader")
                                                        : nullptr;
    if (billboard == nullptr)
        return false;
    if (billboardMaterials[i] != nullptr)
        billboardMaterials[i]->SetShader(billboard);
    return true;
}

// The database's operations

void TreeDatabase::RefreshPrototypes()
{
    // Clearing destroys the old records and their material copies, so pointers taken from them
    // earlier are dead from here on. Users are notified only after every new record is set up.
    m_PrototypeData.clear();
    m_PrototypeData.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
    {
        m_PrototypeData[i] = std::make_unique<TreePrototypeData>();
        m_PrototypeData[i]->Setup(m_TreePrototypes[i], *m_Owner, m_TreePrototypes[i].bendFactor);
    }
    m_Owner->UpdateUsers(kTerrainChangedFlushEverythingImmediately);
}

void TreeDatabase::ValidateTrees()
{
    const int prototypes = static_cast<int>(m_TreePrototypes.size());
    std::set<int> removed;
    size_t kept = 0;
    // Compacts in place: kept never passes the tree being read, so no unread tree is overwritten
    // and the order survives. With two prototypes and indices 0, 5, 1, the tree with 5 is dropped
    // and the last one moves to slot 1.
    for (TreeInstance& tree : m_TreeInstances)
    {
        tree.position.x = ClampTreeCoordinate(tree.position.x);
        tree.position.y = ClampTreeCoordinate(tree.position.y);
        tree.position.z = ClampTreeCoordinate(tree.position.z);
        if (tree.index < 0 || tree.index >= prototypes)
        {
            removed.insert(tree.index);
            continue;
        }
        m_TreeInstances[kept++] = tree;
    }
    m_TreeInstances.resize(kept);
    // The set reports each bad index once, however many trees used it.
    for (int index : removed)
        LogError(FormatString("Tree removed: invalid prototype index %d", index));
}

float TreeDatabase::SeatedHeight(const TreeInstance& tree) const
{
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    // Dividing by the terrain's height gives the normalised y: ground at 30 on a terrain 120 high
    // gives 0.25.
    return heightmap.GetInterpolatedHeight(tree.position.x, tree.position.z) / heightmap.GetSize().y;
}

void TreeDatabase::RecalculateTreePositions()
{
    for (TreeInstance& tree : m_TreeInstances)
        tree.position.y = SeatedHeight(tree);
    ValidateTrees();
    m_Owner->UpdateUsers(kTerrainChangedTreeInstances);
}

bool TreeDatabase::AddTree(const TreeInstance& tree)
{
    // Checked before the insertion, because ValidateTrees would otherwise drop the new tree again
    // and the caller would still get true.
    if (tree.index < 0 || static_cast<size_t>(tree.index) >= m_TreePrototypes.size())
    {
        LogError(FormatString("Cannot add tree instance: invalid prototype index %d", tree.index));
        return false;
    }
    m_TreeInstances.push_back(tree);
    // The caller's y is ignored; the ground decides it.
    m_TreeInstances.back().position.y = SeatedHeight(tree);
    ValidateTrees();
    m_Owner->UpdateUsers(kTerrainChangedTreeInstances);
    return true;
}

// Distance is measured in normalised coordinates and ignores height, so on a terrain with unequal
// sides the cleared area is an ellipse in the world. With radius 0.5, a tree offset by 0.25 on
// both axes goes, as 0.125 <= 0.25.
int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    const float radiusSquared = radius * radius;
    std::vector<TreeInstance> kept;
    kept.reserve(m_TreeInstances.size());
    for (const TreeInstance& tree : m_TreeInstances)
    {
        const float dx = tree.position.x - position.x;
        // The 2D position carries z in its y component.
        const float dz = tree.position.z - position.y;
        const bool otherPrototype = prototypeIndex != -1 && prototypeIndex != tree.index;
        // Only trees known to be within the radius go: a position or radius that is no number
        // (from a script) removes nothing rather than every tree.
        const bool within = dx * dx + dz * dz <= radiusSquared;
        if (otherPrototype || !within)
            kept.push_back(tree);
    }
    const int removed = static_cast<int>(m_TreeInstances.size() - kept.size());
    // When nothing matched, the list stays untouched and users are not notified.
    if (removed == 0)
        return 0;
    m_TreeInstances.swap(kept);
    ValidateTrees();
    m_Owner->UpdateUsers(kTerrainChangedTreeInstances);
    return removed;
}
