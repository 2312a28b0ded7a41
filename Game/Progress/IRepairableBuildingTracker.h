// The repairs level scripts declare: the repaired buildings' ids and the event of each repair.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
struct IRepairableBuildingTracker
{
    SCRIPT_VIRTUAL_INTERFACE(IRepairableBuildingTracker, kGameAssemblyName, "Corvane.Speck",
                             "IRepairableBuildingTracker")
public:
    virtual ~IRepairableBuildingTracker() = default;
    // Handlers: void(const CvCallback&, ScriptString* buildingId).
    virtual void add_BuildingRepaired(CvCallback* handler) = 0;
    virtual void remove_BuildingRepaired(CvCallback* handler) = 0;
    virtual IdList* GetSavedData() = 0;
    virtual void LoadData(IdList* loadedObject) = 0;
    virtual bool IsRepaired(ScriptString* buildingId) = 0;
    virtual void Repair(ScriptString* buildingId) = 0;
};
}
