// A camera that announces itself as the top camera: at its start it sends "becometopcamera"
// with its own camera component, so the screen overlay moves in front of it.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class ScreenOverlayCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ScreenOverlayCamera, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ScreenOverlayCamera")
public:
    void Start();
};
