// A view that is a plain script object rather than a component.
#pragma once

#include "Game/Framework/Presenter.h"
#include "Game/Framework/View.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class ViewBase : public ScriptObject, public virtual View
{
    SCRIPT_CLASS(ViewBase, ScriptObject, kGameAssemblyName, "", "ViewBase")
public:
    Presenter* get_Presenter() override { return m_Presenter; }
    void Reset() override {}
    void Release() override {}

    Presenter* m_Presenter = nullptr;
};
