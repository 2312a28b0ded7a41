/*
 * Keeps a single loading display across scene changes and tells the button input whether a load is
 * showing. Awake hands the input a query function, which looks the instance up at each call and
 * reports a missing or destroyed display as a state of its own.
 */
#include "Game/FrontEnd/LoadingDisplay.h"

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Input/ButtonInput.h"

namespace Corvane::Speck
{
namespace
{
ButtonInput::LoadingState CurrentLoadingState()
{
    LoadingDisplay* display = LoadingDisplay::get_instance();
    if (display == nullptr || !Framework::IsAlive(display))
        return ButtonInput::LoadingState::NoDisplay;
    return display->get_IsCurrentlyLoading() ? ButtonInput::LoadingState::Loading : ButtonInput::LoadingState::Idle;
}
}

void LoadingDisplay::Awake()
{
    ButtonInput::SetLoadingStateQuery(&CurrentLoadingState);
    // A destroyed instance doesn't count, so the next display to wake can take over.
    if (instance != nullptr && Framework::IsAlive(instance))
    {
        Destroy(get_gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::LoadingDisplay)
{
    SCRIPT_STATIC_FIELD(instance);
    SCRIPT_FIELD(m_currentlyLoading).Private().NotSerialized();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(get_IsCurrentlyLoading);
    SCRIPT_METHOD(Awake);
}
