// The engine's view of the scripting runtime: method handles, class and method searches
// (core library first, then the scripting manager's assemblies), the link fields between
// script and engine objects, and logging of script exceptions. Uses Platform/ScriptRuntime.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

using ScriptingClassPtr = ScriptClass*;
using ScriptingObjectPtr = ScriptObject*;

// A runtime method plus a flag byte (always 0 so far). The empty handle has no method.
struct ScriptingMethodHandle
{
    ScriptMethod* method = nullptr;
    uint8_t flags = 0;

    bool IsEmpty() const { return method == nullptr; }
    bool operator==(const ScriptingMethodHandle& other) const { return method == other.method; }
};

ScriptingMethodHandle MakeScriptingMethodHandle(ScriptMethod* method);

// Method search flags.
enum ScriptingMethodSearchFlags : int
{
    kScriptingMethodInstanceOnly = 1,
    kScriptingMethodStaticOnly = 2,
    kScriptingMethodNoParameters = 4,
    kScriptingMethodNoBaseClasses = 8,
};

inline constexpr const char* kScriptingCoreLibraryName = "mscorlib.dll";
inline constexpr const char* kScriptingEngineAssemblyName = "RevazErevav.dll";
inline constexpr const char* kScriptingEngineNamespace = "RevazErevav";
inline constexpr const char* kScriptingAudioNamespace = "RevazErevav.Audio";

// Accepts a method unless flag 2 and an instance method, flag 1 and a static method, or
// flag 4 and one or more parameters.
bool ScriptingMethodPassesFilter(int flags, bool isInstance, int parameterCount);
// Any of flags 1, 2 and 4 (flag 8 only says where to search).
bool ScriptingMethodFilterIsSet(int flags);
// The first method of the class (then its bases unless flag 8) named `name` with that
// parameter count (-1: any) passing the flags; the empty handle when none.
ScriptingMethodHandle ScriptingFindMethod(ScriptingClassPtr klass, const char* name, int parameterCount, int flags);
ScriptingMethodHandle ScriptingFindMethodByName(ScriptingClassPtr klass, const char* name, int parameterCount);
// Any parameter count, the class and (unless flag 8) its bases nearest first; empty for null.
ScriptingMethodHandle FindScriptMethodInClassHierarchy(ScriptingClassPtr klass, const char* name, int flags);
// Appends the class's own methods that pass the flags, then its bases' unless flag 8.
void GetScriptClassMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodHandle>& methods, int flags);

// Core library first, then the scripting manager's images in order; the assembly name is
// informational only.
ScriptingClassPtr ScriptingFindClass(const char* assemblyName, const char* nameSpace, const char* name);
// The class found as ScriptingFindClass does, searched by name with any parameter count: with no
// filter, or with the filter flags; the empty handle for an unknown class.
ScriptingMethodHandle FindScriptMethod(const char* assemblyName, const char* nameSpace, const char* className,
                                       const char* methodName);
ScriptingMethodHandle FindScriptMethodFiltered(const char* assemblyName, const char* nameSpace,
                                               const char* className, const char* methodName, int flags);
// A class of the engine assembly (namespace RevazErevav) by name, whether or not the
// scripting manager has opened its assemblies; null when no such class is linked in.
ScriptingClassPtr ScriptingFindEngineClass(const char* className);
// The offset of a field of an engine-assembly class, found by name: the engine reaches
// script-side fields it must read (m_Ptr, m_Seconds) this way. -1 when there is none.
int32_t ScriptingEngineFieldOffset(const char* className, const char* fieldName);
// The field at an offset from ScriptingEngineFieldOffset.
template <class T>
T& ScriptingFieldAt(ScriptingObjectPtr object, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}

// Queries on methods and classes the bridge reads everywhere.
const char* ScriptingMethodGetName(ScriptingMethodHandle method);
int ScriptingMethodGetParamCount(ScriptingMethodHandle method);
bool ScriptingMethodIsInstance(ScriptingMethodHandle method);
// The class of parameter `index` (primitive kinds give the core library's classes).
ScriptingClassPtr ScriptingMethodGetParamClass(ScriptingMethodHandle method, int index);
ScriptingClassPtr ScriptingMethodGetReturnClass(ScriptingMethodHandle method);
bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr parent);

// The link stored in every script object of a RevazErevav.Object class.
int32_t GetScriptingObjectInstanceID(ScriptingObjectPtr object);
void* GetScriptingObjectCachedPtr(ScriptingObjectPtr object);
void SetScriptingObjectInstanceID(ScriptingObjectPtr object, int32_t instanceID);
void SetScriptingObjectCachedPtr(ScriptingObjectPtr object, void* cachedPtr);

// What a script exception tells.
struct ScriptingExceptionInfo
{
    std::string message;
    std::string strippedStackTrace;
    std::string stackTrace;
    int32_t errorNumber = 0;
    std::string sourceFile;
    int32_t sourceLine = 0;
};

// Observes every logged script exception with the object it belongs to (the console
// entry itself carries no instance id); null removes it.
using ScriptingExceptionLogHook = void (*)(const ScriptingExceptionInfo& info, int32_t instanceID);
void SetScriptingExceptionLogHook(ScriptingExceptionLogHook hook);

// Fills the record through the script side's StackTraceUtility (message, full and cleaned
// trace, fixed error number, file and line); false for null, or when extracting the text
// threw in turn (that is logged and the record left as it was). Defined with the stack-trace
// operations (ScriptingStackTrace.cpp).
bool ExtractScriptingExceptionInfo(ScriptingObjectPtr exception, ScriptingExceptionInfo& info);
// Logs the exception once as an exception entry tied to the instance id, its text preceded by
// the extra text when there is one.
void LogScriptingException(ScriptingObjectPtr exception, int32_t instanceID, const char* extraText);
