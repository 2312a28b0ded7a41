/*
 * Packs engine values into an array of untyped pointers, calls script methods through the runtime
 * and hands back the result or the thrown exception. An argument list is filled first, then
 * optionally trimmed or checked against the method's parameter count, and then its pointer array
 * goes to the invoke. The general invocation builds on that and routes a thrown exception through
 * one shared failure path. Message calls run in two steps: the argument is first matched to the
 * method's single parameter, and the call then uses that preparation, either directly or through a
 * reflective script-side method.
 */
#include "Runtime/scripting/ScriptInvocation.h"

#include <cmath>
#include <cstring>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/scripting/ScriptingManager.h"

void ScriptingArgumentList::Clear()
{
    // Zeroing also leaves null in each unused pointer slot. A kind of zero equals the boolean
    // kind, so kinds mean something only below count.
    std::memset(this, 0, sizeof(*this));
}

bool ScriptingArgumentList::HasRoom() const
{
    if (count < kMaxArguments)
        return true;
    // Writing past the slots would overwrite the argument pointers and the count.
    LogError(FormatString("An argument list holds at most %d arguments; the extra one is dropped.", kMaxArguments));
    return false;
}

void ScriptingArgumentList::Add(void* argument, int32_t kind)
{
    if (!HasRoom())
        return;
    arguments[count] = argument;
    kinds[count] = kind;
    ++count;
}

void ScriptingArgumentList::AddBoolean(bool value)
{
    // Add checks for room too, but only after the value would have been written, so the check has
    // to come first here.
    if (!HasRoom())
        return;
    values[count] = value ? 1 : 0;
    // The stored pointer leads into this list's own value slot. A byte copy of the list would
    // still point into the original, so the original must outlive any call made with the copy.
    Add(&values[count], kScriptingArgumentBoolean);
}

void ScriptingArgumentList::AddInt(int32_t value)
{
    if (!HasRoom())
        return;
    values[count] = value;
    Add(&values[count], kScriptingArgumentInt);
}

void ScriptingArgumentList::AddFloat(float value)
{
    if (!HasRoom())
        return;
    // Copies the bits unchanged into the integer slot; an assignment would convert, turning 1.5
    // into 1.
    std::memcpy(&values[count], &value, sizeof(value));
    Add(&values[count], kScriptingArgumentFloat);
}

void ScriptingArgumentList::AddString(const char* text)
{
    Add(ScriptRuntime::StringNewUTF8(text), kScriptingArgumentString);
}

void ScriptingArgumentList::AddObject(ScriptingObjectPtr object)
{
    Add(object, kScriptingArgumentObject);
}

void ScriptingArgumentList::AddStruct(void* data)
{
    Add(data, kScriptingArgumentStruct);
}

void ScriptingArgumentList::AddArray(ScriptArray* array)
{
    Add(array, kScriptingArgumentArray);
}

void ScriptingArgumentList::AdjustToMethod(ScriptingMethodHandle method)
{
    // Nothing to drop, and an empty handle has no parameter count to ask for.
    if (count == 0 || method.IsEmpty())
        return;
    // With three arguments and a method taking one, count becomes 1. The dropped pointers stay in
    // their slots, and a list that is too short is left short.
    const int parameterCount = ScriptingMethodGetParamCount(method);
    if (count > parameterCount)
        count = parameterCount;
}

bool ScriptingArgumentList::CheckCount(ScriptingMethodHandle method) const
{
    return count == ScriptingMethodGetParamCount(method);
}

ScriptingObjectPtr ScriptingInvokeMethod(ScriptingMethodHandle method, ScriptingObjectPtr target,
                                         ScriptingArgumentList& arguments, ScriptingObjectPtr* exception)
{
    // Only the pointer array is passed on, not the count or the kinds, so a mismatch with the
    // method goes unnoticed here. Callers that are unsure should use CheckCount first.
    return ScriptRuntime::Invoke(method.method, target, arguments.arguments, exception);
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Failed(ScriptingObjectPtr thrown)
{
    // Stays set until the next failure, because a successful call does not reset it. Judge a
    // single call by its thrown output instead.
    exception = thrown;
    if (logException)
        LogScriptingException(thrown, objectInstanceIDContextForException, nullptr);
    return nullptr;
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
    : ScriptingInvocationNoArgs(ScriptingFindMethodByName(klass, methodName, -1))
{
}

ScriptingInvocation::ScriptingInvocation(const char* assemblyName, const char* nameSpace, const char* className,
                                         const char* methodName)
{
    ScriptingClassPtr klass = ScriptingFindClass(assemblyName, nameSpace, className);
    // If the class is not found the handle stays empty, which Check reports as false.
    if (klass != nullptr)
        method = ScriptingFindMethodByName(klass, methodName, -1);
}

ScriptingObjectPtr ScriptingInvocation::InvokeChecked(ScriptingObjectPtr* thrown)
{
    *thrown = nullptr;
    // Runs without calling Check, so the handle and the argument count must already be right.
    ScriptingObjectPtr result = ScriptingInvokeMethod(method, object, arguments, thrown);
    return *thrown == nullptr ? result : Failed(*thrown);
}

bool ScriptingInvocation::Check() const
{
    // The empty test comes before CheckCount, which asks the method for its parameter count.
    return ScriptingInvocationNoArgs::Check() && !method.IsEmpty() && arguments.CheckCount(method);
}

ScriptingObjectPtr ScriptingInvocation::Invoke()
{
    ScriptingObjectPtr thrown = nullptr;
    return InvokeChecked(&thrown);
}

bool ScriptingInvocation::InvokeBoolean(ScriptingObjectPtr* thrown)
{
    ScriptingObjectPtr result = InvokeChecked(thrown);
    // False can mean three things: the method returned false, it returned null, or it threw; only
    // thrown tells the last one apart. The boxed result is read as a bool without a type test, so
    // the method must return a boolean.
    return *thrown == nullptr && result != nullptr && *static_cast<bool*>(ScriptRuntime::ObjectUnbox(result));
}

bool ScriptingInvocation::InvokeBoolean()
{
    ScriptingObjectPtr thrown = nullptr;
    return InvokeBoolean(&thrown);
}

ScriptingObjectPtr ScriptingInvocation::InvokeIfValid()
{
    if (!Check())
        return nullptr;
    ScriptingObjectPtr thrown = nullptr;
    return InvokeChecked(&thrown);
}

namespace
{
ScriptTypeKind KindOfObject(ScriptingObjectPtr object)
{
    return ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(ScriptRuntime::ObjectGetClass(object)));
}

// The only numeric conversions: to float from double or int, to double from float or int,
// to int from float or double (truncated toward zero).
ScriptingObjectPtr ConvertNumber(ScriptTypeKind parameterKind, ScriptingObjectPtr argument)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    const ScriptTypeKind argumentKind = KindOfObject(argument);
    const void* data = ScriptRuntime::ObjectUnbox(argument);
    // A double holds every int and float exactly, so passing through it loses nothing.
    double number = 0.0;
    if (argumentKind == kScriptTypeDouble)
        number = *static_cast<const double*>(data);
    else if (argumentKind == kScriptTypeSingle)
        number = *static_cast<const float*>(data);
    else if (argumentKind == kScriptTypeInt32)
        number = *static_cast<const int32_t*>(data);
    else
        return nullptr;

    if (parameterKind == kScriptTypeSingle && argumentKind != kScriptTypeSingle)
    {
        // May round: the int 16777217 becomes 16777216.
        const float value = static_cast<float>(number);
        return ScriptRuntime::BoxValue(common.floatSingle, &value);
    }
    if (parameterKind == kScriptTypeDouble && argumentKind != kScriptTypeDouble)
        return ScriptRuntime::BoxValue(common.floatDouble, &number);
    if (parameterKind == kScriptTypeInt32 && argumentKind != kScriptTypeInt32)
    {
        // NaN, infinity and values past the int range have no int to truncate to: no direct
        // argument, so the reflective call refuses the conversion with a script exception.
        if (!FitsInt32(number))
            return nullptr;
        // 3.9 gives 3 and -3.9 gives -3.
        const int32_t value = static_cast<int32_t>(number);
        return ScriptRuntime::BoxValue(common.int32, &value);
    }
    // Reached when no conversion applies, such as an int offered to a boolean parameter, or when
    // both kinds are equal, which the caller handles beforehand.
    return nullptr;
}
}

ScriptingMessageArgument ScriptingPrepareMessageArgument(ScriptingMethodHandle method, ScriptingObjectPtr argument)
{
    ScriptingMessageArgument prepared;
    const int parameterCount = ScriptingMethodGetParamCount(method);
    // The defaults mean a direct call with a null slot, so a method without parameters still runs
    // and the argument is ignored.
    if (parameterCount == 0)
        return prepared;
    // Tested before the parameter count, so a null argument never reaches the class lookups below.
    if (argument == nullptr)
    {
        prepared.countError = "Calling function %s with no parameters but the function requires %d.";
        return prepared;
    }
    if (parameterCount > 1)
    {
        prepared.countError = "Calling function %s with 1 parameter but the function requires %d.";
        return prepared;
    }

    ScriptType* parameterType = ScriptRuntime::MethodGetParamType(method.method, 0);
    const ScriptTypeKind parameterKind = ScriptRuntime::TypeGetKind(parameterType);
    ScriptingClassPtr parameterClass = ScriptRuntime::TypeGetClass(parameterType);
    ScriptingClassPtr argumentClass = ScriptRuntime::ObjectGetClass(argument);
    void*& passed = prepared.passed;
    // Relies on the enum keeping the primitive kinds contiguous from boolean to double.
    if (parameterKind >= kScriptTypeBoolean && parameterKind <= kScriptTypeDouble)
    {
        if (KindOfObject(argument) == parameterKind)
            passed = ScriptRuntime::ObjectUnbox(argument);
        else if (ScriptingObjectPtr converted = ConvertNumber(parameterKind, argument))
            passed = ScriptRuntime::ObjectUnbox(converted);
    }
    else if (parameterKind == kScriptTypeString)
    {
        if (KindOfObject(argument) == kScriptTypeString)
            passed = argument;
    }
    else if (parameterKind == kScriptTypeObject)
        passed = argument;
    else if (parameterKind == kScriptTypeValueType)
    {
        // Needs the exact class, since the method receives a bare pointer to the value's data.
        if (argumentClass == parameterClass)
            passed = ScriptRuntime::ObjectUnbox(argument);
    }
    else if (parameterKind == kScriptTypeClass)
    {
        if (ScriptingClassIsSubclassOf(argumentClass, parameterClass))
            passed = argument;
    }
    // No direct match: the script side's reflective call decides.
    prepared.reflective = passed == nullptr;
    return prepared;
}

ScriptingObjectPtr ScriptingInvokeMessageMethod(ScriptingObjectPtr target, ScriptingMethodHandle method,
                                                ScriptingObjectPtr argument, const ScriptingMessageArgument& prepared,
                                                ScriptingObjectPtr* exception)
{
    *exception = nullptr;
    // The thrown output is null here as well, so the caller must look at countError to tell this
    // from a method that returned null.
    if (prepared.countError != nullptr)
        return nullptr;
    if (!prepared.reflective)
    {
        // One argument at most: a plain array on the stack, nothing to clear.
        void* arguments[1] = {prepared.passed};
        return ScriptRuntime::Invoke(method.method, target, arguments, exception);
    }
    // The invocation's own object stays null; the real target travels as the first argument,
    // followed by the method name and the original, unconverted argument.
    ScriptingInvocation fallback(GetScriptingManager().GetCommonClasses().invokeMember);
    // Failed would otherwise log the exception, while this function only hands it back.
    fallback.logException = false;
    fallback.arguments.AddObject(target);
    fallback.arguments.AddString(ScriptingMethodGetName(method));
    fallback.arguments.AddObject(argument);
    if (fallback.method.IsEmpty())
        return nullptr;
    return fallback.InvokeChecked(exception);
}

ScriptingObjectPtr ScriptingInvokeMethodWithArgument(ScriptingObjectPtr target, ScriptingMethodHandle method,
                                                     ScriptingObjectPtr argument, ScriptingObjectPtr* exception)
{
    return ScriptingInvokeMessageMethod(target, method, argument, ScriptingPrepareMessageArgument(method, argument),
                                        exception);
}
