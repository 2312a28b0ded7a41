/*
 * Turns an item id into a loader for its icon prefab. GetIcon looks the id up in a table built on
 * first use and falls back to GetDefaultIcon, which logs why there was no icon and tries the
 * shared "noId" entry. Both reach the table through get_iconDatabase, so neither has to be called
 * first.
 */
#include "Game/Items/IconDatabase.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Icon.h"

#include "Game/Items/Ids.h"
#include "Game/Items/ItemDatabase.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/PrefabLoader.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
IconDatabase::Table* IconDatabase::get_iconDatabase()
{
    if (m_iconDatabase == nullptr)
    {
        auto* table = ScriptNew<Table>();
        // A missing prefab list gives an empty table, which is kept like a filled one.
        for (int32_t i = 0; m_iconPrefabs != nullptr && i < m_iconPrefabs->GetLength(); ++i)
        {
            Icon* icon = (*m_iconPrefabs)[i];
            if (icon != nullptr && icon->id != nullptr && !table->ContainsKey(icon->id))
                table->Add(icon->id, icon->icon);
        }
        // From here on the table is the one source: the list is let go, and a list assigned later
        // would not be read.
        m_iconDatabase = table;
        m_iconPrefabs = nullptr;
    }
    return m_iconDatabase;
}

PrefabLoader* IconDatabase::GetIcon(ScriptString* itemId)
{
    RevazErevav::Transform* prefab = nullptr;
    if (!Ids::Empty(itemId) && get_iconDatabase()->TryGetValue(itemId, &prefab))
        return ScriptNew<PrefabLoader>(prefab);
    return GetDefaultIcon(itemId);
}

PrefabLoader* IconDatabase::GetDefaultIcon(ScriptString* itemId)
{
    ItemDatabase* items = get_itemDatabase();
    // An item known to the database is warned about in debug builds alone, and not when its id
    // contains "noequipped" in upper or lower case; an unknown id is warned about in every build.
    if (items != nullptr && items->GetItemData(itemId) != nullptr)
    {
        if (RevazErevav::Debug::get_isDebugBuild() &&
            Framework::Utf8(Framework::LowerInvariant(itemId)).find("noequipped") == std::string::npos)
            Framework::LogWarning(Framework::EngineTimePrefix() + "Found no icon for item id " +
                                  Framework::Utf8(itemId));
    }
    else
        Framework::LogWarning(Framework::EngineTimePrefix() + "Could not find any item data for " +
                              Framework::Utf8(itemId));
    RevazErevav::Transform* fallback = nullptr;
    // Callers must expect null: there may be no "noId" entry, or its prefab may no longer be
    // alive.
    if (!get_iconDatabase()->TryGetValue(Framework::Text("noId"), &fallback) || !Framework::IsAlive(fallback))
        return nullptr;
    return ScriptNew<PrefabLoader>(fallback);
}

ItemDatabase* IconDatabase::get_itemDatabase()
{
    return ItemFactory::Database();
}
}

SCRIPT_MEMBERS(Corvane::Speck::IconDatabase)
{
    SCRIPT_FIELD(m_iconPrefabs).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_iconDatabase).Private().NotSerialized();
    SCRIPT_METHOD(get_iconDatabase);
    SCRIPT_METHOD(GetIcon);
    SCRIPT_METHOD(GetDefaultIcon);
    SCRIPT_METHOD(get_itemDatabase);
}
