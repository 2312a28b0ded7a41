/*
 * Remembers for each doodad id whether it was used and when last, and turns that history into JSON
 * text and back. RecordUse writes the records; HasBeenUsed answers from them and guards
 * GetLastUseTime, which raises for an unused doodad. LoadJson builds a second map and swaps it in
 * only if the whole text was read, so a failure leaves the queries answering from the old one.
 */
#include "Game/Progress/SavedDoodadHistoryData.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/ISaveable.h"
#include "Game/Progress/SavePartSupport.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::Speck
{
// Adds three parts: the ticks up to 1970, the UTC time since, and the local offset from UTC. One
// second after the epoch at an offset of one hour gives 621355968000000000 + 10000000 +
// 36000000000 = 621356004010000000.
int64_t SavedDoodadHistoryData::LocalTicksNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // Called for tm_gmtoff alone: the offset in seconds east of UTC at this moment, daylight
    // saving included.
    localtime_r(&seconds, &local);
    // Ticks from 0001-01-01 to 1970-01-01, then the local wall-clock time since.
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    // A microsecond is 10 ticks, so the results step by 10.
    const int64_t sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count() * 10;
    return kUnixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

void SavedDoodadHistoryData::RecordUse(ScriptString* doodadId)
{
    // The map is handed out whole, so an entry may have been set to null: it reads as a doodad
    // never used, and a use gives it a record.
    DoodadData* data = nullptr;
    if (!m_doodadHistory->TryGetValue(doodadId, &data) || data == nullptr)
    {
        data = ScriptNew<DoodadData>();
        // set_Item instead of Add: the id may be present with a null entry, and Add raises on a
        // present key.
        m_doodadHistory->set_Item(doodadId, data);
    }
    data->hasBeenUsedAtLeastOnce = true;
    data->timeLastUsed = LocalTicksNow();
}

// An entry whose flag is false counts as unused. LoadJson makes such entries when the member is
// missing or false.
bool SavedDoodadHistoryData::HasBeenUsed(ScriptString* doodadId)
{
    DoodadData* data = nullptr;
    return m_doodadHistory->TryGetValue(doodadId, &data) && data != nullptr && data->hasBeenUsedAtLeastOnce;
}

// Callers ask HasBeenUsed first. A record loaded with the flag true but no time passes the check
// and gives 0.
int64_t SavedDoodadHistoryData::GetLastUseTime(ScriptString* doodadId)
{
    if (!HasBeenUsed(doodadId))
        ScriptRuntime::RaiseNew("System", "ArgumentException",
                                "Use HasBeenUsed(string) to check if this doodadId has a timestamp.");
    // The check above has shown that the entry exists and is not null.
    return m_doodadHistory->get_Item(doodadId)->timeLastUsed;
}

// A null entry is written as null, which reading takes back as no entry.
ScriptString* SavedDoodadHistoryData::ToJson()
{
    using Json = nlohmann::ordered_json;
    Json document = Json::object();
    for (int32_t i = 0; i < m_doodadHistory->get_Count(); ++i)
    {
        DoodadData* data = m_doodadHistory->ValueAt(i);
        // Indexing creates the member with the value null, so a null record needs no further step.
        // The ordered JSON type keeps the members in the order of the map.
        Json& entry = document[Framework::Utf8(m_doodadHistory->KeyAt(i))];
        if (data != nullptr)
            entry = {{"hasBeenUsedAtLeastOnce", data->hasBeenUsedAtLeastOnce}, {"timeLastUsed", data->timeLastUsed}};
    }
    return Framework::Text(document.dump());
}

void SavedDoodadHistoryData::LoadJson(ScriptString* jsonData)
{
    using Json = nlohmann::ordered_json;
    // Doubles as the failure flag: while it is empty, reading has succeeded so far. A later
    // problem in the same entry overwrites an earlier one, so the log names the last.
    std::string reason;
    Json document;
    if (jsonData == nullptr)
        reason = "there is no text";
    else
        try
        {
            document = Json::parse(Framework::Utf8(jsonData));
        }
        catch (const Json::exception& error)
        {
            reason = error.what();
        }
    if (reason.empty() && !document.is_object())
        reason = "the document is not an object";
    // Filled apart from the map in use, so an entry that fails halfway through costs nothing
    // already recorded.
    auto* history = ScriptNew<DoodadHistoryMap>();
    for (auto it = document.begin(); reason.empty() && it != document.end(); ++it)
    {
        const Json& entry = it.value();
        // A doodad written as null was never used: no entry, so the queries never meet a
        // missing record.
        if (entry.is_null())
            continue;
        if (!entry.is_object())
        {
            reason = it.key() + " is not an object";
            break;
        }
        auto* data = ScriptNew<DoodadData>();
        if (auto used = entry.find("hasBeenUsedAtLeastOnce"); used != entry.end())
        {
            if (used->is_boolean())
                data->hasBeenUsedAtLeastOnce = used->get<bool>();
            else
                reason = it.key() + ".hasBeenUsedAtLeastOnce is not a bool";
        }
        if (auto time = entry.find("timeLastUsed"); time != entry.end())
        {
            // The parser holds non-negative integers as unsigned, so 9223372036854775807 is
            // accepted, while 9223372036854775808 is refused instead of turning negative. A number
            // with a fraction or exponent, such as 1.0, is a float to the parser and is refused
            // too.
            const bool fits = time->is_number_integer() &&
                              !(time->is_number_unsigned() && time->get<uint64_t>() > uint64_t{INT64_MAX});
            if (fits)
                data->timeLastUsed = time->get<int64_t>();
            else
                reason = it.key() + ".timeLastUsed is not a 64-bit integer";
        }
        history->set_Item(Framework::Text(it.key()), data);
    }
    if (!reason.empty())
    {
        Framework::LogError("Doodad history could not be read: " + reason);
        return;
    }
    // Replaces the map object, so someone who fetched the former map keeps the old history.
    m_doodadHistory = history;
}

ScriptObject* SavedDoodadHistoryData::GetSaveData()
{
    Framework::LogWarning(Framework::RealTimeStamp() + " Saves for SavedDoodadHistoryData is not implemented!");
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
    builder.Interface<Corvane::Speck::JsonSerializable>();
    SCRIPT_FIELD(m_doodadHistory).Private();
    SCRIPT_METHOD(RecordUse);
    SCRIPT_METHOD(HasBeenUsed);
    SCRIPT_METHOD(GetLastUseTime);
    SCRIPT_METHOD(get_doodadHistory);
    SCRIPT_METHOD(ToJson).Attribute<System::ObsoleteAttribute>(
        "Class should be serializable. SaveService will serialize to json.");
    SCRIPT_METHOD(LoadJson);
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
}
