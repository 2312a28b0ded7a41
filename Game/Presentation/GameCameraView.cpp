/*
 * Keeps one replaceable function pointer through which callers get the camera's bounds without
 * depending on the code that works them out.
 */
#include "Game/Presentation/GameCameraView.h"

#include <utility>

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::Speck
{
namespace
{
GameCameraBoundsReader g_Reader = nullptr;
}

GameCameraBoundsReader SetGameCameraBoundsReader(GameCameraBoundsReader reader)
{
    // Handing back the old reader lets a caller put it back later.
    return std::exchange(g_Reader, reader);
}

RevazErevav::Bounds GameCameraBounds()
{
    if (g_Reader == nullptr)
    {
        // Never reset, so the message appears once per run even if a reader is installed and taken
        // away again.
        static bool logged = false;
        if (!logged)
        {
            logged = true;
            Framework::LogError("Game camera bounds not available");
        }
        return RevazErevav::Bounds();
    }
    return g_Reader();
}
}
