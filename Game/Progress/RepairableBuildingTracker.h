// The ids of the village buildings that level scripts declared repaired, in repair order; a save
// part written as "repairedBuildings". A repair is permanent.
#pragma once

#include "Game/Progress/SaveParts.h"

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
