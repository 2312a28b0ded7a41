#include "Game/Progress/SaveService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/IConsumableBag.h"
#include "Game/Progress/IRepairableBuildingTracker.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/RepairableBuildingTracker.h"
#include "Game/Progress/SaveDataContainer.h"
#include "Game/Progress/SaveFile.h"
#include "Game/Progress/SaveFileSummary.h"
#include "Game/Progress/SavedConsumableBag.h"
#include "Game/Progress/SavedDoodadHistoryData.h"
#include "Game/Progress/SavedWallet.h"
#include "Game/Progress/Wallet.h"
#include "ScriptEngine/Application.h"

namespace Corvane::Speck
{
namespace
{
bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The whole file; false with the reason when it cannot be read.
bool ReadWhole(const std::string& path, std::string* text, std::string* reason)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in)
    {
        *reason = "the file cannot be read";
        return false;
    }
    *text = buffer.str();
    return true;
}

// The slot file's container, or null with the reason when the file is no save document.
SaveDataContainer* ReadSlot(const std::string& path, std::string* reason)
{
    std::string text;
    if (!ReadWhole(path, &text, reason))
        return nullptr;
    return SaveFile::Read(text, reason);
}

void ReportUnreadable(const std::string& path, const std::string& reason)
{
    Framework::LogError("Save file " + path + " could not be read: " + reason);
}

// What tells one unreadable file from another: its reason, size and last change.
std::string DamageStamp(const std::string& path, const std::string& reason)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const auto changed = std::filesystem::last_write_time(path, error);
    return reason + "|" + std::to_string(size) + "|" + std::to_string(changed.time_since_epoch().count());
}

// The one rule for a slot index outside Load: only the slots there are name a file; any other
// index is refused with a warning saying what was asked.
bool IsSlot(int32_t index, const char* what)
{
    if (index >= 0 && index < SaveService::kSlotCount)
        return true;
    Framework::LogWarning(std::string("SaveService ignores ") + what + " slot " + std::to_string(index));
    return false;
}

std::string PathOf(int32_t index)
{
    return Framework::Utf8(RevazErevav::Application::get_persistentDataPath()) + "/save" + std::to_string(index) +
           ".txt";
}

// One row of the parts table: the type a part is stored under and how a new one is made.
struct PartRow
{
    const ScriptClass* (*type)();
    ScriptObject* (*make)();
};

template <class T>
const ScriptClass* TypeOf()
{
    return ScriptClassOf<T>();
}

template <class T>
ScriptObject* Make()
{
    return ScriptNew<T>();
}

const PartRow kParts[] = {
    {&TypeOf<TobbinData>, &Make<TobbinData>},
    {&TypeOf<CurrentLevelData>, &Make<CurrentLevelData>},
    {&TypeOf<Wallet>, &Make<SavedWallet>},
    {&TypeOf<SavedLevelRecords>, &Make<SavedLevelRecords>},
    {&TypeOf<IRepairableBuildingTracker>, &Make<RepairableBuildingTracker>},
    {&TypeOf<DoodadHistoryData>, &Make<SavedDoodadHistoryData>},
    {&TypeOf<IConsumableBag>, &Make<SavedConsumableBag>},
    {&TypeOf<InventoryData>, &Make<InventoryData>},
    {&TypeOf<KeyActionData>, &Make<KeyActionData>},
    {&TypeOf<GameStatsService>, &Make<GameStatsService>},
};
}

ScriptString* SaveService::GetJsonPathForIndex(int32_t index)
{
    return Framework::Text(PathOf(index));
}

SaveService* SaveService::Find()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<SaveService>() : nullptr;
}

ScriptObject* SaveService::GetSavedData(const ScriptClass* type)
{
    if (!m_hasDataDictionary)
        return nullptr;
    if (ScriptObject** stored = m_dataDictionary.Find(type))
        return *stored;
    for (const auto& [key, part] : m_dataDictionary.Entries())
        if (ScriptRuntime::ObjectIsInstanceOf(part, type))
            return part;
    return nullptr;
}

Wallet* SaveService::get_wallet()
{
    return GetSavedData<Wallet>();
}

DoodadHistoryData* SaveService::get_doodadHistory()
{
    return GetSavedData<DoodadHistoryData>();
}

void SaveService::FillDataDictionary()
{
    m_hasDataDictionary = true;
    for (const PartRow& row : kParts)
        if (GetSavedData(row.type()) == nullptr)
            m_dataDictionary.Set(row.type(), row.make());
}

void SaveService::Clear()
{
    m_dataDictionary.Clear();
    FillDataDictionary();
}

void SaveService::Load(int32_t index)
{
    m_profileIndex = std::clamp(index, 0, kSlotCount - 1);
    Load();
}

void SaveService::Load()
{
    const std::string path = PathOf(m_profileIndex);
    m_damagedPath = nullptr;
    m_unreadableAccepted = false;
    if (!FileExists(path))
    {
        Clear();
        return;
    }
    FillDataDictionary();
    Framework::LogInfo("Load existing json save file from: " + path);
    std::string reason;
    SaveDataContainer* container = ReadSlot(path, &reason);
    if (container == nullptr)
    {
        // The file select has usually reported this very file already, when it listed the slots.
        if (FirstSightOfDamage(m_profileIndex, DamageStamp(path, reason)))
            ReportUnreadable(path, reason);
        // Played as a slot without a file; the file stays as it is until the first save.
        m_damagedPath = Framework::Text(path);
        Clear();
        return;
    }
    Hand(container);
}

void SaveService::Hand(SaveDataContainer* container)
{
    get_savedLevelRecords()->LoadData(container->savedLevelRecords);
    get_levelData()->set_currentLevelId(container->currentLevelId);
    GetSavedData<IRepairableBuildingTracker>()->LoadData(container->repairedBuildings);
    GetSavedData<InventoryData>()->LoadData(container->inventory);
    if (container->tobbinData != nullptr)
        get_tobbinData()->LoadData(container->tobbinData);
    GetSavedData<KeyActionData>()->LoadData(container->keyActionSavedKeys);
    get_gameStats()->LoadData(container->gameStats);
}

void SaveService::Save()
{
    if (!m_hasDataDictionary)
        FillDataDictionary();
    auto* container = ScriptNew<SaveDataContainer>();
    container->savedLevelRecords = get_savedLevelRecords()->GetSaveData();
    container->currentLevelId = get_levelData()->get_currentLevelId();
    container->repairedBuildings = GetSavedData<IRepairableBuildingTracker>()->GetSavedData();
    container->inventory = GetSavedData<InventoryData>()->GetSavedData();
    container->tobbinData = get_tobbinData();
    container->keyActionSavedKeys = GetSavedData<KeyActionData>()->GetSavedData();
    container->gameStats = get_gameStats();

    const std::string path = PathOf(m_profileIndex);
    const bool unreadable = m_damagedPath != nullptr && Framework::Utf8(m_damagedPath) == path && FileExists(path);
    if (unreadable && !m_unreadableAccepted)
    {
        // The player has not given the file up: it stays as it is for whoever can mend it.
        Framework::LogError("Save file " + path +
                            " could not be read; nothing is saved over it until a new game starts in its slot");
        return;
    }
    Framework::LogInfo(Framework::RealTimeStamp() + " Saving to " + path);
    if (unreadable && !KeepUnreadableAside(path))
        return;
    m_damagedPath = nullptr;
    if (!CvUtils::ReplaceFile(path, SaveFile::Write(container), "SaveService"))
        return;
    if (LevelStatistics* statistics = LevelStatistics::get_instance(); Framework::IsAlive(statistics))
        statistics->KeepSavedCoins();
}

bool SaveService::KeepUnreadableAside(const std::string& path)
{
    const std::string kept = path + ".damaged";
    if (FileExists(kept))
        Framework::LogWarning("Save file " + kept + " is replaced by the newer file that could not be read");
    std::error_code error;
    std::filesystem::rename(path, kept, error);
    if (error)
    {
        Framework::LogError("Save file " + path + " could not be kept as " + kept + "; not saved");
        return false;
    }
    Framework::LogWarning("Save file " + path + " could not be read; kept as " + kept);
    return true;
}

void SaveService::Copy(int32_t sourceIndex, int32_t destinationIndex)
{
    if (sourceIndex == destinationIndex || !IsSlot(sourceIndex, "copying from") || !IsSlot(destinationIndex, "copying to"))
        return;
    Framework::LogInfo(Framework::RealTimeStamp() + " SaveService is attempting to copy index " + std::to_string(sourceIndex) +
                       " to " + std::to_string(destinationIndex));
    const std::string source = PathOf(sourceIndex);
    const std::string destination = PathOf(destinationIndex);
    if (!FileExists(source))
        return;
    // The copy is renamed over the destination, which the old file leaves only then.
    if (FileExists(destination))
        Framework::LogInfo("Delete Dest file from:" + destination);
    Framework::LogInfo("Copy Src (" + source + ") to ->" + destination);
    std::string bytes;
    std::string reason;
    if (!ReadWhole(source, &bytes, &reason))
    {
        Framework::LogError("Save file " + source + " could not be copied: " + reason);
        return;
    }
    // A destination that cannot be read is still someone's progress: it goes aside, not away.
    if (FileExists(destination) && GetSaveFileSummary(destinationIndex).damaged && !KeepUnreadableAside(destination))
        return;
    // Over the slot in play whose file could not be read, the copy is the file from now on.
    if (CvUtils::ReplaceFile(destination, bytes, "SaveService") && m_damagedPath != nullptr &&
        Framework::Utf8(m_damagedPath) == destination)
        m_damagedPath = nullptr;
}

void SaveService::Delete(int32_t index)
{
    if (!IsSlot(index, "deleting"))
        return;
    const std::string path = PathOf(index);
    if (!FileExists(path))
        return;
    Framework::LogInfo(Framework::RealTimeStamp() + " Deleted save " + path);
    std::error_code error;
    std::filesystem::remove(path, error);
}

bool SaveService::FirstSightOfDamage(int32_t index, const std::string& stamp)
{
    ScriptString*& seen = m_reportedDamage[index];
    if (seen != nullptr && Framework::Utf8(seen) == stamp)
        return false;
    seen = Framework::Text(stamp);
    return true;
}

SaveFileSummary SaveService::GetSaveFileSummary(int32_t index)
{
    SaveFileSummary summary{};
    const std::string path = PathOf(index);
    if (!IsSlot(index, "summarizing") || !FileExists(path))
    {
        summary.empty = true;
        return summary;
    }
    std::string reason;
    SaveDataContainer* container = ReadSlot(path, &reason);
    if (container == nullptr)
    {
        // The file select asks for every slot's summary each time it shows the list: a damaged
        // file is reported the first time it is seen as it is, not at every refresh.
        SaveService* service = Find();
        if (service == nullptr || service->FirstSightOfDamage(index, DamageStamp(path, reason)))
            ReportUnreadable(path, reason);
        summary.empty = true;
        summary.damaged = true;
        return summary;
    }
    return SaveFile::Summarize(container, index);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SaveService)
{
    builder.Interface<AutoInitService>();
    SCRIPT_FIELD(m_profileIndex).Private().NotSerialized();
    SCRIPT_FIELD(m_damagedPath).Private().NotSerialized();
    SCRIPT_FIELD(m_unreadableAccepted).Private().NotSerialized();
    builder.Method<static_cast<void (Corvane::Speck::SaveService::*)(int32_t)>(&Corvane::Speck::SaveService::Load)>(
        "Load");
    builder.Method<static_cast<void (Corvane::Speck::SaveService::*)()>(&Corvane::Speck::SaveService::Load)>("Load");
    SCRIPT_METHOD(Save);
    SCRIPT_METHOD(Copy);
    SCRIPT_METHOD(Delete);
    SCRIPT_METHOD(GetJsonPathForIndex);
    SCRIPT_METHOD(get_jsonPath);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(AcceptUnreadableSlot);
}
