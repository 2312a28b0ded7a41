/*
 * Makes coroutines out of a step function and registers them as enumerators. Make stores the step,
 * the object it serves and the argument; each MoveNext then runs the step, which can use state to
 * tell where to go on.
 */
#include "Game/Framework/FrameworkRoutine.h"

#include "Platform/ScriptRuntime/CoreLibrary.h"

FrameworkRoutine* FrameworkRoutine::Make(Step step, ScriptObject* self, ScriptObject* argument)
{
    FrameworkRoutine* routine = ScriptNew<FrameworkRoutine>();
    routine->m_Step = step;
    routine->self = self;
    routine->argument = argument;
    return routine;
}

SCRIPT_MEMBERS(FrameworkRoutine)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(self).NotSerialized();
    SCRIPT_FIELD(argument).NotSerialized();
    SCRIPT_FIELD(current).NotSerialized();
    SCRIPT_FIELD(state).NotSerialized();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}
