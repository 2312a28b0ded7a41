// A transition component: every operation goes to the delegate a subclass makes on first need.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class CvTransitionBase : public RevazErevav::ScriptBehaviour, public virtual Corvane::Anim::Transition
{
    SCRIPT_CLASS(CvTransitionBase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvTransitionBase")
public:
    void add_Completed(CvCallback* callback) override { get_transitionDelegate()->add_Completed(callback); }
    void remove_Completed(CvCallback* callback) override { get_transitionDelegate()->remove_Completed(callback); }
    // m_transitionName when set, else the delegate's name.
    ScriptString* get_transitionName() override;
    void set_transitionName(ScriptString* value) override;
    void StartTransition() override;
    void StartTransition(float time) override;
    // Sends "OnTransitionStart" (the name) to the object's components when the delegate is not
    // running yet: composites and panels start their steps this way.
    void StartTransition(float time, bool andRun) override;
    void UpdateTransition(float time, float deltaTime) override
    {
        get_transitionDelegate()->UpdateTransition(time, deltaTime);
    }
    void Complete() override { get_transitionDelegate()->Complete(); }
    void CompleteEarly() override { get_transitionDelegate()->CompleteEarly(); }
    bool get_isTransitionComplete() override { return get_transitionDelegate()->get_isTransitionComplete(); }
    bool get_isTransitionRunning() override { return get_transitionDelegate()->get_isTransitionRunning(); }
    Corvane::Anim::Transition* WithCompletedAction(CvCallback* callback) override;
    Corvane::Anim::Transition* WithName(ScriptString* name) override;
    using Transition::WithName;

    ScriptString* m_transitionName = nullptr;

protected:
    virtual Corvane::Anim::Transition* get_transitionDelegate() = 0;
};
