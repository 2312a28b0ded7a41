#include "Game/Progress/SavedDoodadHistoryData.h"

#include <chrono>
#include <ctime>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/ISaveable.h"
#include "Game/Progress/SavePartSupport.h"

namespace Corvane::Speck
{
int64_t SavedDoodadHistoryData::LocalTicksNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Ticks from 0001-01-01 to 1970-01-01, then the local wall-clock time since.
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    const int64_t sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count() * 10;
    return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

void SavedDoodadHistoryData::RecordUse(ScriptString* doodadId)
{
    DoodadData* data = nullptr;
    if (!m_doodadHistory->TryGetValue(doodadId, &data))
    {
        data = ScriptNew<DoodadData>();
        m_doodadHistory->Add(doodadId, data);
    }
    data->hasBeenUsedAtLeastOnce = true;
    data->timeLastUsed = LocalTicksNow();
}

bool SavedDoodadHistoryData::HasBeenUsed(ScriptString* doodadId)
{
    DoodadData* data = nullptr;
    return m_doodadHistory->TryGetValue(doodadId, &data) && data->hasBeenUsedAtLeastOnce;
}

int64_t SavedDoodadHistoryData::GetLastUseTime(ScriptString* doodadId)
{
    if (!HasBeenUsed(doodadId))
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                "Use HasBeenUsed(string) to check if this doodadId has a timestamp.");
    return m_doodadHistory->get_Item(doodadId)->timeLastUsed;
}

ScriptObject* SavedDoodadHistoryData::GetSaveData()
{
    Framework::LogWarning(Ids::RealTime() + " Saves for SavedDoodadHistoryData is not implemented!");
    return nullptr;
}

void SavedDoodadHistoryData::LoadData(ScriptObject* loadedObject)
{
    LogLoadNotImplemented("SavedDoodadHistoryData", loadedObject);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SavedDoodadHistoryData)
{
    builder.Interface<Corvane::Speck::DoodadHistoryData>();
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_doodadHistory).Private();
    SCRIPT_METHOD(RecordUse);
    SCRIPT_METHOD(HasBeenUsed);
    SCRIPT_METHOD(GetLastUseTime);
    SCRIPT_METHOD(get_doodadHistory);
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
}
