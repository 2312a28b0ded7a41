// A loading indicator that shows nothing, the default: the indicator is an extension point.
#pragma once

#include "Game/Framework/App/LoadingIndicatorSpi.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::App
{
class StubLoadingIndicator : public ScriptObject, public virtual LoadingIndicatorSpi
{
    SCRIPT_CLASS(StubLoadingIndicator, ScriptObject, kGameAssemblyName, "Corvane.App", "StubLoadingIndicator")
public:
    void StartService() override {}
    void StopService() override {}
    void ShowLoadingIndicator(bool) override {}
    void PositionForCamera(RevazErevav::Camera*) {}
};
}
