/*
 * Makes the section's room list and its getter known to the script runtime.
 */
#include "Game/World/Section.h"

SCRIPT_MEMBERS(Corvane::Speck::Section)
{
    SCRIPT_FIELD(m_roomData);
    SCRIPT_METHOD(get_roomData);
}
