// The state a framework coroutine keeps besides its step number: a time (a deadline or the
// end of a wait), an object, a text and a count. Handed to FrameworkRoutine::Make as its
// argument.
#pragma once

#include "Game/Framework/FrameworkRoutine.h"

class RoutineState : public ScriptObject
{
    SCRIPT_CLASS(RoutineState, ScriptObject, kGameAssemblyName, "", "RoutineState")
public:
    float time = 0.0f;
    ScriptObject* object = nullptr;
    ScriptString* text = nullptr;
    int32_t count = 0;
};

namespace Framework
{
inline RoutineState* StateOf(FrameworkRoutine& routine)
{
    return static_cast<RoutineState*>(routine.argument);
}
}
