// The minimal loader a project starts from.
#pragma once

#include "Game/Framework/ServiceLoader.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

// Leaves the factory registration hook empty, as the base class does, so loading runs just as in
// ServiceLoader.
class SkeletonServiceLoader : public ServiceLoader
{
    SCRIPT_CLASS(SkeletonServiceLoader, ServiceLoader, kGameAssemblyName, "", "SkeletonServiceLoader")
public:
    void DoSetFactoryServiceRegistrations() override {}

private:
    void SetupAppController() {}
};
