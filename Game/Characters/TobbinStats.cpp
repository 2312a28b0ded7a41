/*
 * Turns the hero's level into stats and abilities by finding that level's row in a table parsed
 * from JSON, and moves the level when the new form fits the space around the hero. The stat
 * getters and ability calls go through CurrentRow, which loads the table on first use and adds a
 * default row for a level it lacks, so even a read can change the table. The level itself lives in
 * m_tobbinData, taken from the save in Awake or created on demand. A level change stores the new
 * number, plays its effect and then announces it to the local callbacks and the event bus.
 */
#include "Game/Characters/TobbinStats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "Game/Characters/CharacterVFX.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAbilitySupport.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Characters/TobbinCharacterControllerResizer.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/BaseController.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/JsonTables.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SaveService.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
TobbinStats::TobbinLevelData* ReadRow(const nlohmann::json& row)
{
    auto* data = ScriptNew<TobbinStats::TobbinLevelData>();
    data->description = Framework::Text("");
    if (!row.is_object())
        return data;
    Framework::ReadJsonText(row, "description", data->description);
    const auto abilities = row.find("abilities");
    if (abilities != row.end() && abilities->is_array())
    {
        // An empty array still creates a list, while a missing one leaves null; HasAbility answers
        // false for both. Entries that are not strings are skipped.
        data->abilities = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
        for (const nlohmann::json& ability : *abilities)
            if (ability.is_string())
                data->abilities->Add(Framework::Text(ability.get<std::string>()));
    }
    Framework::ReadJsonNumber(row, "attack", data->attack);
    Framework::ReadJsonNumber(row, "health", data->health);
    Framework::ReadJsonNumber(row, "attackSpeed", data->attackSpeed);
    Framework::ReadJsonNumber(row, "speed", data->speed);
    Framework::ReadJsonNumber(row, "critChance", data->critChance);
    Framework::ReadJsonNumber(row, "xpRequired", data->xpRequired);
    return data;
}
}

// Keys are compared as text, so "01" does not match level 1. If a key occurs twice, the first
// entry wins.
TobbinStats::TobbinLevelData* TobbinStats::LevelTable::Find(const std::string& key) const
{
    for (const Entry& entry : entries)
        if (Framework::Utf8(entry.key) == key)
            return entry.row;
    return nullptr;
}

// Returns a table even on failure, so callers read `error` rather than test for null.
TobbinStats::LevelTable* TobbinStats::ParseLevels(const std::string& text, std::string& error)
{
    auto* table = ScriptNew<LevelTable>();
    Framework::ReadJsonTable(text, error, [table](const std::string& key, const nlohmann::json& row) {
        table->entries.push_back(LevelTable::Entry{Framework::Text(key), ReadRow(row)});
    });
    return table;
}

// Does nothing once the asset has been read, so a repeated Init keeps the parsed rows and the
// abilities awarded to them.
void TobbinStats::LoadJson()
{
    if (!Framework::IsAlive(m_tobbinLevelsJson))
        return;
    std::string error;
    m_levelData = ParseLevels(Framework::Utf8(m_tobbinLevelsJson->get_text()), error);
    if (!error.empty())
        Framework::LogError(Framework::EngineTimePrefix() + "The levels table of " + Framework::Utf8(get_gameObject()->get_name()) +
                            " could not be read: " + error);
    // Letting go of the asset is what makes the next call return early; with it still set, a
    // reload would replace the table and lose awarded abilities.
    m_tobbinLevelsJson = nullptr;
    // The engine's development flag: a shipped game keeps unknown ids without a word.
    if (RevazErevav::Debug::get_isDebugBuild())
        ValidateLevelsData(m_levelData);
}

// Only reports: an unknown id stays in its row, and HasAbility still finds it. The comparison is
// exact, including case.
void TobbinStats::ValidateLevelsData(LevelTable* levelDataToValidate)
{
    if (levelDataToValidate == nullptr)
        return;
    for (const LevelTable::Entry& entry : levelDataToValidate->entries)
    {
        if (entry.row->abilities == nullptr)
            continue;
        for (int32_t i = 0; i < entry.row->abilities->Count(); ++i)
        {
            const std::string id = Framework::Utf8((*entry.row->abilities)[i]);
            bool known = false;
            for (const char* ability : kAllAbilities)
                known = known || id == ability;
            if (!known)
                Framework::LogError(Framework::EngineTimePrefix() + "Could not find ability " + id + " as described in the json.");
        }
    }
}

// Without a save service the field is left alone, and Data() creates a part on first use.
void TobbinStats::Awake()
{
    if (SaveService* save = SaveService::Find())
        m_tobbinData = save->get_tobbinData();
}

TobbinData* TobbinStats::Data()
{
    if (m_tobbinData == nullptr)
        m_tobbinData = ScriptNew<TobbinData>();
    return m_tobbinData;
}

// Lets the stats be read before Init has run. The result is still null when there is neither a
// table nor an asset to read.
TobbinStats::LevelTable* TobbinStats::get_levelData()
{
    if (m_levelData == nullptr)
        LoadJson();
    return m_levelData;
}

// Never returns null. The error for a missing level is logged once, because the added row is found
// by the next lookup.
TobbinStats::TobbinLevelData* TobbinStats::CurrentRow()
{
    LevelTable* table = get_levelData();
    const std::string key = std::to_string(get_level());
    TobbinLevelData* row = table != nullptr ? table->Find(key) : nullptr;
    if (row != nullptr)
        return row;
    Framework::LogError(Framework::RealTimeInBraces() + "The levels table has no row for level " + key + ". Using the defaults.");
    // A missing row acts as a row of defaults, kept so that an award to it holds like any other.
    if (table == nullptr)
        m_levelData = table = ScriptNew<LevelTable>();
    row = ReadRow(nlohmann::json::object());
    table->entries.push_back(LevelTable::Entry{Framework::Text(key), row});
    return row;
}

ScriptString* TobbinStats::get_description()
{
    return CurrentRow()->description;
}

int32_t TobbinStats::get_baseDamage()
{
    return CurrentRow()->attack;
}

float TobbinStats::get_speed()
{
    return CurrentRow()->speed;
}

int32_t TobbinStats::get_maxHealth()
{
    // Every heart piece owned adds one in every form. The current row is made first, so a level
    // the table lacks counts its defaults' health as the rest of its stats do.
    InventoryService* inventory = InventoryService::Find();
    const int32_t heartPieces = inventory != nullptr ? inventory->GetQuantity(Framework::Text("heartPiece")) : 0;
    // With two heart pieces, a level missing from the table gives 1 + 2 = 3 here; without this
    // call MaxHealthOf would fall back to 3 + 2 = 5. The call may also create the table, so
    // get_levelData() has to be read after it.
    CurrentRow();
    return MaxHealthOf(get_levelData(), get_level(), heartPieces);
}

int32_t TobbinStats::MaxHealthOf(LevelTable* table, int32_t level, int32_t heartPieces)
{
    const TobbinLevelData* row = table != nullptr ? table->Find(std::to_string(level)) : nullptr;
    // The sum is made in 64 bits, so a health of 2147483647 plus one piece is clamped to
    // 2147483647 instead of overflowing.
    const int64_t hearts = int64_t{row != nullptr ? row->health : 3} + heartPieces;
    return static_cast<int32_t>(std::clamp<int64_t>(hearts, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t TobbinStats::MaxHealthOf(RevazErevav::TextAsset* table, int32_t level, int32_t heartPieces)
{
    // The cast picks the LevelTable overload; a bare nullptr would fit both.
    if (!Framework::IsAlive(table))
        return MaxHealthOf(static_cast<LevelTable*>(nullptr), level, heartPieces);
    // The error text is dropped here: a text that cannot be read yields no rows, and the result is
    // 3 plus the heart pieces. The text is parsed again on every call, and no instance's table is
    // touched.
    std::string error;
    return MaxHealthOf(ParseLevels(Framework::Utf8(table->get_text()), error), level, heartPieces);
}

bool TobbinStats::HasAbility(const char* abilityId)
{
    const TobbinLevelData* row = CurrentRow();
    if (row->abilities == nullptr)
        return false;
    for (int32_t i = 0; i < row->abilities->Count(); ++i)
        if (Framework::Utf8((*row->abilities)[i]) == abilityId)
            return true;
    return false;
}

// A null id is answered before any conversion. The temporary string behind c_str() lives until the
// inner call has returned.
bool TobbinStats::HasAbility(ScriptString* abilityId)
{
    return abilityId != nullptr && HasAbility(Framework::Utf8(abilityId).c_str());
}

// The award belongs to the current level's row: an ability awarded at level 2 is not found at
// level 3 unless that row lists it too. Awarding an id twice stores it twice, which does not
// change what HasAbility answers.
void TobbinStats::AwardAbility(ScriptString* abilityId)
{
    TobbinLevelData* row = CurrentRow();
    if (row->abilities == nullptr)
        row->abilities = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
    row->abilities->Add(abilityId);
}

// Local callbacks run before the bus event is built, so the event carries the level as it stands
// after them.
void TobbinStats::DispatchLevelChange()
{
    RaiseEvent(LevelChangeEvent);
    EventBus::get_instance()->Raise(ScriptNew<TobbinLevelChangeEvent>(get_level()));
}

// The table is loaded before the announcement so that listeners can read the new stats. The flag
// is set last, so during the first announcement get_initialized() is still false.
void TobbinStats::Init()
{
    if (m_initialized)
        Framework::LogError(Framework::RealTimeInBraces() + "TobbinStats is being reinitialized.");
    LoadJson();
    DispatchLevelChange();
    m_initialized = true;
}

// Clears only the flag; the level, the table and the awarded abilities remain.
void TobbinStats::Exit()
{
    if (!m_initialized)
        Framework::LogError(Framework::RealTimeInBraces() + "TobbinStats is being asked to Exit() but it has not yet been m_initialized.");
    m_initialized = false;
}

// Exit first, so that Init does not log a reinitialization. With the table already read, what
// remains is a fresh announcement of the same level.
void TobbinStats::ResetStats()
{
    Exit();
    Init();
}

float TobbinStats::GetDistanceFromGoundToCeiling()
{
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr)
        return std::numeric_limits<float>::infinity();
    const RevazErevav::Vector3 from = hero->get_transform()->get_position();
    // The layers the hero's controller collides with; the hero's usual ones while it has none.
    TobbinMovementController* movement = hero->get_tobbinMovementController();
    BaseController* controller = Framework::IsAlive(movement) ? movement->get_controller() : nullptr;
    const int32_t mask =
        Framework::IsAlive(controller) ? controller->get_collisionLayerMask() : TobbinLayers::_defaultLayerMask;
    const float unlimited = std::numeric_limits<float>::infinity();
    RevazErevav::RaycastHit down{};
    RevazErevav::RaycastHit up{};
    // Both rays start at the hero's position, so their hit points span the whole gap: floor at y 2
    // and ceiling at y 5 give 3. A miss either way returns infinity, which passes the fit test for
    // any finite height.
    if (!RevazErevav::Physics::Raycast(from, RevazErevav::Vector3(0.0f, -1.0f, 0.0f), down, unlimited, mask) ||
        !RevazErevav::Physics::Raycast(from, RevazErevav::Vector3(0.0f, 1.0f, 0.0f), up, unlimited, mask))
        return unlimited;
    return up.get_point().y - down.get_point().y;
}

void TobbinStats::LevelUp()
{
    if (get_level() >= get_maxLevel())
        return;
    Tobbin* hero = Tobbin::get_instance();
    // Forms are indexed from 0 and levels from 1, so the current level is the index of the next
    // form: at level 2, index 2 is level 3's form. Without a hero or a form controller the fit
    // test is skipped and the level still rises.
    TobbinAnimationController* next = hero != nullptr ? hero->FormController(get_level()) : nullptr;
    // An exact fit is refused: a gap of 3 does not admit a form of height 3.
    if (next != nullptr && GetDistanceFromGoundToCeiling() <= next->m_controllerHeight)
    {
        if (AudioSingleton* sounds = AudioSingleton::get_instance())
            sounds->PlaySound(AudioSingletonEnum::Death, true);
        Framework::LogWarning(Framework::RealTimeInBraces() + "Did not level up because Tobbin cannot fit.");
        return;
    }
    // Stored before the effect and the announcement, so whatever they trigger reads the new level.
    set_level(get_level() + 1);
    if (CharacterVFX* effects = hero != nullptr ? hero->get_characterVfx() : nullptr)
        effects->Ding();
    DispatchLevelChange();
}

void TobbinStats::LevelDown()
{
    // Level 1 is the first form: a devolving object or action met there leaves the hero as he is,
    // where a level 0 would have no row of abilities and no form of its own.
    if (get_level() <= 1)
        return;
    Tobbin* hero = Tobbin::get_instance();
    // The form below sits two under the level number: at level 3, index 1 is level 2's form. The
    // guard above keeps this index at 0 or more.
    TobbinAnimationController* below = hero != nullptr ? hero->FormController(get_level() - 2) : nullptr;
    if (below != nullptr && GetDistanceFromGoundToCeiling() <= below->m_controllerHeight)
    {
        if (AudioSingleton* sounds = AudioSingleton::get_instance())
            sounds->PlaySound(AudioSingletonEnum::TypewriterBeep, true);
        Framework::LogWarning(Framework::RealTimeInBraces() + "Did not level down because Tobbin cannot fit.");
        return;
    }
    set_level(get_level() - 1);
    if (CharacterVFX* effects = hero != nullptr ? hero->get_characterVfx() : nullptr)
        effects->Devolve();
    DispatchLevelChange();
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinStats::TobbinLevelData)
{
    builder.Serializable();
    SCRIPT_FIELD(description);
    SCRIPT_FIELD(abilities);
    SCRIPT_FIELD(attack);
    SCRIPT_FIELD(health);
    SCRIPT_FIELD(attackSpeed);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(critChance);
    SCRIPT_FIELD(xpRequired);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinStats::LevelTable)
{
    SCRIPT_METHOD(get_Count);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinStats)
{
    SCRIPT_FIELD(m_tobbinLevelsJson);
    SCRIPT_FIELD(m_controllerResizer);
    // These three are run-time state: the table comes from LoadJson or CurrentRow, the flag from
    // Init and Exit, and the hero data from Awake or Data().
    SCRIPT_FIELD(m_levelData).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinData).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(ResetStats);
    SCRIPT_METHOD(LoadJson);
    // HasAbility is overloaded, so its name alone is ambiguous; the cast registers the version
    // taking a ScriptString.
    builder.Method<static_cast<bool (Corvane::Speck::TobbinStats::*)(ScriptString*)>(
        &Corvane::Speck::TobbinStats::HasAbility)>("HasAbility");
    SCRIPT_METHOD(AwardAbility);
    SCRIPT_METHOD(LevelUp);
    SCRIPT_METHOD(LevelDown);
    SCRIPT_METHOD(GetDistanceFromGoundToCeiling);
    SCRIPT_METHOD(DispatchLevelChange);
    SCRIPT_METHOD(get_level);
    SCRIPT_METHOD(set_level);
    SCRIPT_METHOD(get_maxLevel);
    SCRIPT_METHOD(set_maxLevel);
    SCRIPT_METHOD(get_description);
    SCRIPT_METHOD(get_baseDamage);
    SCRIPT_METHOD(get_speed);
    SCRIPT_METHOD(get_maxHealth);
}
