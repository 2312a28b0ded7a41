/*
 * Registers the two size fields and their getters with the script runtime.
 */
#include "Game/Doodads/SizeParameter.h"

SCRIPT_MEMBERS(Corvane::Speck::SizeParameter)
{
    SCRIPT_FIELD(m_width);
    SCRIPT_FIELD(m_height);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
}
