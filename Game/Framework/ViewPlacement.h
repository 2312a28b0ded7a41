// A placement that creates a view on demand and deletes it again.
#pragma once

#include "Game/Framework/View.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

struct ViewPlacement
{
    SCRIPT_VIRTUAL_INTERFACE(ViewPlacement, kGameAssemblyName, "", "ViewPlacement")
public:
    virtual ~ViewPlacement() = default;
    virtual View* get_view() = 0;
    virtual void EnsureCreated() = 0;
    virtual void Delete() = 0;
};
