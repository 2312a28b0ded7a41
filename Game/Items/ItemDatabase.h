// The item database service over the start-up scene's three JSON text assets.
#pragma once

#include <string>
#include <string_view>

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Items/ItemData.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
using ItemTable = System::Collections::Generic::Dictionary<ScriptString*, ItemData*>;

class ItemDatabase : public RevazErevav::ScriptBehaviour, public virtual AutoInitService
{
    SCRIPT_CLASS(ItemDatabase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ItemDatabase")
public:
    void InitService(ServiceLocator*) override { LoadDictionaries(); }
    // Reads each table still absent from its text asset, then lets the asset go.
    void LoadDictionaries();
    // The item table of one text asset: a JSON object from item id to its record. Null, with
    // the logged error "Item data <asset> could not be read: <reason>", when it is no such object.
    static ItemTable* ParseItemTable(std::string_view text, const std::string& source);

    ItemData* GetPreIdItemData(ScriptString* id);
    ItemData* GetItemData(ScriptString* id);
    int32_t GetPrice(ScriptString* id);
    // The localized name key of the id's record; the localized id itself without a record or
    // a name key, the empty text for a null id.
    ScriptString* GetName(ScriptString* id);

    ItemTable* get_consumableDatabase() const { return m_consumableDatabase; }
    void set_consumableDatabase(ItemTable* value) { m_consumableDatabase = value; }
    ItemTable* get_currencyDatabase() const { return m_currencyDatabase; }
    void set_currencyDatabase(ItemTable* value) { m_currencyDatabase = value; }
    ItemTable* get_permaUpgradeDatabase() const { return m_permaUpgradeDatabase; }
    void set_permaUpgradeDatabase(ItemTable* value) { m_permaUpgradeDatabase = value; }

    RevazErevav::ObjectRef<RevazErevav::TextAsset> m_consumableJson;
    RevazErevav::ObjectRef<RevazErevav::TextAsset> m_currencyJson;
    RevazErevav::ObjectRef<RevazErevav::TextAsset> m_permaUpgradesJson;
    ItemTable* m_consumableDatabase = nullptr;
    ItemTable* m_currencyDatabase = nullptr;
    ItemTable* m_permaUpgradeDatabase = nullptr;
};
}
