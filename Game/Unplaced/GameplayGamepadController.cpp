/*
 * Lists two components and an object for the runtime, with no method.
 */
#include "Game/Unplaced/GameplayGamepadController.h"

SCRIPT_MEMBERS(Corvane::Speck::GameplayGamepadController)
{
    SCRIPT_FIELD(m_hudPresenter);
    SCRIPT_FIELD(m_itemPresenter);
    SCRIPT_FIELD(m_logo);
}
