/*
 * Registers the coin view's label, pictures and their getters with the script runtime.
 */
#include "Game/Interface/CurrencyHudView.h"

SCRIPT_MEMBERS(Corvane::Speck::CurrencyHudView)
{
    SCRIPT_FIELD(m_coinQuantity);
    SCRIPT_FIELD(m_spritesToFade);
    SCRIPT_METHOD(get_coinQuantity);
    SCRIPT_METHOD(get_spritesToFade);
}
