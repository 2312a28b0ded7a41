// The phone's loading indicator, which shows nothing here.
#pragma once

#include "Game/Framework/App/LoadingIndicatorSpi.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::App
{
// Fulfils the indicator interface with empty bodies, so starting, stopping and showing can be
// called in any order without effect.
class EtcIOSLoadingIndicator : public ScriptObject, public virtual LoadingIndicatorSpi
{
    SCRIPT_CLASS(EtcIOSLoadingIndicator, ScriptObject, kGameAssemblyName, "Corvane.App", "EtcIOSLoadingIndicator")
public:
    void StartService() override {}
    void StopService() override {}
    // Ignores the argument and leaves m_showing as it is.
    void ShowLoadingIndicator(bool) override {}

    bool m_showing = false;
};
}
