#include "Game/Presentation/GameCameraView.h"

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::Speck
{
namespace
{
GameCameraBoundsReader g_Reader = nullptr;
}

GameCameraBoundsReader SetGameCameraBoundsReader(GameCameraBoundsReader reader)
{
    const GameCameraBoundsReader previous = g_Reader;
    g_Reader = reader;
    return previous;
}

RevazErevav::Bounds GameCameraBounds()
{
    if (g_Reader == nullptr)
    {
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
