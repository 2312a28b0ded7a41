/*
 * Joins two places on the mesh, either through a run-time link built from the start and end
 * transforms or through a baked connection named by m_DtPolyRef, whose user id, cost and active
 * state it sets. UpdateOffMeshLink is the recurring step: a pending m_NeedsUpdate, or end points
 * that moved far enough, lead to UpdateLink, which drops the old run-time link and builds a new
 * one. A zero reference means no link of that kind.
 */
#include "Runtime/navmesh/OffMeshLink.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/navmesh/NavMeshLayers.h"
#include "Runtime/navmesh/NavMeshManager.h"
#include "Runtime/navmesh/NavMeshSettings.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Runtime/serialize/TransferFunctions.h"

OffMeshLink::~OffMeshLink()
{
    // The manager's array holds a plain pointer to this link, so it must be unregistered before it
    // dies.
    RemoveRuntimeLink(true);
}

void OffMeshLink::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void OffMeshLink::SetStart(Transform* start)
{
    m_Start = start;
}

void OffMeshLink::SetEnd(Transform* end)
{
    m_End = end;
}

void OffMeshLink::Register()
{
    // A second registration would enter the link twice with only one index to remove it by.
    if (IsRegistered())
        return;
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterOffMeshLink(*this, m_ManagerIndex);
}

void OffMeshLink::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Registration of a following link happens here, whether or not the component is enabled.
    if (FollowsTransforms())
    {
        // The link is not built here; the flag leaves that to the next UpdateOffMeshLink.
        m_NeedsUpdate = true;
        Register();
        return;
    }
    RemoveRuntimeLink(true);
    // Success shows that the reference names a connection of the loaded mesh; only then are cost
    // and state worth setting.
    if (NavMeshSettings::SetOffMeshConnectionUserId(m_DtPolyRef, static_cast<uint32_t>(GetInstanceID())))
    {
        NavMeshSettings::SetOffMeshConnectionCostOverride(m_DtPolyRef, m_CostOverride);
        NavMeshSettings::SetOffMeshConnectionActive(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::AddToManager()
{
    if (m_DtPolyRef == 0)
        UpdateLink();
    else
        NavMeshSettings::SetOffMeshConnectionActive(m_DtPolyRef, m_Activated);
}

void OffMeshLink::RemoveFromManager()
{
    // Disabling the component leaves a baked connection as activated says.
    if (m_DtPolyRef != 0)
        NavMeshSettings::SetOffMeshConnectionActive(m_DtPolyRef, m_Activated);
    RemoveRuntimeLink(true);
}

void OffMeshLink::MarkForRecreation()
{
    ClearRuntimeLink();
    // Makes the next UpdateOffMeshLink rebuild the link even when automatic position updates are
    // off.
    m_NeedsUpdate = true;
}

void OffMeshLink::UpdateOffMeshLink()
{
    if (m_NeedsUpdate)
    {
        UpdateLink();
        return;
    }
    if (!m_AutoUpdatePositions)
        return;
    m_NeedsUpdate = PositionsChanged();
    if (m_NeedsUpdate)
        UpdateLink();
}

bool OffMeshLink::PositionsChanged() const
{
    Transform* start = m_Start;
    Transform* end = m_End;
    if (start == nullptr || end == nullptr)
        return false;
    const dtNavMesh* mesh = NavMeshSettings::GetSceneNavMesh();
    if (mesh == nullptr)
        return false;
    // A missing link is tried again.
    const dtRuntimeOffMeshLink* link = m_RuntimeLink != 0 ? mesh->getRuntimeOffMeshLink(m_RuntimeLink) : nullptr;
    if (link == nullptr)
        return true;
    const Vector3f recordedStart(link->pos[0], link->pos[1], link->pos[2]);
    const Vector3f recordedEnd(link->pos[3], link->pos[4], link->pos[5]);
    // The distance is taken from the recorded ends, so slow drift adds up. With radius 0.5, a move
    // of 0.3 (0.09 against 0.25) keeps the link and a move of 0.5 rebuilds it.
    const float radiusSquared = link->rad * link->rad;
    return SqrMagnitude(start->GetPosition() - recordedStart) >= radiusSquared ||
           SqrMagnitude(end->GetPosition() - recordedEnd) >= radiusSquared;
}

void OffMeshLink::UpdateLink()
{
    // An inactive object returns before m_NeedsUpdate is cleared, so the rebuild stays pending
    // until it is active.
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // A reference that is no baked connection (0 included) is refused by the mesh, as wanted.
    NavMeshSettings::SetOffMeshConnectionActive(m_DtPolyRef, false);
    // Keeps the registration, so later updates still reach the link. It must run before
    // CreateRuntimeLink, which does nothing while a run-time link exists.
    RemoveRuntimeLink(false);
    CreateRuntimeLink();
    m_NeedsUpdate = false;
}

void OffMeshLink::CreateRuntimeLink()
{
    // Registers ahead of the early returns, so a link that cannot be built yet is still updated
    // later.
    Register();
    if (m_RuntimeLink != 0 || !m_Activated)
        return;
    Transform* end = m_End;
    Transform* start = m_Start;
    if (end == nullptr || start == nullptr)
        return;
    if (m_NavMeshLayer == static_cast<uint32_t>(NavMeshLayers::kNotWalkableLayer))
        return;
    dtNavMesh* mesh = NavMeshSettings::GetSceneNavMesh();
    if (mesh == nullptr)
        return;
    const Vector3f startPosition = start->GetPosition();
    const Vector3f endPosition = end->GetPosition();
    // The instance ID serves as user id here as it does for a baked connection, so both kinds lead
    // back to their component.
    m_RuntimeLink = mesh->addRuntimeOffMeshLink(&startPosition.x, &endPosition.x, static_cast<uint32_t>(GetInstanceID()),
                                                m_BiDirectional, static_cast<int>(m_NavMeshLayer & 0xff));
    if (m_RuntimeLink != 0)
        mesh->setOffMeshConnectionCostOverride(m_RuntimeLink, m_CostOverride);
}

void OffMeshLink::RemoveRuntimeLink(bool unregister)
{
    // Stands above the test for a run-time link because a registered link may have none.
    if (unregister && IsRegistered())
    {
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterOffMeshLink(m_ManagerIndex);
    }
    if (m_RuntimeLink == 0)
        return;
    if (dtNavMesh* mesh = NavMeshSettings::GetSceneNavMesh())
        mesh->removeRuntimeOffMeshLink(m_RuntimeLink);
    // Cleared even when the mesh is gone, or the stale reference would keep CreateRuntimeLink from
    // building another.
    m_RuntimeLink = 0;
}

template <class TransferFunction>
void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // The run-time link and the manager index are not stored; they are made anew after loading.
    TRANSFER(m_NavMeshLayer);
    TRANSFER(m_Start);
    TRANSFER(m_End);
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", kHideInEditorMetaFlag);
    TRANSFER(m_CostOverride);
    transfer.Align();
    TRANSFER(m_BiDirectional);
    TRANSFER(m_Activated);
    TRANSFER(m_AutoUpdatePositions);
}

IMPLEMENT_OBJECT_SERIALIZE(OffMeshLink)
