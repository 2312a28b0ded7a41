/*
 * Lists one size field for the runtime, with no method to apply it.
 */
#include "Game/Unplaced/ResizeWidgetIfWiiU.h"

SCRIPT_MEMBERS(Corvane::Speck::ResizeWidgetIfWiiU)
{
    SCRIPT_FIELD(m_newSize);
}
