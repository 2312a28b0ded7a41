/*
 * Builds the default loading screen on the first call to get_impl and returns it from then on,
 * unless set_impl has put another in its place.
 */
#include "Game/Framework/LoadingScreen.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadingScreenSpi.h"

#include "Game/Framework/Anim/InstantActionTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/GameObjectLoadingScreenSpiImpl.h"

namespace Corvane
{
LoadingScreenSpi* LoadingScreen::get_impl()
{
    if (m_impl == nullptr)
    {
        auto* holder = ScriptNew<RevazErevav::GameObject>(Framework::Text("LoadingScreen"));
        auto* screen = holder->AddComponent<GameObjectLoadingScreenSpiImpl>();
        // Stored before CreateLoadingScreen runs, so a call to the facade from there finds this
        // screen instead of building a second.
        m_impl = screen;
        screen->CreateLoadingScreen();
        RevazErevav::Object::DontDestroyOnLoad(holder);
    }
    return m_impl;
}
}

SCRIPT_MEMBERS(Corvane::LoadingScreen)
{
}
