// The application's start strategy, run once by AppStartup.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

struct AppStarter
{
    SCRIPT_VIRTUAL_INTERFACE(AppStarter, kGameAssemblyName, "", "AppStarter")
public:
    virtual ~AppStarter() = default;
    virtual void StartApp() = 0;
};
