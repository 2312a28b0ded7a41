/*
 * Lists a camera reference and an enabling callback whose body is empty.
 */
#include "Game/Unplaced/UICameraToggler.h"

SCRIPT_MEMBERS(Corvane::Speck::UICameraToggler)
{
    SCRIPT_FIELD(m_gamepadCamera);
    SCRIPT_METHOD(OnEnable);
}
