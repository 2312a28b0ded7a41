/*
 * Reads a JSON text of enemy stats into a table of character sheets and answers lookups by id. The
 * table is built on the first call that needs it, and a lookup makes sure of that itself, so
 * callers need not wait for anything else to load it. Each row becomes a new sheet, filled field
 * by field. An unreadable text and an id that isn't found are both logged, and the failed lookup
 * returns null.
 */
#include "Game/Enemies/NpcStatService.h"

#include <nlohmann/json.hpp>

#include "Game/Characters/MessageStamps.h"
#include "Game/Framework/JsonTables.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
namespace
{
// A missing member or one that isn't a number leaves `into` untouched, so the sheet keeps its own
// default. Whole and fractional numbers both pass the test and are converted to T: with an integer
// T, 2.7 is read as 2.
template <class T>
void ReadSheetNumber(const nlohmann::json& row, const char* name, T& into)
{
    const auto member = row.find(name);
    if (member != row.end() && member->is_number())
        into = member->get<T>();
}

// Only a JSON true or false counts; 1 or "true" in quotes leaves the default.
void ReadSheetBool(const nlohmann::json& row, const char* name, bool& into)
{
    const auto member = row.find(name);
    if (member != row.end() && member->is_boolean())
        into = member->get<bool>();
}

void ReadSheetText(const nlohmann::json& row, const char* name, ScriptString*& into)
{
    const auto member = row.find(name);
    if (member != row.end() && member->is_string())
        into = Framework::Text(member->get<std::string>());
}

CharacterSheet* ReadSheet(const nlohmann::json& row)
{
    auto* sheet = ScriptNew<CharacterSheet>();
    // A row that isn't an object still gives a sheet, all defaults, and the table holds it under
    // its key.
    if (!row.is_object())
        return sheet;
    ReadSheetText(row, "characterName", sheet->characterName);
    ReadSheetBool(row, "isGoodGuy", sheet->isGoodGuy);
    ReadSheetBool(row, "spikey", sheet->spikey);
    ReadSheetNumber(row, "maxHealth", sheet->maxHealth);
    ReadSheetNumber(row, "speed", sheet->speed);
    ReadSheetNumber(row, "baseDamage", sheet->baseDamage);
    ReadSheetNumber(row, "Xp", sheet->Xp);
    ReadSheetNumber(row, "nextLevelXP", sheet->nextLevelXP);
    ReadSheetText(row, "lootTableId", sheet->lootTableId);
    ReadSheetBool(row, "isInvincible", sheet->isInvincible);
    ReadSheetNumber(row, "deathDelay", sheet->deathDelay);
    return sheet;
}
}

NpcStatService::SheetTable* NpcStatService::ParseSheets(const std::string& text, std::string& error)
{
    auto* table = ScriptNew<SheetTable>();
    Framework::ReadJsonTable(text, error, [table](const std::string& key, const nlohmann::json& row) {
        table->set_Item(Framework::Text(key), ReadSheet(row));
    });
    return table;
}

void NpcStatService::LoadStats()
{
    // The table itself marks that loading is done. ParseSheets returns one even after an error, so
    // a bad text is parsed and reported once, not at each lookup.
    if (m_npcDictionary != nullptr)
        return;
    std::string error;
    m_npcDictionary = ParseSheets(Framework::IsAlive(m_defaultNpcStats) ? Framework::Utf8(m_defaultNpcStats->get_text())
                                                                        : std::string(),
                                  error);
    if (!error.empty())
        Framework::LogError(MessageStamps::RealTimeInBraces() + "The enemy stat table of " +
                            Framework::Utf8(get_gameObject()->get_name()) + " could not be read: " + error);
    // From here on the table is the sole source: were it dropped, another load would find no text.
    m_defaultNpcStats = nullptr;
}

CharacterSheet* NpcStatService::GetCharacterSheet(ScriptString* npcId)
{
    LoadStats();
    CharacterSheet* sheet = nullptr;
    // A null id skips the table and is reported below with an empty name. The table needs no null
    // test, as LoadStats has just set it.
    if (npcId != nullptr && m_npcDictionary->TryGetValue(npcId, &sheet))
        return sheet;
    Framework::LogError(MessageStamps::RealTimeInBraces() + "Unable to find a CharacterSheet for id " +
                        (npcId != nullptr ? Framework::Utf8(npcId) : std::string()));
    return nullptr;
}

CharacterSheet* NpcStatService::GetCharacterSheet(const char* npcId)
{
    return GetCharacterSheet(Framework::Text(npcId));
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcStatService)
{
    SCRIPT_FIELD(m_defaultNpcStats).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_npcDictionary).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LoadStats);
    // Two overloads share this name, so the cast is needed to choose the one that takes a
    // ScriptString.
    builder.Method<static_cast<Corvane::Speck::CharacterSheet* (Corvane::Speck::NpcStatService::*)(ScriptString*)>(
        &Corvane::Speck::NpcStatService::GetCharacterSheet)>("GetCharacterSheet");
}

SCRIPT_MEMBERS(Corvane::Speck::NpcStatServiceRegistration)
{
}
