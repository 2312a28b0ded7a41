// The default start strategy: load the services, start the application controller.
#pragma once

#include "Game/Framework/AppStarter.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class SimpleAppStarter : public ScriptObject, public virtual AppStarter
{
    SCRIPT_CLASS(SimpleAppStarter, ScriptObject, kGameAssemblyName, "", "SimpleAppStarter")
public:
    void StartApp() override;
};
