// The ids of the village buildings that level scripts declared repaired, in repair order; a save
// part written as "repairedBuildings". A repair is permanent.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/IRepairableBuildingTracker.h"
#include "Game/Progress/ISaveable.h"

namespace Corvane::Speck
{
class RepairableBuildingTracker : public ScriptObject, public virtual IRepairableBuildingTracker, public virtual ISaveable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RepairableBuildingTracker, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "RepairableBuildingTracker")
public:
    RepairableBuildingTracker() : m_repairedBuildingsList(Ids::NewList()) {}
    void add_BuildingRepaired(CvCallback* handler) override { BuildingRepaired.push_back(handler); }
    void remove_BuildingRepaired(CvCallback* handler) override { RemoveLastSame(BuildingRepaired, handler); }
    IdList* GetSavedData() override { return m_repairedBuildingsList; }
    // The given list becomes the tracker's own; null keeps the current one.
    void LoadData(IdList* loadedObject) override;
    bool IsRepaired(ScriptString* buildingId) override;
    void Repair(ScriptString* buildingId) override;

    IdList* m_repairedBuildingsList = nullptr;
    CvCallbackList BuildingRepaired;
};
}
