/*
 * Registers the view's three display references and their getters with the script layer, with no
 * further logic.
 */
#include "Game/Interface/GameplayHUDView.h"

SCRIPT_MEMBERS(Corvane::Speck::GameplayHUDView)
{
    SCRIPT_FIELD(m_lifePresenter);
    SCRIPT_FIELD(m_currencyPresenter);
    SCRIPT_FIELD(m_lootChestTarget);
    SCRIPT_METHOD(get_lifePresenter);
    SCRIPT_METHOD(get_currencyPresenter);
    SCRIPT_METHOD(get_lootChestTarget);
}
