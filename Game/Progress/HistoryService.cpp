/*
 * Keeps chest opening times in memory and empties them whenever a TobbinDeathEvent arrives on the
 * bus. InitService subscribes and OnDestroy takes the same handler off again. LoadChestTimes
 * clears the map and marks it made; the getter runs it at the first need, and SaveChestTimes reads
 * through that getter.
 */
#include "Game/Progress/HistoryService.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/BusHandler.h"
#include "Game/Progress/ISaveable.h"
#include "Platform/ScriptRuntime/ScriptDateTime.h"
#include "ScriptEngine/PlayerPrefs.h"

namespace Corvane::Speck
{
HistoryService* HistoryService::Find()
{
    // get_isEnabled is asked first, so get_Get is not reached while there is no locator.
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<HistoryService>() : nullptr;
}

void HistoryService::InitService(ServiceLocator*)
{
    EventBus::get_instance()->AddListener<TobbinDeathEvent>(BusHandler<&HistoryService::HandleTobbinDied>(this));
}

// A removed service no longer hears the bus.
void HistoryService::OnDestroy()
{
    // Tests the instance field itself, so when the bus is already gone at teardown there is
    // nothing to remove. The handler names the same method and object that InitService registered.
    if (EventBus::m_instance != nullptr)
        EventBus::m_instance->RemoveListener<TobbinDeathEvent>(BusHandler<&HistoryService::HandleTobbinDied>(this));
}

void HistoryService::HandleTobbinDied(ScriptObject*)
{
    LoadChestTimes();
}

void HistoryService::LoadChestTimes()
{
    m_cachedTreasureChestTimes.Clear();
    // Tells an empty map that has been made from one never made. Without it the getter would clear
    // the map on each read and lose its entries.
    m_chestTimesMade = true;
}

HistoryService::ChestTimes& HistoryService::get_cachedTreasureChestTimes()
{
    if (!m_chestTimesMade)
        LoadChestTimes();
    return m_cachedTreasureChestTimes;
}

void HistoryService::SaveChestTimes()
{
    // Each chest adds two neighbouring strings, id then time, so two chests make four entries.
    ScriptVector<ScriptString*> entries;
    for (const auto& [chestId, openedAt] : get_cachedTreasureChestTimes().Entries())
    {
        entries.push_back(chestId);
        entries.push_back(openedAt.ToString());
    }
    if (entries.empty())
        RevazErevav::PlayerPrefs::DeleteKey(Framework::Text(_chestDateTimeKey));
    else
        Framework::LogWarning(Framework::RealTimeStamp() + " HistoryService saving is probably broken.");
}

ScriptObject* HistoryService::GetSaveData()
{
    Framework::LogWarning(Framework::RealTimeStamp() + " Saves for HistoryService is not implemented!");
    return nullptr;
}

void HistoryService::LoadData(ScriptObject* loadedObject)
{
    Framework::LogInfo(Framework::RealTimeStamp() + " Load not implemented for HistoryService data. We got object " +
                       (loadedObject != nullptr ? Framework::TypeNameOf(loadedObject) : std::string()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::HistoryService)
{
    builder.Interface<Corvane::Speck::ISaveable>();
    builder.Interface<AutoInitService>();
    SCRIPT_METHOD(InitService);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(HandleTobbinDied);
    SCRIPT_METHOD(Load);
    SCRIPT_METHOD(Save);
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
}
