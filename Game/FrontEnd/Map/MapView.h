// The world map's view: the scene's references, the icons under it (found once, in hierarchy
// order), the HUD, the roads and the prefabs of the icon graphics and the avatar.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/FrontEnd/Map/MapHud.h"
#include "Game/FrontEnd/Map/MapPaths.h"
#include "Game/FrontEnd/Map/TobbinAvatar.h"

namespace Corvane::Speck
{
class MapView : public MBView
{
    SCRIPT_CLASS(MapView, MBView, kGameAssemblyName, "Corvane.Speck", "MapView")
public:
    ScriptArrayOf<MapIcon*>* get_mapIcons();
    MapHud* get_mapHud() const { return m_mapHud; }
    MapPaths* get_mapPaths() const { return m_mapPaths; }
    RevazErevav::GameObject* get_townIconPrefab() const { return m_townIconPrefab; }
    RevazErevav::GameObject* get_completedLevelIconPrefab() const { return m_completedLevelIconPrefab; }
    RevazErevav::GameObject* get_perfectedLevelIconPrefab() const { return m_perfectedLevelIconPrefab; }
    RevazErevav::GameObject* get_uncompletedLevelIconPrefab() const { return m_uncompletedLevelIconPrefab; }
    RevazErevav::GameObject* get_emptyNodePrefab() const { return m_emptyNodePrefab; }
    TobbinAvatar* get_tobbinAvatarPrefab() const { return m_tobbinAvatarPrefab; }
    RevazErevav::TextAsset* get_tobbinLevelsJson() const { return m_tobbinLevelsJson; }

private:
    ScriptArrayOf<MapIcon*>* m_mapIcons = nullptr;

public:
    MapHud* m_mapHud = nullptr;
    MapPaths* m_mapPaths = nullptr;
    RevazErevav::GameObject* m_townIconPrefab = nullptr;
    RevazErevav::GameObject* m_completedLevelIconPrefab = nullptr;
    RevazErevav::GameObject* m_perfectedLevelIconPrefab = nullptr;
    RevazErevav::GameObject* m_uncompletedLevelIconPrefab = nullptr;
    RevazErevav::GameObject* m_emptyNodePrefab = nullptr;
    TobbinAvatar* m_tobbinAvatarPrefab = nullptr;
    // The hero's levels table, the one his stats read in a level: the map's hearts take the saved
    // form's health from it.
    RevazErevav::TextAsset* m_tobbinLevelsJson = nullptr;
};
}
