// Runners of transitions (Corvane.Anim): the global runner, a script component on the object
// "TransitionRunner" of the current scene that updates every started transition once per frame
// until it completes; a coroutine runner and a one-at-a-time state runner for owners that drive
// their own; and the grouping of a panel's transition components by name.
#pragma once

#include "Game/Framework/Anim/Transition.h"

namespace Corvane::Anim
{
struct TransitionRunnerImpl
{
    SCRIPT_VIRTUAL_INTERFACE(TransitionRunnerImpl, kGameAssemblyName, "Corvane.Anim", "TransitionRunnerImpl")
public:
    virtual ~TransitionRunnerImpl() = default;
    // Callbacks: void(const CvCallback&).
    virtual void add_Destroyed(CvCallback* callback) = 0;
    virtual void remove_Destroyed(CvCallback* callback) = 0;
    virtual void AddTransition(Transition* transition) = 0;
};

class TransitionRunner : public ScriptObject
{
    SCRIPT_CLASS(TransitionRunner, ScriptObject, kGameAssemblyName, "Corvane.Anim", "TransitionRunner")
public:
    // Hands the transition to the current runner, made first when there is none.
    static void AddTransition(Transition* transition);
    static TransitionRunnerImpl* get_impl();
    // Forgets the runner; the transitions in its list are dropped uncompleted.
    static void OnImplDestroyed();

    static inline TransitionRunnerImpl* m_impl = nullptr;
};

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

// Runs one transition as a coroutine of the caller's component.
class CoroutineTransitionRunner : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CoroutineTransitionRunner, ScriptObject, kGameAssemblyName, "Corvane.Anim",
                                   "CoroutineTransitionRunner")
public:
    explicit CoroutineTransitionRunner(Transition* transition) : m_transition(transition) {}
    CoroutineTransitionRunner() = default;
    FrameworkRoutine* RunTransition();

    Transition* m_transition = nullptr;
};

// Holds at most one active transition, updated by its owner.
class StateTransitionRunner : public ScriptObject
{
    SCRIPT_CLASS(StateTransitionRunner, ScriptObject, kGameAssemblyName, "Corvane.Anim", "StateTransitionRunner")
public:
    bool get_hasTransitionRunning();
    void StartTransition(Transition* transition, float time);
    void Update(float time, float deltaTime);

    Transition* m_activeTransition = nullptr;
};

// The transitions of an object by name, names in the order first met.
class TransitionGroups : public ScriptObject
{
    SCRIPT_CLASS(TransitionGroups, ScriptObject, kGameAssemblyName, "Corvane.Anim", "TransitionGroups")
public:
    ScriptArrayOf<ScriptObject*>* Find(const char* name);
    InsertionOrderedMap<ScriptString*, ScriptArrayOf<ScriptObject*>*, ScriptStringEqual> groups;
};

class TransitionUtils : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TransitionUtils, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Anim", "TransitionUtils")
public:
    // The components of the transform's game object that are transitions, grouped by name;
    // unnamed ones are named "unset-1", "unset-2", ... in component order, written back.
    static TransitionGroups* FindAndGroupTransitions(RevazErevav::Transform* tr);
};
}
