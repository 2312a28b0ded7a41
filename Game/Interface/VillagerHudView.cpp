/*
 * Makes the counter's label, its picture list and their getters known to the script runtime.
 */
#include "Game/Interface/VillagerHudView.h"

SCRIPT_MEMBERS(Corvane::Speck::VillagerHudView)
{
    SCRIPT_FIELD(m_villagerHudLabel);
    SCRIPT_FIELD(m_spritesToFade);
    SCRIPT_METHOD(get_villagerHudLabel);
    SCRIPT_METHOD(get_spritesToFade);
}
