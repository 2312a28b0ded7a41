// The coroutine helper behind the framework's engine coroutines. Script code over
// Platform/ScriptRuntime.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

// An engine enumerator whose MoveNext runs a C++ step function over the routine's own state (a
// state number, the object it serves, one argument). The step sets `current` to what the
// coroutine yields and answers whether it yielded.
class FrameworkRoutine : public ScriptObject
{
    SCRIPT_CLASS(FrameworkRoutine, ScriptObject, kGameAssemblyName, "", "FrameworkRoutine")
public:
    using Step = bool (*)(FrameworkRoutine&);

    static FrameworkRoutine* Make(Step step, ScriptObject* self, ScriptObject* argument = nullptr);

    bool MoveNext() { return m_Step(*this); }
    ScriptObject* get_Current() { return current; }
    // Yields `value` from a step and moves to `nextState`.
    bool Yield(int32_t nextState, ScriptObject* value)
    {
        state = nextState;
        current = value;
        return true;
    }

    ScriptObject* self;
    ScriptObject* argument;
    ScriptObject* current;
    int32_t state;

private:
    Step m_Step;
};
