// The enemies' stat sheets by enemy id: the stat table, a JSON text asset whose members are enemy
// ids and whose values carry the CharacterSheet fields by name, read once into sheets that every
// enemy of one id shares.
#pragma once

#include <string>

#include "Game/Characters/CharacterSheet.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class NpcStatService : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NpcStatService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "NpcStatService")
public:
    using SheetTable = System::Collections::Generic::Dictionary<ScriptString*, CharacterSheet*>;

    void Start() { LoadStats(); }
    // Reads the asset's table once and lets the asset go; a text that is no JSON object logs an
    // error and leaves the table empty.
    void LoadStats();
    // The sheet of the id (exact match), the table read first when a lookup comes before Start;
    // an unknown id logs an error and gives null.
    CharacterSheet* GetCharacterSheet(ScriptString* npcId);
    CharacterSheet* GetCharacterSheet(const char* npcId);
    // A table from its text: members of the wrong kind keep the sheet's defaults like missing
    // ones; rows that are no objects are sheets of defaults. An error text for a text that is no
    // JSON object.
    static SheetTable* ParseSheets(const std::string& text, std::string& error);

    RevazErevav::TextAsset* m_defaultNpcStats = nullptr;
    SheetTable* m_npcDictionary = nullptr;
};
}
