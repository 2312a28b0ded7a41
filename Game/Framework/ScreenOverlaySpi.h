// The implementation of the screen overlay (Corvane): a full-screen textured quad just in front of
// the top camera, covering the scene while a new one loads and fading in and out through the
// transition library.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane
{
struct ScreenOverlaySpi
{
    SCRIPT_VIRTUAL_INTERFACE(ScreenOverlaySpi, kGameAssemblyName, "Corvane", "ScreenOverlaySpi")
public:
    virtual ~ScreenOverlaySpi() = default;
    virtual void StartService() = 0;
    virtual void StopService() = 0;
    virtual Anim::Transition* PrepareFadeIn(float dur) = 0;
    virtual Anim::Transition* PrepareFadeOut(float dur) = 0;
    virtual void DisplayOverlay(bool tf) = 0;
    virtual void SetupForCamera(RevazErevav::Camera* c) = 0;
};
}
