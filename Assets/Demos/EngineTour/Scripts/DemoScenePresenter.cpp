/*
 * Supplies the scene preparation as a framework routine and accepts each place it is sent to.
 * DoSceneInit only makes the routine; the overlay work waits until the routine is stepped.
 */
#include "Assets/Demos/EngineTour/Scripts/DemoScenePresenter.h"

#include "Game/Framework/EmptyView.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScreenOverlay.h"

namespace
{
// The preparation runs at the coroutine's first step and then ends.
bool ShowTheOverlayAndFadeItOut(FrameworkRoutine&)
{
    // Shown before the fade is prepared and started, so the fade begins from a covered screen.
    Corvane::ScreenOverlay::DisplayOverlay(true);
    Corvane::ScreenOverlay::PrepareFadeOut(DemoScenePresenter::kFadeOutSeconds)->StartTransition();
    return false;
}
}

bool DemoScenePresenter::DoGoTo(Corvane::App::Place* place)
{
    Framework::LogInfo("Place: " + Corvane::App::PlaceText(place));
    return true;
}

ScriptObject* DemoScenePresenter::DoSceneInit()
{
    return FrameworkRoutine::Make(&ShowTheOverlayAndFadeItOut, this);
}

SCRIPT_MEMBERS(DemoScenePresenter)
{
}
