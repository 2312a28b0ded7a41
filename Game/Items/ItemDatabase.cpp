/*
 * Reads three JSON texts into tables from id to record and answers lookups from them.
 * LoadDictionaries fills the tables; while one is null, because it is not loaded yet or its text
 * was refused, its ids are simply not found. GetPreIdItemData searches the tables and stamps the
 * kind on the record, GetItemData adds the id, and the price and name lookups go through
 * GetItemData. Records are handed out by pointer, so a caller's change to one shows in later
 * lookups.
 */
#include "Game/Items/ItemDatabase.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/Currency.h"
#include "Game/Items/Ids.h"
#include "Game/Items/ItemType.h"
#include "Game/Items/PermaUpgrade.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace
{
ItemData* Lookup(ItemTable* table, ScriptString* id)
{
    ItemData* data = nullptr;
    return table != nullptr && table->TryGetValue(id, &data) ? data : nullptr;
}

void LoadTable(ItemTable*& table, RevazErevav::ObjectRef<RevazErevav::TextAsset>& asset)
{
    // Both tests let LoadDictionaries run more than once: a filled table is kept, and an asset
    // already used is not parsed again.
    if (table != nullptr || !asset)
        return;
    const std::string name = Framework::Utf8(asset->get_name());
    table = ItemDatabase::ParseItemTable(Framework::Utf8(asset->get_text()), name);
    // The asset is let go even when parsing failed, so a later call does not try a refused text
    // again.
    asset = nullptr;
}
}

void ItemDatabase::LoadDictionaries()
{
    LoadTable(m_consumableDatabase, m_consumableJson);
    LoadTable(m_currencyDatabase, m_currencyJson);
    LoadTable(m_permaUpgradeDatabase, m_permaUpgradesJson);
}

ItemTable* ItemDatabase::ParseItemTable(std::string_view text, const std::string& source)
{
    using Json = nlohmann::ordered_json;
    std::string reason;
    Json document;
    try
    {
        document = Json::parse(text.begin(), text.end());
    }
    catch (const Json::exception& error)
    {
        reason = error.what();
    }
    auto* table = ScriptNew<ItemTable>();
    if (reason.empty() && !document.is_object())
        reason = "the document is not an object";
    // One bad record refuses the whole text: a set reason ends the loop and the partly filled
    // table is dropped below. After a parse error the loop does not start.
    for (auto it = document.begin(); reason.empty() && it != document.end(); ++it)
    {
        const Json& record = it.value();
        auto* data = ScriptNew<ItemData>();
        if (!record.is_object())
        {
            reason = it.key() + " is not an object";
            break;
        }
        // Both texts are optional, and a JSON null counts as left out; another type is an error.
        for (const char* member : {"name", "description"})
            if (auto found = record.find(member); found != record.end())
            {
                if (found->is_string())
                    (std::string(member) == "name" ? data->name : data->description) =
                        Framework::Text(found->get_ref<const std::string&>());
                else if (!found->is_null())
                    reason = it.key() + "." + member + " is not a string";
            }
        if (auto cost = record.find("coinCost"); cost != record.end())
        {
            // The library counts 10.0 as a float, so it is refused. The unsigned test is there
            // because a value above the int64 range wraps in the signed reading:
            // 18446744073709551615 would arrive as -1 and pass the range test.
            if (!cost->is_number_integer() || cost->get<int64_t>() < INT32_MIN || cost->get<int64_t>() > INT32_MAX ||
                (cost->is_number_unsigned() && cost->get<uint64_t>() > INT32_MAX))
                reason = it.key() + ".coinCost is not a 32-bit integer";
            // A price below 0 is no price: the shop would pay the player for the item.
            else if (cost->get<int64_t>() < 0)
                reason = it.key() + ".coinCost is negative";
            else
                data->coinCost = static_cast<int32_t>(cost->get<int64_t>());
        }
        table->set_Item(Framework::Text(it.key()), data);
    }
    if (!reason.empty())
    {
        Framework::LogError("Item data " + source + " could not be read: " + reason);
        return nullptr;
    }
    return table;
}

ItemData* ItemDatabase::GetPreIdItemData(ScriptString* id)
{
    if (Ids::Empty(id))
        return nullptr;
    const std::pair<ItemTable*, ItemType> tables[] = {{m_consumableDatabase, ItemType::Consumable},
                                                      {m_currencyDatabase, ItemType::Currency},
                                                      {m_permaUpgradeDatabase, ItemType::PermaUpgrade}};
    // The first table holding the id wins, in the order consumable, currency, upgrade. The kind is
    // decided by the table, since parsing does not read one from the JSON.
    for (const auto& [table, type] : tables)
        if (ItemData* data = Lookup(table, id))
        {
            data->type = type;
            return data;
        }
    return nullptr;
}

ItemData* ItemDatabase::GetItemData(ScriptString* id)
{
    ItemData* data = GetPreIdItemData(id);
    // Parsing leaves the record's id null. Item::get_id reads this field, so an item needs a
    // record whose id has been set.
    if (data != nullptr)
        data->id = id;
    return data;
}

int32_t ItemDatabase::GetPrice(ScriptString* id)
{
    ItemData* data = GetItemData(id);
    // An unknown id gives -1, which cannot be mistaken for a parsed price because negative costs
    // are refused. A record without coinCost gives 0.
    return data != nullptr ? data->coinCost : -1;
}

// A record without a name key reads as no record, and a null id as the empty text, so that
// damaged item data shows the id in the menus instead of failing the localization's lookup.
ScriptString* ItemDatabase::GetName(ScriptString* id)
{
    if (id == nullptr)
        return Framework::Text("");
    ItemData* data = GetItemData(id);
    // The key is the record's own name text, unlike Item::get_name, which builds its key from the
    // id.
    return Localization::Get(data != nullptr && data->name != nullptr ? data->name : id);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ItemDatabase)
{
    builder.Interface<AutoInitService>();
    SCRIPT_FIELD(m_consumableJson).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_currencyJson).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_permaUpgradesJson).Private().Attribute<RevazErevav::SerializeField>();
    // The tables are not serialized; they are rebuilt from the JSON assets registered above.
    SCRIPT_FIELD(m_consumableDatabase).Private().NotSerialized();
    SCRIPT_FIELD(m_currencyDatabase).Private().NotSerialized();
    SCRIPT_FIELD(m_permaUpgradeDatabase).Private().NotSerialized();
    SCRIPT_METHOD(InitService);
    SCRIPT_METHOD(LoadDictionaries);
    SCRIPT_METHOD(GetPreIdItemData);
    SCRIPT_METHOD(GetItemData);
    SCRIPT_METHOD(GetPrice);
    SCRIPT_METHOD(GetName);
}
