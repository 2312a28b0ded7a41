/*
 * Turns an item id into an item object whose m_data is the record ItemDatabase::GetItemData
 * returns. Database() finds that service through the locator. Without it the two typed creators
 * still return an object, with null data, while Create, which needs the record's type to pick a
 * creator, warns and returns null.
 */
#include "Game/Items/ItemFactory.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Items/ItemData.h"
#include "Game/Items/ItemType.h"

namespace Corvane::Speck
{
ItemDatabase* ItemFactory::Database()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<ItemDatabase>() : nullptr;
}

Consumable* ItemFactory::CreateConsumable(ScriptString* id)
{
    auto* consumable = ScriptNew<Consumable>();
    ItemDatabase* database = Database();
    consumable->m_data = database != nullptr ? database->GetItemData(id) : nullptr;
    return consumable;
}

Currency* ItemFactory::CreateCurrency(ScriptString* id)
{
    auto* currency = ScriptNew<Currency>();
    ItemDatabase* database = Database();
    currency->m_data = database != nullptr ? database->GetItemData(id) : nullptr;
    return currency;
}

// The type tested here is the one GetItemData has just written to the record. A known permanent
// upgrade matches neither branch and ends in the warning.
Item* ItemFactory::Create(ScriptString* id)
{
    ItemDatabase* database = Database();
    ItemData* data = database != nullptr ? database->GetItemData(id) : nullptr;
    if (data != nullptr && data->type == ItemType::Consumable)
        return CreateConsumable(id);
    if (data != nullptr && data->type == ItemType::Currency)
        return CreateCurrency(id);
    Framework::LogWarning(Framework::EngineTimePrefix() + "Did not recognize item id " + Framework::Utf8(id));
    return nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::ItemFactory)
{
    SCRIPT_METHOD(CreateConsumable);
    SCRIPT_METHOD(CreateCurrency);
    SCRIPT_METHOD(Create);
}
