/*
 * Fills the layer table with its defaults, serializes it one named field per layer, and repairs
 * unusable costs straight after a read. The edit bits of a layer decide which of its fields are
 * marked as not editable.
 */
#include "Runtime/navmesh/NavMeshLayers.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Fields the table shows but does not let anyone change.
constexpr uint32_t kLayerNotEditableMetaFlag = 0x10;
constexpr uint32_t kLayerEditTypeMetaFlags = 0x11;
constexpr int32_t kEditableName = 1;
constexpr int32_t kEditableCost = 2;
}

template <class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    // The flags for name and cost are taken from editType before it is transferred itself, so a
    // read uses the value the layer held beforehand.
    transfer.Transfer(name, "name", (editType & kEditableName) != 0 ? 0 : kLayerNotEditableMetaFlag);
    transfer.Transfer(cost, "cost", (editType & kEditableCost) != 0 ? 0 : kLayerNotEditableMetaFlag);
    transfer.Transfer(editType, "editType", kLayerEditTypeMetaFlags);
}

void NavMeshLayers::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void NavMeshLayers::Reset()
{
    Super::Reset();
    // Every layer first becomes a user layer with both edit bits set (3); the built-in ones are
    // then overwritten, so this loop must run first.
    for (int i = 0; i < kLayerCount; ++i)
        m_Layers[i] = NavMeshLayerData{"", 1.0f, kEditableName | kEditableCost};
    m_Layers[0] = NavMeshLayerData{"Default", 1.0f, kEditableCost};
    m_Layers[1] = NavMeshLayerData{"Not Walkable", 1.0f, 0};
    m_Layers[2] = NavMeshLayerData{"Jump", 2.0f, kEditableCost};
}

float NavMeshLayers::GetLayerCost(uint32_t index) const
{
    // The index is unsigned, so a negative value converted by a caller becomes huge and is
    // rejected here as well.
    if (index >= static_cast<uint32_t>(kLayerCount))
    {
        LogError("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

template <class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
    {
        // These strings are the serialized field names: index 2 gives "Built-in Layer 2", index 3
        // "User Layer 0" and index 31 "User Layer 28". Changing kBuiltinLayerCount would rename
        // stored fields.
        const std::string field = i < kBuiltinLayerCount ? FormatString("Built-in Layer %d", i)
                                                          : FormatString("User Layer %d", i - kBuiltinLayerCount);
        transfer.Transfer(m_Layers[i], field.c_str());
    }
    if constexpr (TransferFunction::IsReading())
        CheckReadCosts();
}

void NavMeshLayers::CheckReadCosts()
{
    // Path searches add up costs and take the cheapest: a cost below zero or one that is not a
    // number breaks the search of every agent that copies it.
    for (int i = 0; i < kLayerCount; ++i)
    {
        float& cost = m_Layers[i].cost;
        // Comparisons with NaN are false, so NaN falls through to the repair together with
        // negative costs; 0 is accepted.
        if (cost >= 0.0f)
            continue;
        LogError(FormatString("Navigation layer %d ('%s') has the cost %g, which is below 0 or not a number; it "
                              "costs 1",
                              i, m_Layers[i].name.c_str(), static_cast<double>(cost)),
                 GetInstanceID());
        cost = 1.0f;
    }
}

IMPLEMENT_OBJECT_SERIALIZE(NavMeshLayers)

NavMeshLayers* GetNavMeshLayers()
{
    return static_cast<NavMeshLayers*>(GetManagerFromContext(kNavMeshLayersSlot));
}
