/*
 * Binds a view to a manager, an id, an owner address and a bit set of scope slots. The manager is
 * looked up anew for each call, and SetViewID takes the owner and scope size from it, so
 * SetNetworkManager belongs before SetViewID.
 */
#include "Runtime/network/NetworkView.h"

#include "Runtime/core/objects/ObjectDefines.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/network/NetworkManager.h"

void NetworkView::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void NetworkView::SetNetworkManager(NetworkManager* manager)
{
    // Keeping the instance id instead of a pointer lets a later lookup notice that the manager is
    // gone.
    m_Manager = manager != nullptr ? manager->GetInstanceID() : 0;
}

NetworkManager* NetworkView::GetNetworkManagerOfView() const
{
    if (m_Manager == 0)
        return GetNetworkManager();
    // A manager that was set but no longer exists gives null, not the default one; the class check
    // guards the cast.
    Object* manager = FindObjectInMap(m_Manager);
    return manager != nullptr && manager->GetClassID() == NetworkManager::kClassID ? static_cast<NetworkManager*>(manager)
                                                                                   : nullptr;
}

void NetworkView::SetViewID(NetworkViewID id)
{
    NetworkManager* manager = GetNetworkManagerOfView();
    if (manager == nullptr)
    {
        // With no manager to ask, owner address and scope stay as they were.
        m_ViewID = id;
        return;
    }
    manager->NetworkVerboseLog("Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(),
                               id.ToString().c_str());
    // Only a server can turn another player's id into an address, so a client zeroes binaryAddress
    // for ids it did not allocate.
    if (manager->WasViewIDAllocatedByMe(id))
        m_OwnerAddress = manager->GetOwnAddress();
    else if (manager->IsServer())
        m_OwnerAddress = manager->GetAddressForPlayerID(manager->GetViewIDOwner(id));
    else
        m_OwnerAddress.binaryAddress = 0;
    ResizeScope(manager->GetScopeSize());
    m_ViewID = id;
    manager->RememberView(*this);
}

void NetworkView::ResizeScope(int bitCount)
{
    if (bitCount < 0)
        bitCount = 0;
    // Rounds up to whole words: 70 slots take two, the second using 6 bits.
    const size_t words = (static_cast<size_t>(bitCount) + 63) / 64;
    const int oldCount = m_ScopeBitCount;
    m_Scope.resize(words, 0);
    // Slots added now start in scope; bits past the size in the last word stay clear.
    for (int bit = oldCount; bit < bitCount; ++bit)
        m_Scope[static_cast<size_t>(bit) / 64] |= uint64_t(1) << (bit % 64);
    // A multiple of 64 is skipped because its mask would be 0 and wipe a full word.
    if (bitCount % 64 != 0 && !m_Scope.empty())
        m_Scope.back() &= (uint64_t(1) << (bitCount % 64)) - 1;
    m_ScopeBitCount = bitCount;
}

bool NetworkView::IsInScope(int slot) const
{
    if (slot < 0 || slot >= m_ScopeBitCount)
        return false;
    return (m_Scope[static_cast<size_t>(slot) / 64] >> (slot % 64) & 1u) != 0;
}
