// The villager detector: it tells after each room entry (once the hero has landed) whether a lost
// villager is still there.
#pragma once

#include "Game/World/DetectorItem.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class VillagerDetector : public DetectorItem
{
    SCRIPT_CLASS(VillagerDetector, DetectorItem, kGameAssemblyName, "Corvane.Speck", "VillagerDetector")
public:
    static constexpr float kLandedDelay = 0.25f;
    static constexpr float kShowSeconds = 2.5f;

    void OnDetectorAttached() override { CheckForVillager(); }
    void HandleRoomChange(ScriptObject*) override { CheckForVillager(); }
    void HandleTobbinDeath(ScriptObject*) override;
    void CheckForVillager();
};
}
