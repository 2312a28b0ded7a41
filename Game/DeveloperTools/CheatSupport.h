// Helpers the sources of CheatScript and RestartOnAnyKey share.
#pragma once

#include "ScriptEngine/Application.h"

namespace Corvane::Speck
{
// Scene 1 is the title.
inline void LoadTitle()
{
    RevazErevav::Application::LoadLevel(1);
}
}
