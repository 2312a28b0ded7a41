/*
 * Reaches the camera rig through an installed finder function, so this code needs no knowledge of
 * the rig's type. Each call asks the finder again and nothing is cached.
 */
#include "Game/Presentation/CameraView.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
ICameraView* ICameraView::get_current()
{
    return s_finder != nullptr ? s_finder() : nullptr;
}

bool IsViewAlive(ICameraView* view)
{
    return view != nullptr && Framework::IsAlive(view->get_viewObject());
}

RevazErevav::Bounds GameCameraBounds()
{
    // Tests the finder itself because get_current answers null both when no finder is installed
    // and when the finder finds no rig; only the first case gets the empty box.
    if (ICameraView::s_finder == nullptr)
    {
        static bool logged = false;
        if (!logged)
        {
            logged = true;
            Framework::LogError("Game camera bounds not available");
        }
        return RevazErevav::Bounds();
    }
    return Framework::Required(ICameraView::get_current())->get_cameraBounds();
}
}
