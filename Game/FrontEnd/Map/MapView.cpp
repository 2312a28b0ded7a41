/*
 * Finds the map's icons on first request and keeps the array, and lists the view's members for the
 * script runtime.
 */
#include "Game/FrontEnd/Map/MapView.h"

namespace Corvane::Speck
{
ScriptArrayOf<MapIcon*>* MapView::get_mapIcons()
{
    // Once an array is stored the search is not repeated, so icons added later are not in it.
    if (m_mapIcons == nullptr)
        m_mapIcons = GetComponentsInChildren<MapIcon>();
    return m_mapIcons;
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapView)
{
    SCRIPT_FIELD(m_mapIcons).Private().NotSerialized();
    SCRIPT_FIELD(m_mapHud);
    SCRIPT_FIELD(m_mapPaths);
    SCRIPT_FIELD(m_townIconPrefab);
    SCRIPT_FIELD(m_completedLevelIconPrefab);
    SCRIPT_FIELD(m_perfectedLevelIconPrefab);
    SCRIPT_FIELD(m_uncompletedLevelIconPrefab);
    SCRIPT_FIELD(m_emptyNodePrefab);
    SCRIPT_FIELD(m_tobbinAvatarPrefab);
    SCRIPT_FIELD(m_tobbinLevelsJson);
}
