// NavMeshLayers (class 126): the project's table of the 32 navigation layers (the polygon areas
// of the mesh, the layers of off-mesh links, the bits of agents' walkable masks), each with a
// name and the cost factor path searches weigh its polygons by. A global manager in slot 15.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/serialize/SerializeMacros.h"

struct NavMeshLayerData
{
    std::string name;
    float cost = 1.0f;
    // Bit 0: the name may be edited; bit 1: the cost may be edited.
    int32_t editType = 0;

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class NavMeshLayers : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(NavMeshLayers, GlobalGameManager, 126, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kLayerCount = 32;
    static constexpr int kBuiltinLayerCount = 3;
    // The built-in layer "Not Walkable": off-mesh links on it are never made.
    static constexpr int kNotWalkableLayer = 1;

    NavMeshLayers(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;

    // The cost of layers 0 to 31; a larger index logs "Index out of bounds" and answers 0.
    float GetLayerCost(uint32_t index) const;
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }

private:
    // After a read: a cost below 0 or not a number is logged and set to 1.
    void CheckReadCosts();

    NavMeshLayerData m_Layers[kLayerCount];
};

// The table in slot 15, or null.
NavMeshLayers* GetNavMeshLayers();
