// The polling of a loadable model that reloads at its time-to-live whether or not the device is
// online.
#pragma once

#include "Game/Framework/LoadableModelPolling.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class LoadableModelIgnoreInternetPolling : public LoadableModelPolling
{
    SCRIPT_CLASS(LoadableModelIgnoreInternetPolling, LoadableModelPolling, kGameAssemblyName, "",
                 "LoadableModelIgnoreInternetPolling")
public:
    bool IgnoresInternet() const override { return true; }
};
