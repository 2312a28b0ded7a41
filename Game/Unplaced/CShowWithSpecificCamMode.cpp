/*
 * Lists a single object reference for the runtime, with no method to use it.
 */
#include "Game/Unplaced/CShowWithSpecificCamMode.h"

SCRIPT_MEMBERS(CShowWithSpecificCamMode)
{
    SCRIPT_FIELD(m_DisplayChildObj);
}
