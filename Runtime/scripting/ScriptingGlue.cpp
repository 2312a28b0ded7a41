/*
 * Searches the runtime's classes for methods and fields, reads and writes the link data inside
 * script objects, and turns script exceptions into log entries. Method lookups that start from
 * names first resolve a class and then go through ScriptingFindMethod, which walks from that class
 * towards its bases. A failed lookup comes back as a null class or an empty handle, and the later
 * steps accept a null class, so callers need only test the final result. The only state kept here
 * is the exception hook, which LogScriptingException calls before it writes the entry.
 */
#include "Runtime/scripting/ScriptingGlue.h"

#include <cstring>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/logging/Assert.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/ScriptingManager.h"

ScriptingMethodHandle MakeScriptingMethodHandle(ScriptMethod* method)
{
    return ScriptingMethodHandle{method, 0};
}

// The restrictions add up. With flags 6 (static only and no parameters) an instance method fails
// the first test, a static method with one parameter fails the third, and a static method without
// parameters passes. Flags 0 or 8 accept every method, while flags 3 accept none, since a method
// is either static or not.
bool ScriptingMethodPassesFilter(int flags, bool isInstance, int parameterCount)
{
    if ((flags & kScriptingMethodStaticOnly) != 0 && isInstance)
        return false;
    if ((flags & kScriptingMethodInstanceOnly) != 0 && !isInstance)
        return false;
    if ((flags & kScriptingMethodNoParameters) != 0 && parameterCount > 0)
        return false;
    return true;
}

bool ScriptingMethodFilterIsSet(int flags)
{
    // Flag 8 is masked out: flags 8 give false, flags 12 give true because of the 4.
    return (flags & (kScriptingMethodInstanceOnly | kScriptingMethodStaticOnly | kScriptingMethodNoParameters)) != 0;
}

static bool MethodIsInstance(const ScriptMethod* method)
{
    return (ScriptRuntime::MethodGetFlags(method) & kScriptMethodStatic) == 0;
}

// A null class never enters the loop and gives the empty handle. The name must not be null, as it
// goes straight to strcmp.
ScriptingMethodHandle ScriptingFindMethod(ScriptingClassPtr klass, const char* name, int parameterCount, int flags)
{
    for (ScriptingClassPtr current = klass; current != nullptr; current = ScriptRuntime::ClassGetParent(current))
    {
        const int count = ScriptRuntime::ClassGetMethodCount(current);
        for (int i = 0; i < count; ++i)
        {
            ScriptMethod* method = ScriptRuntime::ClassGetMethod(current, i);
            // A failed test moves on to the next method instead of ending the search, so an
            // overload with the wrong parameter count does not hide a later one that fits.
            if (std::strcmp(ScriptRuntime::MethodGetName(method), name) != 0)
                continue;
            const int methodParameters = ScriptRuntime::MethodGetParamCount(method);
            if (parameterCount != -1 && parameterCount != methodParameters)
                continue;
            // A generic definition still has open type parameters and cannot be called as it
            // stands, so it never becomes a result.
            if (ScriptRuntime::MethodIsGenericDefinition(method))
                continue;
            if (!ScriptingMethodPassesFilter(flags, MethodIsInstance(method), methodParameters))
                continue;
            return MakeScriptingMethodHandle(method);
        }
        // Tested only after the class's own methods have been tried, so flag 8 still searches the
        // class itself and just stops the step to its parent.
        if ((flags & kScriptingMethodNoBaseClasses) != 0)
            break;
    }
    return {};
}

ScriptingMethodHandle ScriptingFindMethodByName(ScriptingClassPtr klass, const char* name, int parameterCount)
{
    return ScriptingFindMethod(klass, name, parameterCount, 0);
}

ScriptingMethodHandle FindScriptMethodInClassHierarchy(ScriptingClassPtr klass, const char* name, int flags)
{
    if (klass == nullptr)
        return {};
    // With -1 as the count, overloads are not told apart: the first one in the runtime's method
    // order that passes the flags wins.
    return ScriptingFindMethod(klass, name, -1, flags);
}

// The vector is added to, not cleared. Nothing is merged by name, so an override and the base
// method it replaces both appear, the derived one first. Unlike ScriptingFindMethod, generic
// definitions are included.
void GetScriptClassMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodHandle>& methods, int flags)
{
    for (ScriptingClassPtr current = klass; current != nullptr; current = ScriptRuntime::ClassGetParent(current))
    {
        const int count = ScriptRuntime::ClassGetMethodCount(current);
        for (int i = 0; i < count; ++i)
        {
            ScriptMethod* method = ScriptRuntime::ClassGetMethod(current, i);
            if (ScriptingMethodPassesFilter(flags, MethodIsInstance(method),
                                             ScriptRuntime::MethodGetParamCount(method)))
                methods.push_back(MakeScriptingMethodHandle(method));
        }
        if ((flags & kScriptingMethodNoBaseClasses) != 0)
            break;
    }
}

ScriptingClassPtr ScriptingFindClass(const char* /*assemblyName*/, const char* nameSpace, const char* name)
{
    // Asks for an existing manager only, so a class lookup never creates one. Until there is a
    // manager, only core library classes can be found.
    if (ScriptingManager* manager = GetScriptingManagerIfExists())
        return manager->FindClass(nameSpace, name);
    return ScriptRuntime::ClassFromName(ScriptRuntime::GetCoreLibraryImage(), nameSpace, name);
}

ScriptingMethodHandle FindScriptMethod(const char* assemblyName, const char* nameSpace, const char* className,
                                       const char* methodName)
{
    return FindScriptMethodFiltered(assemblyName, nameSpace, className, methodName, 0);
}

ScriptingMethodHandle FindScriptMethodFiltered(const char* assemblyName, const char* nameSpace,
                                               const char* className, const char* methodName, int flags)
{
    // An unknown class arrives as null, which the hierarchy search turns into the empty handle.
    return FindScriptMethodInClassHierarchy(ScriptingFindClass(assemblyName, nameSpace, className), methodName, flags);
}

ScriptingClassPtr ScriptingFindEngineClass(const char* className)
{
    return ScriptRuntime::ClassFromName(ScriptRuntime::OpenAssembly(ScriptRuntime::GetDomain(), kEngineAssemblyName),
                                        "RevazErevav", className);
}

int32_t ScriptingEngineFieldOffset(const char* className, const char* fieldName)
{
    ScriptingClassPtr klass = ScriptingFindEngineClass(className);
    ScriptField* field = klass != nullptr ? ScriptRuntime::ClassGetFieldFromName(klass, fieldName) : nullptr;
    Assert(field != nullptr);
    // The caller must not pass -1 on to ScriptingFieldAt, which adds the offset to the object's
    // address without testing it.
    return field != nullptr ? ScriptRuntime::FieldGetOffset(field) : -1;
}

const char* ScriptingMethodGetName(ScriptingMethodHandle method)
{
    return ScriptRuntime::MethodGetName(method.method);
}

int ScriptingMethodGetParamCount(ScriptingMethodHandle method)
{
    return ScriptRuntime::MethodGetParamCount(method.method);
}

bool ScriptingMethodIsInstance(ScriptingMethodHandle method)
{
    return MethodIsInstance(method.method);
}

ScriptingClassPtr ScriptingMethodGetParamClass(ScriptingMethodHandle method, int index)
{
    // The index is handed on unchecked and must be below the method's parameter count.
    ScriptType* type = ScriptRuntime::MethodGetParamType(method.method, index);
    return type != nullptr ? ScriptRuntime::TypeGetClass(type) : nullptr;
}

ScriptingClassPtr ScriptingMethodGetReturnClass(ScriptingMethodHandle method)
{
    ScriptType* type = ScriptRuntime::MethodGetReturnType(method.method);
    return type != nullptr ? ScriptRuntime::TypeGetClass(type) : nullptr;
}

bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr parent)
{
    return ScriptRuntime::ClassIsSubclassOf(klass, parent, true);
}

int32_t GetScriptingObjectInstanceID(ScriptingObjectPtr object)
{
    // A null object reads as instance id 0, and as a null pointer in the getter below. The two
    // setters make no such allowance and need a real object.
    return object != nullptr ? ScriptRecords::ReferenceDataOf(object)->instanceID : 0;
}

void* GetScriptingObjectCachedPtr(ScriptingObjectPtr object)
{
    return object != nullptr ? ScriptRecords::ReferenceDataOf(object)->cachedPtr : nullptr;
}

void SetScriptingObjectInstanceID(ScriptingObjectPtr object, int32_t instanceID)
{
    ScriptRecords::ReferenceDataOf(object)->instanceID = instanceID;
}

void SetScriptingObjectCachedPtr(ScriptingObjectPtr object, void* cachedPtr)
{
    ScriptRecords::ReferenceDataOf(object)->cachedPtr = cachedPtr;
}

// Holds one hook at a time; setting another replaces it.
static ScriptingExceptionLogHook gExceptionLogHook = nullptr;

void SetScriptingExceptionLogHook(ScriptingExceptionLogHook hook)
{
    gExceptionLogHook = hook;
}

void LogScriptingException(ScriptingObjectPtr exception, int32_t instanceID, const char* extraText)
{
    ScriptingExceptionInfo info;
    if (!ExtractScriptingExceptionInfo(exception, info))
        return;
    // Put in front before the hook runs, so the hook and the log entry see the same text: extra
    // text "Load: " and message "failed" give "Load: failed" in both.
    if (extraText != nullptr && extraText[0] != '\0')
        info.message.insert(0, extraText);
    if (gExceptionLogHook != nullptr)
        gExceptionLogHook(info, instanceID);
    WriteLogMessage(info.message, info.strippedStackTrace.c_str(), info.stackTrace.c_str(), info.errorNumber,
                    info.sourceFile.c_str(), info.sourceLine, kLogModeScriptException, instanceID, 0);
}
