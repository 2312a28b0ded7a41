// The implementation of the loading indicator (Corvane.App): shows or hides it, switched directly
// or by the notification "loading".
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::App
{
struct LoadingIndicatorSpi
{
    SCRIPT_VIRTUAL_INTERFACE(LoadingIndicatorSpi, kGameAssemblyName, "Corvane.App", "LoadingIndicatorSpi")
public:
    virtual ~LoadingIndicatorSpi() = default;
    virtual void StartService() = 0;
    virtual void StopService() = 0;
    virtual void ShowLoadingIndicator(bool show) = 0;
};
}
