/*
 * Lists the scene view's two reference fields for the script runtime.
 */
#include "Game/FrontEnd/Map/MapSceneView.h"

#include "Game/FrontEnd/Map/MapPresenter.h"

SCRIPT_MEMBERS(Corvane::Speck::MapSceneView)
{
    SCRIPT_FIELD(m_mapPresenterPrefab);
    SCRIPT_FIELD(m_mapMusic);
}
