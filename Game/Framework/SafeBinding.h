// The binding of a presenter that may be destroyed first: a presenter on a game object that is gone
// counts as unbound.
#pragma once

#include "Game/Framework/Binding.h"
#include "Game/Framework/Presenter.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

class SafeBinding : public ScriptObject, public virtual Binding
{
    SCRIPT_CLASS(SafeBinding, ScriptObject, kGameAssemblyName, "", "SafeBinding")
public:
    void BindTo(Presenter* p);
    void Unbind() override;
    void Invalidate();
    bool get_isBound() override;

    bool m_notAComponent = false;
    RevazErevav::GameObject* m_gameObject = nullptr;
    Presenter* m_presenter = nullptr;

private:
    bool PresenterGone();
};
