// The network view component (class 148): the id a view is known by on every peer, the
// address of its owner and its scope set. The manager that assigns the id remembers the view,
// so remote calls for that id reach its game object's scripts.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/NetworkPeer/SystemAddress.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/network/NetworkViewID.h"

class NetworkManager;

class NetworkView : public Behaviour
{
    DECLARE_OBJECT_CLASS(NetworkView, Behaviour, 148, false)

public:
    NetworkView(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClassCallbacks();

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The manager this view works with; GetNetworkManager() until one is set.
    void SetNetworkManager(NetworkManager* manager);
    NetworkManager* GetNetworkManagerOfView() const;

    // Gives the view its id: owner address from the id's owner, scope set sized to the
    // manager's scope size (new slots in scope), and the manager's record of the view.
    void SetViewID(NetworkViewID id);
    NetworkViewID GetViewID() const { return m_ViewID; }
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }

    int GetScopeBitCount() const { return m_ScopeBitCount; }
    bool IsInScope(int slot) const;

private:
    void ResizeScope(int bitCount);

    NetworkViewID m_ViewID;
    SystemAddress m_OwnerAddress;
    InstanceID m_Manager = 0;
    int m_ScopeBitCount = 0;
    std::vector<uint64_t> m_Scope;
};
