/*
 * Lists six references to cameras and objects for the runtime and no method, so the component only
 * holds data.
 */
#include "Game/Unplaced/CDisplayController.h"

SCRIPT_MEMBERS(CDisplayController)
{
    SCRIPT_FIELD(m_TVOutput);
    SCRIPT_FIELD(m_DRCOutput);
    SCRIPT_FIELD(m_DisplayPrefab);
    SCRIPT_FIELD(m_DisplayPrefabDRC);
    SCRIPT_FIELD(m_DisplayTVOnly);
    SCRIPT_FIELD(m_Cams);
}
