/*
 * Answers which ids are permanent upgrades by asking the database that ItemFactory holds, without
 * keeping a copy.
 */
#include "Game/Items/PermaUpgrade.h"

#include "Game/Items/ItemDatabase.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemSupport.h"

namespace Corvane::Speck
{
bool PermaUpgrade::IsPermaUpgrade(ScriptString* id)
{
    ItemDatabase* database = ItemFactory::Database();
    // A missing database, table or id counts as no upgrade, so ContainsKey is reached only with
    // all three present.
    if (database == nullptr || database->get_permaUpgradeDatabase() == nullptr || id == nullptr)
        return false;
    return database->get_permaUpgradeDatabase()->ContainsKey(id);
}

IdTexts* PermaUpgrade::GetAllUpgradeIds()
{
    ItemDatabase* database = ItemFactory::Database();
    return KeysOf(database != nullptr ? database->get_permaUpgradeDatabase() : nullptr);
}
}

SCRIPT_MEMBERS(Corvane::Speck::PermaUpgrade)
{
    SCRIPT_METHOD(IsPermaUpgrade);
    SCRIPT_METHOD(GetAllUpgradeIds);
}
