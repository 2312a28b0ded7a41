// sk2dUpdateManager: the hidden, persistent component on "@sk2dUpdateManager" that commits the
// components queued during a frame (the text meshes), once in its LateUpdate (and once when
// enabled); every kit camera flushes the queue again before it culls. The manager knows no
// committable type: a committable class registers its commit function with it, and each queued
// component is committed through the function of the class it is an instance of. sk2dRoutine is
// the kit's coroutine helper: an enumerator whose MoveNext runs a C++ step function over the
// routine's own state.
#pragma once

#include "Kits/Sk2d/Sk2dKit.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

class sk2dRoutine : public ScriptObject
{
    SCRIPT_CLASS(sk2dRoutine, ScriptObject, kSk2dAssemblyName, "", "sk2dRoutine")
public:
    using Step = bool (*)(sk2dRoutine&);

    static sk2dRoutine* Make(Step step, ScriptObject* self);

    bool MoveNext() { return m_Step(*this); }
    ScriptObject* get_Current() { return current; }
    // Yields `value` (none waits one frame) and moves to `nextState`.
    bool Yield(int32_t nextState, ScriptObject* value)
    {
        state = nextState;
        current = value;
        return true;
    }

    ScriptObject* self = nullptr;
    ScriptObject* current = nullptr;
    int32_t state = 0;
    // Step-owned scratch: times, factors, flags.
    float f0 = 0.0f, f1 = 0.0f, f2 = 0.0f;
    int32_t i0 = 0;
    bool b0 = false;
    ScriptObject* inner = nullptr;

private:
    Step m_Step = nullptr;
};

class sk2dUpdateManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dUpdateManager, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "",
                                   "sk2dUpdateManager")
public:
    // Applies the changes a component of a committable class queued.
    using CommitFunction = void (*)(RevazErevav::ScriptBehaviour& component);

    sk2dUpdateManager();

    // The queued components, each of a registered committable class.
    System::Collections::Generic::List<RevazErevav::ScriptBehaviour*>* textMeshes;

    static inline sk2dUpdateManager* inst = nullptr;

    // Makes the components of `klass` (and of the classes derived from it) committable; returns
    // true, so a committable class registers from a static initialiser beside its members.
    static bool RegisterCommittable(ScriptClass* klass, CommitFunction commit);

    static sk2dUpdateManager* get_Instance();
    // A component queued twice is committed twice; one of no committable class is refused with a
    // logged error.
    static void QueueCommit(RevazErevav::ScriptBehaviour* component);
    static void FlushQueues();

    void OnEnable();
    void LateUpdate() { DoUpdate(); }

private:
    void DoUpdate();
};
