// Services that want initialisation once every registration is in.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

class ServiceLocator;

struct AutoInitService
{
    SCRIPT_VIRTUAL_INTERFACE(AutoInitService, kGameAssemblyName, "", "AutoInitService")
public:
    virtual ~AutoInitService() = default;
    virtual void InitService(ServiceLocator* serviceLocator) = 0;
};
