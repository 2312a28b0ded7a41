// Calling a ScriptBehaviour's script methods by handle or by name, with at most one argument,
// and asking the script side which components a script class requires.
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"

// The result tells only whether an exception was recorded. CallAwake relies on this to switch off
// a behaviour whose Awake throws.
bool ScriptBehaviour::CallMethod(ScriptingMethodHandle method)
{
    ScriptingObjectPtr instance = GetInstance();
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.logException = true;
    // Read before the call, because the script may destroy this behaviour while it runs; after
    // InvokeIfValid only the local invocation is touched.
    invocation.objectInstanceIDContextForException = GetScriptingObjectInstanceID(instance);
    invocation.classContextForProfiler = GetScriptClass();
    invocation.AdjustArgumentsToMethod();
    invocation.InvokeIfValid();
    return invocation.exception == nullptr;
}

// True means the method was found and called, not that it succeeded: CallMethod's result is
// dropped, so a script that throws still yields true.
bool ScriptBehaviour::CallMethodByName(const char* name)
{
    ScriptingClassPtr klass = GetScriptClass();
    if (klass == nullptr)
        return false;
    // The lookup runs on each call, so a name queued by InvokeDelayed is resolved when the call
    // fires, not when it is scheduled.
    ScriptingMethodHandle method = ScriptingFindMethod(klass, name, -1, kScriptingMethodNoParameters);
    if (method.IsEmpty())
        return false;
    CallMethod(method);
    return true;
}

ScriptingMethodHandle ScriptBehaviour::FindInstanceMethod(const char* name) const
{
    if (GetInstance() == nullptr)
        return {};
    return ScriptingFindMethod(GetScriptClass(), name, -1, kScriptingMethodInstanceOnly);
}

// A refused argument count returns null and leaves *exception null as well, so the caller cannot
// tell it from a method that returned null.
ScriptingObjectPtr ScriptBehaviour::InvokeMethodWithArgument(ScriptingMethodHandle method,
                                                             ScriptingObjectPtr argument,
                                                             const ScriptingMessageArgument& prepared,
                                                             ScriptingObjectPtr* exception)
{
    *exception = nullptr;
    if (prepared.countError != nullptr)
    {
        // Only the error needs the class name, so a delivery builds no string.
        const char* name = ScriptingMethodGetName(method);
        // countError is itself a format string: its placeholders have to take the method name
        // first and the parameter count second.
        LogError(FormatString("Failed to call function %s of class %s\n", name, GetScriptClassName().c_str()) +
                     FormatString(prepared.countError, name, ScriptingMethodGetParamCount(method)),
                 GetInstanceID());
        return nullptr;
    }
    return ScriptingInvokeMessageMethod(GetInstance(), method, argument, prepared, exception);
}

// Prepares the argument on the spot, as for EnsureStarted, which passes null; a caller that
// already holds the prepared form uses the overload below.
Coroutine* ScriptBehaviour::InvokeMethodOrCoroutineChecked(ScriptingMethodHandle method, ScriptingObjectPtr argument)
{
    return InvokeMethodOrCoroutineChecked(method, argument, ScriptingPrepareMessageArgument(method, argument));
}

Coroutine* ScriptBehaviour::InvokeMethodOrCoroutineChecked(ScriptingMethodHandle method, ScriptingObjectPtr argument,
                                                           const ScriptingMessageArgument& prepared)
{
    ScriptingObjectPtr exception = nullptr;
    ScriptingObjectPtr result = InvokeMethodWithArgument(method, argument, prepared, &exception);
    if (exception != nullptr)
    {
        LogScriptingException(exception, GetScriptingObjectInstanceID(GetInstance()), nullptr);
        return nullptr;
    }
    // Reached after a refused argument count, already logged, or a null return; neither leaves
    // anything to start as a coroutine.
    if (result == nullptr)
        return nullptr;
    return StartCoroutineIfEnumerator(method, result);
}

ScriptArray* ScriptBehaviour::GetRequiredComponents(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    ScriptingInvocation invocation(GetScriptingManager().GetCommonClasses().getRequiredComponents);
    if (invocation.method.IsEmpty())
        return nullptr;
    // The script method expects a reflection type object, so the class handle is turned into its
    // type and then into that object.
    invocation.arguments.AddObject(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass)));
    return static_cast<ScriptArray*>(invocation.Invoke());
}
