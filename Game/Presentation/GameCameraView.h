// The game camera's view box, which the bone art tests itself against (CvSMAnim's OnCamera). The
// camera rig lives with the world above the presentation, which installs the reader when the
// program loads (Game/World/CameraView.cpp); while none is installed, a read logs "Game camera
// bounds not available" once and answers an empty box.
#pragma once

#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
using GameCameraBoundsReader = RevazErevav::Bounds (*)();

// Installs the reader (null takes it back) and returns the one it replaces.
GameCameraBoundsReader SetGameCameraBoundsReader(GameCameraBoundsReader reader);
RevazErevav::Bounds GameCameraBounds();
}
