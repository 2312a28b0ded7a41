/*
 * Lists one text field for the runtime and no method.
 */
#include "Game/Unplaced/CvWiiBtnAssignCamera.h"

SCRIPT_MEMBERS(Corvane::Speck::CvWiiBtnAssignCamera)
{
    SCRIPT_FIELD(m_cameraNameToAssign);
}
