// The hero's level, its forms and abilities: the level picks a row of the levels table (a JSON
// text asset from level number to the form's stats), LevelUp and LevelDown change it when the
// next form fits between floor and ceiling, and every change is announced. TobbinAbilities (its
// own header) names the ability ids the rows list.
#pragma once

#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Progress/SavePartTypes.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class TobbinCharacterControllerResizer;

class TobbinStats : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinStats, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TobbinStats")
public:
    // One row of the levels table; members the text lacks keep these defaults.
    class TobbinLevelData : public ScriptObject
    {
        SCRIPT_CLASS(TobbinLevelData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TobbinStats/TobbinLevelData")
    public:
        ScriptString* description = nullptr;
        // None when the row lists no abilities.
        System::Collections::Generic::List<ScriptString*>* abilities = nullptr;
        int32_t attack = 1;
        int32_t health = 1;
        float attackSpeed = 1.0f;
        float speed = 1.0f;
        float critChance = 0.0f;
        int32_t xpRequired = 0;
    };

    // The parsed table: rows by level number in decimal, in the text's order.
    class LevelTable : public ScriptObject
    {
        SCRIPT_CLASS(LevelTable, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TobbinStats/LevelTable")
    public:
        // The row of the key, or null.
        TobbinLevelData* Find(const std::string& key) const;
        int32_t get_Count() const { return static_cast<int32_t>(entries.size()); }

        struct Entry
        {
            ScriptString* key;
            TobbinLevelData* row;
        };
        ScriptVector<Entry> entries;
    };

    // Parses the table if needed and announces the level; a second Init logs an error and
    // announces again.
    void Init();
    void Exit();
    void ResetStats();
    // Reads the text asset's table once and lets the asset go; a text that is no JSON object
    // logs an error and leaves the table empty. A debug build then checks the table's abilities.
    void LoadJson();
    // Whether the current level's row lists the id.
    bool HasAbility(ScriptString* abilityId);
    bool HasAbility(const char* abilityId);
    // Appends the id to the current row, in memory only.
    void AwardAbility(ScriptString* abilityId);
    // One level up or down when the next form fits under the ceiling.
    void LevelUp();
    void LevelDown();
    // The free height at the hero's position: infinite when the floor or the ceiling is missing.
    float GetDistanceFromGoundToCeiling();
    void DispatchLevelChange();
    // Logs every ability id of the table that is not a known one (LoadJson asks in debug builds only).
    static void ValidateLevelsData(LevelTable* levelDataToValidate);
    // Parses a levels table from its text; an error text for a text that is no JSON object.
    static LevelTable* ParseLevels(const std::string& text, std::string& error);
    // The hero's maximum hearts in a form: the form's row health and one for each heart piece,
    // without wrapping; 3, the first form's, when the table or the row is missing. The level, the
    // world map and the file slots all count so, so a slot shows what loading it gives.
    static int32_t MaxHealthOf(LevelTable* table, int32_t level, int32_t heartPieces);
    // The same over the levels table's text asset (none counts as no table).
    static int32_t MaxHealthOf(RevazErevav::TextAsset* table, int32_t level, int32_t heartPieces);

    // Takes the save slot's hero data and keeps it: the levels below are that part's.
    void Awake();
    int32_t get_level() { return Data()->level; }
    void set_level(int32_t value) { Data()->level = value; }
    int32_t get_maxLevel() { return Data()->maxLevel; }
    void set_maxLevel(int32_t value) { Data()->maxLevel = value; }
    LevelTable* get_levelData();
    ScriptString* get_description();
    int32_t get_baseDamage();
    float get_speed();
    int32_t get_maxHealth();
    bool get_initialized() const { return m_initialized; }

    void add_LevelChangeEvent(CvCallback* callback) { LevelChangeEvent.push_back(callback); }
    void remove_LevelChangeEvent(CvCallback* callback) { RemoveLastSame(LevelChangeEvent, callback); }

    RevazErevav::TextAsset* m_tobbinLevelsJson = nullptr;
    TobbinCharacterControllerResizer* m_controllerResizer = nullptr;
    LevelTable* m_levelData = nullptr;
    bool m_initialized = false;
    CvCallbackList LevelChangeEvent;
    // The hero's level and highest unlocked level: the save slot's part, or a part of its own
    // without a save service.
    TobbinData* m_tobbinData = nullptr;

private:
    TobbinData* Data();
    // The current level's row: a missing row reads as the defaults, with an error naming the level.
    TobbinLevelData* CurrentRow();
};
}
