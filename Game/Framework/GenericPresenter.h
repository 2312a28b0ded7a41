// A presenter whose model and view are set from outside, as script objects.
#pragma once

#include "Game/Framework/Presenter.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

struct GenericPresenter : virtual Presenter
{
    SCRIPT_VIRTUAL_INTERFACE(GenericPresenter, kGameAssemblyName, "", "GenericPresenter")
public:
    virtual ScriptObject* get_Model() = 0;
    virtual void set_Model(ScriptObject* model) = 0;
    virtual ScriptObject* get_View() = 0;
    virtual void set_View(ScriptObject* view) = 0;
    virtual void GoWithModel(ScriptObject* model) = 0;
};
