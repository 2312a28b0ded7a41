/*
 * Records the level in play when a LevelEndReachedEvent arrives. It listens only between OnEnable
 * and OnDisable, which must name the same handler for the removal to match.
 */
#include "Game/Progress/LevelRecordLogger.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Progress/BusHandler.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SavedLevelRecords.h"

namespace Corvane::Speck
{
void LevelRecordLogger::OnEnable()
{
    EventBus::get_instance()->AddListener<LevelEndReachedEvent>(BusHandler<&LevelRecordLogger::OnLevelEndReached>(this));
}

void LevelRecordLogger::OnDisable()
{
    EventBus::get_instance()->RemoveListener<LevelEndReachedEvent>(
        BusHandler<&LevelRecordLogger::OnLevelEndReached>(this));
}

void LevelRecordLogger::OnLevelEndReached(ScriptObject*)
{
    // The statistics object is looked up at the moment of the event, so no reference to it is kept
    // between levels.
    SavedLevelRecords::RecordLevelInPlay(CvUtils::FindObjectOfType<LevelStatistics>());
}
}

SCRIPT_MEMBERS(Corvane::Speck::LevelRecordLogger)
{
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
