// TerrainCollider (class 154): the collider of a terrain. It gives the physics world one
// height-field shape made from its terrain data's heightmap, at the terrain's world position
// (rotation and scale ignored), and, in play, one static capsule per tree whose prototype prefab
// carries a capsule collider. A heightmap change makes it build again; a terrain data that goes
// takes its shapes along. Ray hits on it get texture coordinates across the terrain. Uses the 3D
// physics, its kit and the terrain asset.
#pragma once

#include <vector>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/dynamics/Collider.h"

class TerrainData;

class TerrainCollider : public Collider
{
    DECLARE_OBJECT_CLASS(TerrainCollider, Collider, 154, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    TerrainCollider(MemLabel label, ObjectCreationMode mode);
    ~TerrainCollider() override;
    static void RegisterClassCallbacks();

    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* excluded) override;
    // A terrain ignores scale.
    void ScaleChanged() override {}
    void Cleanup() override;
    void TransformChanged(uint32_t mask) override;
    // The height field at the game object's world position, without rotation; the tree capsules
    // stay where they were made.
    void PlaceStaticShape() override;
    bool CalculateRaycastTexCoord(const Vector3f& point, Vector2f& coordinate) const override;

    // A new terrain data rebuilds the shapes (of an active, enabled collider).
    void SetTerrainData(InstanceID terrainData);
    InstanceID GetTerrainDataID() const { return m_TerrainData.GetInstanceID(); }
    TerrainData* GetTerrainData() const;
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    const std::vector<KitShape*>& GetTreeShapes() const { return m_TreeShapes; }
    const Vector3f& GetInverseSize() const { return m_InverseSize; }

private:
    static void InitializeClass();
    void CreateTreeColliders(TerrainData& terrainData);
    void ReleaseTreeColliders();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    std::vector<KitShape*> m_TreeShapes;
    ListNode<Collider> m_HeightmapLink;
    Vector3f m_InverseSize = Vector3f(1.0f, 1.0f, 1.0f);
};
