// The interface toolkit as the framework's tests see it: small script components with the
// toolkit's behaviour the adapters rely on (a slider's value snapped to k/(n-1) of its steps, a
// button enabled with its collider), installed as the toolkit table while a test lives. Labels,
// sprites and textures are the toolkit's own.
#pragma once

#include "Game/Framework/RIRI/RIRIToolkitFunctions.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace FrameworkTests
{
class StandInButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(StandInButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FrameworkTests", "StandInButton")
};

class StandInButtonColor : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(StandInButtonColor, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FrameworkTests",
                 "StandInButtonColor")
public:
    RevazErevav::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    RevazErevav::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
};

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
