// The view component: the presenter that drives it.
#pragma once

#include "Game/Framework/Presenter.h"
#include "Game/Framework/View.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class MBView : public RevazErevav::ScriptBehaviour, public virtual View
{
    SCRIPT_CLASS(MBView, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBView")
public:
    Presenter* get_Presenter() override;
    // Overridden to return true when the presenter sits one level up; the own object is then not
    // searched.
    virtual bool get_PresenterIsParent() { return false; }
    void Reset() override {}
    void Release() override;
    // Overrides the search; passing null makes the next get_Presenter search again.
    void SetPresenter(Presenter* p) { m_presenter = p; }

    // Filled by SetPresenter or by the first successful search, and not looked up again while set.
    Presenter* m_presenter = nullptr;
};
