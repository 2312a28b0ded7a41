/*
 * Keeps the list of repaired building ids, answers whether an id is in it and tells listeners of
 * each new repair. Loading swaps the list without raising BuildingRepaired, so listeners must ask
 * IsRepaired for repairs already saved.
 */
#include "Game/Progress/RepairableBuildingTracker.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Progress/IRepairableBuildingTracker.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/ISaveable.h"

namespace Corvane::Speck
{
void RepairableBuildingTracker::LoadData(IdList* loadedObject)
{
    if (loadedObject != nullptr)
        m_repairedBuildingsList = loadedObject;
}

bool RepairableBuildingTracker::IsRepaired(ScriptString* buildingId)
{
    return !Ids::Empty(buildingId) && Ids::Contains(m_repairedBuildingsList, buildingId);
}

void RepairableBuildingTracker::Repair(ScriptString* buildingId)
{
    // Empty and repeated ids stop here, so the list holds an id once and the event is raised once
    // per repair.
    if (Ids::Empty(buildingId) || Ids::Contains(m_repairedBuildingsList, buildingId))
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " building id " + Framework::Utf8(buildingId) +
                              " is null or is already repaired.");
        return;
    }
    // Added before the event, so a handler that asks IsRepaired already gets true.
    m_repairedBuildingsList->Add(buildingId);
    RaiseEvent(BuildingRepaired, buildingId);
}
}

SCRIPT_MEMBERS(Corvane::Speck::RepairableBuildingTracker)
{
    builder.Interface<Corvane::Speck::IRepairableBuildingTracker>();
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_repairedBuildingsList).Private();
    SCRIPT_METHOD(GetSavedData);
    SCRIPT_METHOD(LoadData);
    SCRIPT_METHOD(IsRepaired);
    SCRIPT_METHOD(Repair);
}
