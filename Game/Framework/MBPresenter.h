// The presenter component: its binding life cycle and the bindings of its subpresenters, which
// unbind with it.
#pragma once

#include "Game/Framework/Binding.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Presenter.h"
#include "Game/Framework/SafeBinding.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/EngineAssembly.h"

class MBPresenter : public RevazErevav::ScriptBehaviour, public virtual Presenter
{
    SCRIPT_CLASS(MBPresenter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBPresenter")
public:
    void Bind() override;
    void ResetBindGo() override;
    void Unbind() override;
    Binding* get_binding() override;
    bool get_isBound() override { return isBound; }
    void Reset() override {}
    virtual void ReleaseView() {}
    virtual void GoWith(ScriptObject* /*model*/) {}
    virtual void Hide(bool hide);
    void Go() override {}
    virtual void DoBind() {}
    virtual void DoUnbind() {}
    virtual void OnDestroy() { static_cast<Presenter*>(this)->Unbind(); }

    // A condition (bool(const CvCallback&)) true while the presenter's game object exists.
    CvCallback* IsNotDestroyedCheck();
    void AddSubpresenterBinding(std::initializer_list<Presenter*> subs);
    ScriptVector<Binding*>* GetSubpresenterBindings(bool create);
    void UnbindAllSubpresenters();

    ScriptVector<Binding*> m_subpresenterBindings;
    bool m_hasSubpresenterBindings = false;
    SafeBinding* m_binding = nullptr;
    bool isBound = false;

private:
    SafeBinding* get_safeBinding();
};
