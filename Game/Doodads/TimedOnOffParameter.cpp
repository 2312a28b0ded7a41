/*
 * Registers the timing fields and their getters with the script runtime by name.
 */
#include "Game/Doodads/TimedOnOffParameter.h"

SCRIPT_MEMBERS(Corvane::Speck::TimedOnOffParameter)
{
    SCRIPT_FIELD(m_alwaysOn);
    SCRIPT_FIELD(m_onTime);
    SCRIPT_FIELD(m_offTime);
    SCRIPT_METHOD(get_alwaysOn);
    SCRIPT_METHOD(get_onTime);
    SCRIPT_METHOD(get_offTime);
}
