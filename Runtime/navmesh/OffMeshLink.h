// OffMeshLink (class 191): a connection between two points of the mesh that walkable polygons do
// not join, given by two transforms. A baked link names a connection of the scene's mesh and
// only sets its user id, cost and activation; a following link (no baked connection, or ends
// that follow their transforms) is added to the mesh at run time, and made again after every
// mesh load or carving change and, when asked, whenever an end moves. Uses the scene's mesh
// through NavMeshSettings.
#pragma once

#include <cstdint>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/navmesh/pathfinding/NavMeshTileFormat.h"
#include "Runtime/serialize/SerializeMacros.h"

class Transform;

class OffMeshLink : public Behaviour
{
    DECLARE_OBJECT_CLASS(OffMeshLink, Behaviour, 191, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    OffMeshLink(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~OffMeshLink() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void SetStart(Transform* start);
    void SetEnd(Transform* end);
    void SetNavMeshLayer(uint32_t layer) { m_NavMeshLayer = layer; }
    void SetAutoUpdatePositions(bool autoUpdate) { m_AutoUpdatePositions = autoUpdate; }
    void SetActivated(bool activated) { m_Activated = activated; }
    void SetBiDirectional(bool biDirectional) { m_BiDirectional = biDirectional; }
    void SetCostOverride(float cost) { m_CostOverride = cost; }
    void SetBakedPolyRef(dtPolyRef ref) { m_DtPolyRef = ref; }
    // The run-time link this component added to the mesh; 0 for none.
    dtPolyRef GetRuntimeLinkRef() const { return m_RuntimeLink; }
    bool NeedsUpdate() const { return m_NeedsUpdate; }
    bool IsRegistered() const { return m_ManagerIndex != -1; }

    // The manager's operations (see NavMeshManager).
    void UpdateOffMeshLink();
    // Forgets the run-time link without touching the mesh (the mesh dropped it, or goes).
    void ClearRuntimeLink() { m_RuntimeLink = 0; }
    void MarkForRecreation();
    void SetManagerIndex(int32_t index) { m_ManagerIndex = index; }

private:
    bool FollowsTransforms() const { return m_DtPolyRef == 0 || m_AutoUpdatePositions; }
    bool PositionsChanged() const;
    void UpdateLink();
    void CreateRuntimeLink();
    void RemoveRuntimeLink(bool unregister);
    void Register();

    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_NavMeshLayer = 0;
    dtPolyRef m_DtPolyRef = 0;
    dtPolyRef m_RuntimeLink = 0;
    int32_t m_ManagerIndex = -1;
    float m_CostOverride = -1.0f;
    bool m_AutoUpdatePositions = false;
    bool m_NeedsUpdate = false;
    bool m_BiDirectional = true;
    bool m_Activated = true;
};
