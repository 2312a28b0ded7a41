// MapIcon: one link of the world map's chain (the town, a level or an empty road node between
// them). It knows its level definition and saved level record, answers whether it is reachable
// by road, completed or perfected, shows the graphic the map presenter picked and reports clicks.
// Uses the game data and save services through the locator (Game/Progress) and the toolkit's
// scale tween.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/SavedLevelRecords.h"
#include "Game/Progress/WorldType.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
// Callbacks of Clicked: void(const CvCallback&, MapIcon* icon).
class MapIcon : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MapIcon, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MapIcon")
public:
    // Once; without the services or the save data it returns early and is tried again later.
    void Init();
    void Awake() { Init(); }
    // The toolkit's click message.
    void OnClick();
    void OnDrawGizmos();

    // The level definition's title, the empty text for an empty node.
    ScriptString* get_levelId();
    // The level's display name (localized); asked of levels only.
    ScriptString* get_levelName();
    WorldType get_world() const { return m_world; }
    int32_t get_level() const { return m_level; }
    MapIcon* get_previousIcon() const { return m_previousIcon; }
    MapIcon* get_nextIcon() const { return m_nextIcon; }
    MapIcon* get_previousPlayableIcon();
    MapIcon* get_nextPlayableIcon();
    bool get_isLevel() const { return m_currentLevel != nullptr; }
    bool get_isPlayable() const { return get_isLevel(); }
    bool get_isTown() const { return get_isLevel() && m_currentLevel->get_isTown(); }
    bool get_isCompleted() const { return m_levelRecords != nullptr && m_levelRecords->isCompleted; }
    // Every villager the level holds found; a level that holds none, once completed.
    bool get_isPerfected() const;
    // The level definition; null for an empty node.
    LevelData* get_levelData() const { return m_currentLevel; }
    int32_t get_rescuedVillagers() const;
    int32_t get_totalVillagers() const { return totalVillagers; }
    void set_totalVillagers(int32_t value) { totalVillagers = value; }
    // The town is always reachable (its record is marked in memory on the first question); an
    // empty node is reachable when the icon after it is.
    bool get_isReachableByRoad();
    // Stores the record under the level id (the slot file follows at the next save); an icon
    // becoming reachable plays its tween-in.
    void set_isReachableByRoad(bool value);

    // The icon's graphic, under the icon just in front of it, shown exactly when reachable.
    void SetMapIcon(RevazErevav::GameObject* instance);
    // The graphic grows from nothing with a bounce over 0.25 s.
    void TweenInIcon();
    void add_Clicked(CvCallback* callback) { Clicked.push_back(callback); }
    void remove_Clicked(CvCallback* callback) { RemoveLastSame(Clicked, callback); }

    WorldType m_world = WorldType::debug;
    int32_t m_level = 0;
    MapIcon* m_previousIcon = nullptr;
    MapIcon* m_nextIcon = nullptr;

private:
    LevelRecord* m_levelRecords = nullptr;
    LevelData* m_currentLevel = nullptr;
    SavedLevelRecords* m_savedLevelRecords = nullptr;
    bool m_initialized = false;
    RevazErevav::GameObject* m_mapIconInstance = nullptr;
    CvCallbackList Clicked;

public:
    int32_t totalVillagers = 0;
};
}
