#include "Game/World/GameplayScenePresenter.h"

namespace Corvane::Speck
{
void GameplayScenePresenter::set_inCinematic(bool value)
{
    if (value == m_inCinematic)
        return;
    m_inCinematic = value;
    RaiseEvent<bool>(ShowingCinematic, value);
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameplayScenePresenter)
{
    SCRIPT_FIELD(m_inCinematic).Private();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(set_instance);
    SCRIPT_METHOD(get_inCinematic);
    SCRIPT_METHOD(set_inCinematic);
    SCRIPT_METHOD(add_ShowingCinematic);
    SCRIPT_METHOD(remove_ShowingCinematic);
}
