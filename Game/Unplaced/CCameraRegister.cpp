/*
 * Lists the camera reference as a script field.
 */
#include "Game/Unplaced/CCameraRegister.h"

SCRIPT_MEMBERS(CCameraRegister)
{
    SCRIPT_FIELD(m_gamepadCamera);
}
