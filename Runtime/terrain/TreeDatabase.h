// TreeDatabase: a terrain asset's trees. The stored records are the prototypes (which prefab a
// tree is made of) and the instances (where each tree stands, its size and colours, in
// normalised terrain coordinates); both are stored inside the detail block. At run time each
// prototype gets a TreePrototypeData: the prefab's mesh, copies of its materials, the matching
// billboard materials and sizes from the mesh bounds. Every change of the instances ends with
// a change notification to the asset's users. Uses game objects, meshes, renderers and
// materials.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/SerializeTraits.h"

class TerrainData;
namespace Darev
{
class Material;
}

struct TreePrototype
{
    PPtr<GameObject> prefab;
    float bendFactor = 1.0f;

    DECLARE_SERIALIZE(TreePrototype)
};

// The stored part is 32 bytes; the run-time distance follows it. The script side's value type
// has the same fields in the same order and widths.
struct TreeInstance
{
    Vector3f position;  // x, z across the terrain, y the ground height over the terrain's, 0..1
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    int32_t index = 0;  // into the prototypes
    float temporaryDistance = 0.0f; // written by the tree renderer while culling; not stored

    DECLARE_SERIALIZE(TreeInstance)
};
static_assert(sizeof(TreeInstance) == 36, "the script side's record");

// What the tree renderer draws one prototype from.
class TreePrototypeData
{
public:
    TreePrototypeData() = default;
    ~TreePrototypeData();
    TreePrototypeData(const TreePrototypeData&) = delete;
    TreePrototypeData& operator=(const TreePrototypeData&) = delete;

    // Fills the record from the prototype's prefab; failures are logged and leave it fresh.
    void Setup(const TreePrototype& prototype, const TerrainData& terrainData, float bendFactor);
    // Slot i's colour, cutoff scale, material copy and billboard copy; false when the shader
    // names no "BillboardShader" (the billboard copy keeps the material's shader).
    bool SetupMaterial(int slot, Darev::Material& material);

    InstanceID prefab = 0;
    InstanceID mesh = 0;
    std::vector<float> cutoffScales; // 1, or 0.5 / the material's "_Cutoff"
    std::vector<Darev::Material*> materials;
    std::vector<ColorRGBAf> colors;
    std::vector<Darev::Material*> billboardMaterials;
    float treeHeight = 1.0f;
    float treeVisibleHeight = 1.0f;
    float treeWidth = 1.0f;
    float treeAspectRatio = 1.0f;
    AABB bounds;
    float bendFactor = 0.0f;
};

class TreeDatabase
{
public:
    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    // Rebuilds every prototype's record, then flushes every user's renderers.
    void RefreshPrototypes();
    // Clamps positions into 0..1 and removes trees of a prototype that does not exist, logging
    // each such index once.
    void ValidateTrees();
    // Seats every tree on the heightmap, then validates and tells the users.
    void RecalculateTreePositions();
    // False, with an error, for an index without prototype.
    bool AddTree(const TreeInstance& tree);
    // Removes the trees within radius of position (x, z; normalised) of the prototype, or of
    // any with -1; the number removed.
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);

    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    const std::vector<TreePrototype>& GetTreePrototypes() const { return m_TreePrototypes; }
    std::vector<TreeInstance>& GetTreeInstances() { return m_TreeInstances; }
    const std::vector<TreeInstance>& GetTreeInstances() const { return m_TreeInstances; }
    const std::vector<std::unique_ptr<TreePrototypeData>>& GetPrototypeData() const { return m_PrototypeData; }
    TerrainData* GetOwner() const { return m_Owner; }

private:
    // The ground height under the tree over the terrain's height.
    float SeatedHeight(const TreeInstance& tree) const;

    TerrainData* m_Owner;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<TreeInstance> m_TreeInstances;
    std::vector<std::unique_ptr<TreePrototypeData>> m_PrototypeData;
};
