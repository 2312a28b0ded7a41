// The item icons: the start-up scene's list of (item id, icon prefab), made into a table on first
// use (the first entry of an id wins), handed out as prefab loaders, with the "noId" icon for
// items that have none.
#pragma once

#include "Game/Items/Icon.h"
#include "Game/Items/PrefabLoader.h"

namespace Corvane::Speck
{
class ItemDatabase;

class IconDatabase : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(IconDatabase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "IconDatabase")
public:
    using Table = System::Collections::Generic::Dictionary<ScriptString*, RevazErevav::Transform*>;
    Table* get_iconDatabase();
    PrefabLoader* GetIcon(ScriptString* itemId);
    PrefabLoader* GetDefaultIcon(ScriptString* itemId);
    ItemDatabase* get_itemDatabase();

    ScriptArrayOf<Icon*>* m_iconPrefabs = nullptr;
    Table* m_iconDatabase = nullptr;
};
}
