/*
 * Turns a JSON text into character sheets and looks them up by enemy id. LoadStats fills
 * m_npcDictionary through ParseSheets, which builds each row with ReadSheet; GetCharacterSheet
 * calls LoadStats first, so the order of Start and the first lookup does not matter. Lookups
 * return the stored sheet itself, so a change made through one result shows in later lookups of
 * that id.
 */
#include "Game/Characters/NpcStatService.h"

#include <nlohmann/json.hpp>
#include <string>

#include "Game/Characters/CharacterSheet.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/JsonTables.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace
{
// Always gives a sheet: a row that is no object returns before any field is read and keeps the
// defaults.
CharacterSheet* ReadSheet(const nlohmann::json& row)
{
    auto* sheet = ScriptNew<CharacterSheet>();
    if (!row.is_object())
        return sheet;
    Framework::ReadJsonText(row, "characterName", sheet->characterName);
    Framework::ReadJsonBool(row, "isGoodGuy", sheet->isGoodGuy);
    Framework::ReadJsonBool(row, "spikey", sheet->spikey);
    Framework::ReadJsonNumber(row, "maxHealth", sheet->maxHealth);
    Framework::ReadJsonNumber(row, "speed", sheet->speed);
    Framework::ReadJsonNumber(row, "baseDamage", sheet->baseDamage);
    Framework::ReadJsonNumber(row, "Xp", sheet->Xp);
    Framework::ReadJsonNumber(row, "nextLevelXP", sheet->nextLevelXP);
    Framework::ReadJsonText(row, "lootTableId", sheet->lootTableId);
    Framework::ReadJsonBool(row, "isInvincible", sheet->isInvincible);
    Framework::ReadJsonNumber(row, "deathDelay", sheet->deathDelay);
    return sheet;
}
}

NpcStatService::SheetTable* NpcStatService::ParseSheets(const std::string& text, std::string& error)
{
    auto* table = ScriptNew<SheetTable>();
    Framework::ReadJsonTable(text, error, [table](const std::string& key, const nlohmann::json& row) {
        // set_Item replaces an entry whose key is already there instead of failing on it.
        table->set_Item(Framework::Text(key), ReadSheet(row));
    });
    return table;
}

void NpcStatService::LoadStats()
{
    // The table doubles as the "already loaded" mark. It is set even when the text is missing or
    // unreadable, so a failed load is reported once and not tried again.
    if (m_npcDictionary != nullptr)
        return;
    std::string error;
    m_npcDictionary = ParseSheets(Framework::IsAlive(m_defaultNpcStats) ? Framework::Utf8(m_defaultNpcStats->get_text())
                                                                        : std::string(),
                                  error);
    if (!error.empty())
        Framework::LogError(Framework::RealTimeInBraces() + "The enemy stat table of " +
                            Framework::Utf8(get_gameObject()->get_name()) + " could not be read: " + error);
    // The text is not needed after this, since the check at the top keeps later calls from reading
    // it.
    m_defaultNpcStats = nullptr;
}

CharacterSheet* NpcStatService::GetCharacterSheet(ScriptString* npcId)
{
    LoadStats();
    CharacterSheet* sheet = nullptr;
    // The null id is ruled out first because a dictionary lookup throws on a null key. The table
    // itself cannot be null after LoadStats.
    if (npcId != nullptr && m_npcDictionary->TryGetValue(npcId, &sheet))
        return sheet;
    Framework::LogError(Framework::RealTimeInBraces() + "Unable to find a CharacterSheet for id " +
                        (npcId != nullptr ? Framework::Utf8(npcId) : std::string()));
    return nullptr;
}

CharacterSheet* NpcStatService::GetCharacterSheet(const char* npcId)
{
    // Wraps the id in a script string, so both overloads share one lookup and one error message.
    return GetCharacterSheet(Framework::Text(npcId));
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcStatService)
{
    SCRIPT_FIELD(m_defaultNpcStats).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_npcDictionary).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LoadStats);
    // GetCharacterSheet is overloaded, so the cast picks the script string version; the plain text
    // one is not registered.
    builder.Method<static_cast<Corvane::Speck::CharacterSheet* (Corvane::Speck::NpcStatService::*)(ScriptString*)>(
        &Corvane::Speck::NpcStatService::GetCharacterSheet)>("GetCharacterSheet");
}
