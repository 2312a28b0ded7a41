// The interface toolkit's sliders as the framework's tests see them: a small script component with
// the toolkit's behaviour the adapters rely on (a slider's value snapped to k/(n-1) of its steps),
// installed as the toolkit table while a test lives. Labels, sprites, textures, buttons and tweens
// are the toolkit's own.
#pragma once

#include "Game/Framework/RIRI/RIRIToolkitFunctions.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace FrameworkTests
{
class StandInSlider : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(StandInSlider, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FrameworkTests", "StandInSlider")
public:
    float value = 0.0f;
    int32_t numberOfSteps = 0;
    UIWidget* foreground = nullptr;
};

// Installs the stand-in as the toolkit table; takes it back when it goes.
class ScopedToolkitStandIn
{
public:
    ScopedToolkitStandIn();
    ~ScopedToolkitStandIn();
    ScopedToolkitStandIn(const ScopedToolkitStandIn&) = delete;
    ScopedToolkitStandIn& operator=(const ScopedToolkitStandIn&) = delete;
};
}
