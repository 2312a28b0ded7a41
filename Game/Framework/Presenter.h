// A presenter: reset, bind and go, and the binding that undoes it.
#pragma once

#include "Game/Framework/Binding.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

struct Presenter
{
    SCRIPT_VIRTUAL_INTERFACE(Presenter, kGameAssemblyName, "", "Presenter")
public:
    virtual ~Presenter() = default;
    virtual void Reset() = 0;
    virtual void Bind() = 0;
    virtual void Go() = 0;
    virtual void ResetBindGo() = 0;
    virtual void Unbind() = 0;
    virtual Binding* get_binding() = 0;
    virtual bool get_isBound() = 0;
};
