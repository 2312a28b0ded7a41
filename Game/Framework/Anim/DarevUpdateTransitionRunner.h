// The global transition runner: a script component on the object "TransitionRunner" of the current
// scene that updates every started transition once per frame until it completes.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/Anim/TransitionBase.h"
#include "Game/Framework/Anim/TransitionRunnerImpl.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Anim
{
class DarevUpdateTransitionRunner : public RevazErevav::ScriptBehaviour, public virtual TransitionRunnerImpl
{
    SCRIPT_CLASS(DarevUpdateTransitionRunner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "DarevUpdateTransitionRunner")
public:
    void add_Destroyed(CvCallback* callback) override { Destroyed.push_back(callback); }
    void remove_Destroyed(CvCallback* callback) override;
    void AddTransition(Transition* transition) override;
    void Update();
    void OnDestroy();

    int32_t RunningCount() const { return static_cast<int32_t>(m_runningTransitions.size()); }

    // A running transition, sorted by how the frame steps it when it is added: the framework's
    // timed transitions inline (their update cannot be overridden), its other transitions
    // through their update gate, the rest through the interface. 24 bytes.
    struct RunningTransition
    {
        enum class Kind : uint8_t
        {
            Timed,
            Framework,
            Other,
        };
        Transition* transition;
        // The same object as the framework's base; null for Kind::Other.
        TransitionBase* framework;
        Kind kind;
    };
    ScriptVector<RunningTransition> m_runningTransitions;
    CvCallbackList Destroyed;
};
}
