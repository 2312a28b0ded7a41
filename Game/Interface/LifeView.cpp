/*
 * Registers the view's prefab, grid and row width, with getters for the first two.
 */
#include "Game/Interface/LifeView.h"

SCRIPT_MEMBERS(Corvane::Speck::LifeView)
{
    SCRIPT_FIELD(m_hudHeartPrefab);
    SCRIPT_FIELD(m_heartGrid);
    SCRIPT_FIELD(m_maxRowWidth);
    SCRIPT_METHOD(get_hudHeartPrefab);
    SCRIPT_METHOD(get_heartGrid);
}
