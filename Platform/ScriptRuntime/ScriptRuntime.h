// The scripting runtime's operations: start-up, internal calls, images, classes, methods,
// fields, types, objects, invocation, arrays, strings, exceptions, collector handles,
// threads and the reachability walk. Built over ScriptMetadata and the Boehm collector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptFrames.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

struct ScriptDomain;
struct ScriptThread;
struct ScriptLivenessState;
using ScriptAssembly = ScriptImage;
using ScriptGCHandle = uint32_t;
using ScriptLivenessCallback = void (*)(ScriptObject** objects, int count, void* userData);

// What script code throws: a C++ exception carrying a script exception object, kept alive
// by a pinned handle while it unwinds (the C++ exception lives outside the collected heap).
class ScriptThrownException
{
public:
    explicit ScriptThrownException(ScriptObject* exception);
    ScriptThrownException(const ScriptThrownException& other);
    ScriptThrownException& operator=(const ScriptThrownException&) = delete;
    ~ScriptThrownException();
    ScriptObject* GetException() const;

private:
    uint32_t m_Handle;
};

namespace ScriptRuntime
{
// Start-up. Start is called once on the main thread; internal calls may be added before.
ScriptDomain* Start(const char* rootDomainName);
bool IsStarted();
void SetCommandLine(int argumentCount, const char* const* arguments);
int GetArgumentCount();
const char* GetArgument(int index);
void SetDataDirectory(const char* path);
const char* GetDataDirectory();
void SetOption(int option, int value);
int GetOption(int option);

// Internal calls: add inserts or replaces; resolve tries the exact name, then the name cut at "(".
// A binding made from a declaration (ScriptInternalCall.h) records the declaration's identity.
void AddInternalCall(const char* name, const void* function, const void* declaration = nullptr);
const void* ResolveInternalCall(const char* name);
// The declaration identity recorded with the binding that `ResolveInternalCall` finds, or null.
const void* ResolveInternalCallDeclaration(const char* name);
const void* FindInternalCallExact(const char* name);
int GetInternalCallCount();

// Domain and assemblies.
ScriptDomain* GetDomain();
const char* GetDomainName(const ScriptDomain* domain);
ScriptAssembly* OpenAssembly(ScriptDomain* domain, const char* name);
ScriptImage* GetAssemblyImage(ScriptAssembly* assembly);
ScriptImage* GetCoreLibraryImage();
const char* GetImageName(const ScriptImage* image);

// Classes.
ScriptClass* ClassFromName(const ScriptImage* image, const char* nameSpace, const char* name);
const char* ClassGetName(const ScriptClass* klass);
const char* ClassGetNamespace(const ScriptClass* klass);
// "Namespace.Name", or the bare name outside any namespace.
std::string ClassGetFullName(const ScriptClass* klass);
const char* ClassGetImageName(const ScriptClass* klass);
ScriptImage* ClassGetImage(const ScriptClass* klass);
ScriptClass* ClassGetParent(const ScriptClass* klass);
ScriptType* ClassGetType(ScriptClass* klass);
ScriptClass* ClassGetElementClass(const ScriptClass* klass);
ScriptType* ClassGetEnumBaseType(const ScriptClass* klass);
uint32_t ClassGetFlags(const ScriptClass* klass);
int32_t ClassGetInstanceSize(const ScriptClass* klass);
int32_t ClassGetArrayElementSize(const ScriptClass* klass);
// Size of a value of the class as stored in a field or array element.
int32_t ClassGetValueSize(const ScriptClass* klass, int32_t* alignment);
bool ClassIsValueType(const ScriptClass* klass);
bool ClassIsEnum(const ScriptClass* klass);
bool ClassIsInterface(const ScriptClass* klass);
bool ClassIsGenericParameter(const ScriptClass* klass);
bool ClassIsAbstract(const ScriptClass* klass);
bool ClassIsGenericDefinition(const ScriptClass* klass);
// True when equal, derived, or (with checkInterfaces) implementing parent.
bool ClassIsSubclassOf(const ScriptClass* klass, const ScriptClass* parent, bool checkInterfaces);
bool ClassHasAttribute(const ScriptClass* klass, const ScriptClass* attributeClass);
// Declared members only, each once, in declaration order.
int ClassGetMethodCount(const ScriptClass* klass);
ScriptMethod* ClassGetMethod(const ScriptClass* klass, int index);
int ClassGetFieldCount(const ScriptClass* klass);
ScriptField* ClassGetField(const ScriptClass* klass, int index);
ScriptField* ClassGetFieldFromName(const ScriptClass* klass, const char* name);
ScriptClass* ArrayClassOf(ScriptClass* elementClass, int rank);
// An enum's members by name (its public static literal fields, SCRIPT_ENUM_MEMBERS) in
// declaration order, each value widened from the underlying type; empty for a class that is no
// enum or declares none.
struct ScriptEnumMember
{
    const char* name;
    int64_t value;
};
std::vector<ScriptEnumMember> ClassGetEnumMembers(const ScriptClass* klass);

// Methods.
const char* MethodGetName(const ScriptMethod* method);
int MethodGetParamCount(const ScriptMethod* method);
ScriptType* MethodGetParamType(const ScriptMethod* method, int index);
ScriptType* MethodGetReturnType(const ScriptMethod* method);
ScriptClass* MethodGetClass(const ScriptMethod* method);
uint32_t MethodGetFlags(const ScriptMethod* method);
bool MethodIsGenericDefinition(const ScriptMethod* method);
bool MethodHasAttribute(const ScriptMethod* method, const ScriptClass* attributeClass);
// The override of method in the object's class (the method itself when none).
ScriptMethod* ObjectGetVirtualMethod(const ScriptObject* object, ScriptMethod* method);

// Fields.
const char* FieldGetName(const ScriptField* field);
uint32_t FieldGetFlags(const ScriptField* field);
ScriptClass* FieldGetParent(const ScriptField* field);
int32_t FieldGetOffset(const ScriptField* field);
ScriptType* FieldGetType(const ScriptField* field);
void* FieldGetStaticAddress(const ScriptField* field);
bool FieldHasAttribute(const ScriptField* field, const ScriptClass* attributeClass);

// Types.
ScriptTypeKind TypeGetKind(const ScriptType* type);
bool TypeIsByReference(const ScriptType* type);
ScriptClass* TypeGetClass(const ScriptType* type);
// "System.Int32", "RevazErevav.Vector3[]", "System.Collections.Generic.List`1<System.Int32>", "&" by reference.
std::string TypeGetName(const ScriptType* type);
ScriptObject* TypeGetSystemType(const ScriptType* type);
ScriptClass* SystemTypeGetClass(const ScriptObject* systemType);

// Objects. New gives zero fields without running the script constructor; never null for
// a class that can have instances.
ScriptObject* ObjectNew(ScriptClass* klass);
ScriptClass* ObjectGetClass(const ScriptObject* object);
// Runs the parameterless constructor; a thrown exception comes back in exception.
void ObjectRunConstructor(ScriptObject* object, ScriptObject** exception);
ScriptObject* BoxValue(ScriptClass* klass, const void* value);
void* ObjectUnbox(ScriptObject* object);

// Invocation: args as ScriptInvoker describes; the result (boxed for values) or null, and
// the exception thrown, if any, in exception (null otherwise). An instance method of a value
// type runs on the value inside the boxed target.
ScriptObject* Invoke(const ScriptMethod* method, ScriptObject* target, void** args, ScriptObject** exception);
// Invoke with its common case inline, for the engine's calls made every frame: a method with
// an implementation on a target it can run on is called right here (its frame recorded, its
// exception caught as Invoke catches it); anything else goes to Invoke.
inline ScriptObject* InvokeInline(const ScriptMethod* method, ScriptObject* target, void** args,
                                  ScriptObject** exception);
// Invoke with the result written to `result` instead of boxed: the value's own bytes for a
// value type (the return type's value size), the reference otherwise; nothing for void, and
// nothing when the call throws. A method without a result invoker goes through Invoke and its
// boxed result is copied out.
inline void InvokeInto(const ScriptMethod* method, ScriptObject* target, void** args, void* result,
                       ScriptObject** exception);
// InvokeInto for callers that let the call's exception go on up, as a direct call from script
// code would: the method's frame is recorded, a script exception propagates as thrown, a native
// one is raised as a System.Exception with its message (the frame popped first, as Invoke's
// report does). No exception slot is cleared or read, so a call that returns costs the frame and
// the call. Everything InvokeInto routes through Invoke (no result invoker, a missing target)
// does so here too, its exception raised.
[[gnu::always_inline]] inline void InvokeIntoOrRaise(const ScriptMethod* method, ScriptObject* target, void** args,
                                                     void* result);
// InvokeIntoOrRaise past its checks, for a caller that made them once when it kept the method:
// the method has a result invoker and `target` is one it can run on (not null for an instance
// method).
[[gnu::always_inline]] inline void CallResultInvokerOrRaise(const ScriptMethod* method, ScriptObject* target,
                                                            void** args, void* result);
// The target under which Invoke runs a value-type method on the value at `value` where it
// lies (embedded in an object or another value), without boxing a copy. Only for the
// method's implementation itself: nothing can be looked up on such a target.
ScriptObject* ValueInvocationTarget(void* value);

// Arrays (rank 1).
ScriptArray* ArrayNew(ScriptClass* elementClass, int32_t length);
// An array whose elements the caller writes in full before anything else sees it: elements
// without references are left as the heap gives them (no clearing pass over a large copy's
// destination); elements with references are cleared as by ArrayNew.
ScriptArray* ArrayNewForWriting(ScriptClass* elementClass, int32_t length);
int32_t ArrayLength(const ScriptArray* array);
void* ArrayElementAddress(ScriptArray* array, int32_t index);

// Strings.
ScriptString* StringNewUTF8(const char* text);
ScriptString* StringNewUTF8WithLength(const char* text, std::size_t length);
ScriptString* StringNewUTF16(const char16_t* chars, int32_t length);
int32_t StringLength(const ScriptString* string);
const char16_t* StringChars(const ScriptString* string);
bool StringIsNullOrEmpty(const ScriptString* string);
// Code unit by code unit, as the runtime's String.Equals; null equals only null.
bool StringEqualsOrdinal(const ScriptString* a, const ScriptString* b);
std::string StringToUTF8(const ScriptString* string);
// The key under which an ordinal, case-insensitive dictionary files a string: every code unit
// upper-cased as the invariant culture does for Latin letters (a-z, the Latin-1 letters), the
// rest unchanged; null for null.
ScriptString* StringToOrdinalIgnoreCaseKey(const ScriptString* string);

// Exceptions.
ScriptObject* ExceptionFromName(const ScriptImage* image, const char* nameSpace, const char* name,
                                const char* message);
[[noreturn]] void Raise(ScriptObject* exception);
// Raises a new core library exception (namespace "System" unless given) with a message.
[[noreturn]] void RaiseNew(const char* nameSpace, const char* name, const char* message);
// The script side's one null-reference raise: System.NullReferenceException, with the runtime's
// text ("Object reference not set to an instance of an object") unless another is given.
[[noreturn]] void RaiseNullReference();
[[noreturn]] void RaiseNullReference(const char* message);
// A pointer read as script code reads it: null raises the null-reference error. The engine's
// bindings have their own (Runtime/scripting/ScriptingExceptions.h), with the engine's texts.
template <class T>
T* Required(T* value)
{
    if (value == nullptr)
        RaiseNullReference();
    return value;
}
ScriptString* ExceptionGetMessage(const ScriptObject* exception);
// The text of the calling thread's invoked-method stack, innermost first, one
// "Ns.Type:Method(Int32, String)" line per frame (ScriptStackTrace.h has the frames).
std::string GetStackTrace();

// Collector handles. A pinned handle keeps its target alive; a normal one reads null once
// the target has been collected.
ScriptGCHandle GCHandleNew(ScriptObject* object, bool pinned);
ScriptObject* GCHandleGetTarget(ScriptGCHandle handle);
void GCHandleFree(ScriptGCHandle handle);
void CollectGarbage();
std::size_t GetHeapSize();
// Starts the collector on the calling thread, which must outlive every other thread that attaches
// (the process's main thread): the collector takes the thread that starts it for the process's
// own. Start does this; a program that attaches other threads before it starts the runtime calls
// this first.
void StartCollector();

// Finalizers are opt-in, per object (a destructor never runs by itself). A finalizer runs
// once its object is unreachable, on the thread that calls RunPendingFinalizers, never in
// the middle of an allocation; it gets the object, which stays valid during the call.
// Registering again replaces the finalizer; null removes it.
using ScriptFinalizer = void (*)(ScriptObject* object);
void RegisterFinalizer(ScriptObject* object, ScriptFinalizer finalizer);
// Memory outside the collected heap that a collected object owns and frees from its
// finalizer: the leak checker of sanitizer builds cannot see the collected heap, so it is told
// that the block (and what it reaches) is owned. Does nothing in other builds.
void MarkOwnedByCollectedObject(const void* block);
// Runs the finalizers of the objects found unreachable so far; the number run.
int RunPendingFinalizers();

// Threads: every thread that holds script pointers is attached.
ScriptThread* ThreadAttach();
ScriptThread* ThreadCurrent();
void ThreadDetach(ScriptThread* thread);

// Reachability walk: reports each object of the filter class (or any class for null)
// reachable from the roots given, once, in batches of at most maxObjects.
ScriptLivenessState* LivenessBegin(ScriptClass* filterClass, int maxObjects, ScriptLivenessCallback callback,
                                   void* userData);
void LivenessFromRoot(ScriptObject* root, ScriptLivenessState* state);
void LivenessFromStatics(ScriptLivenessState* state);
void LivenessEnd(ScriptLivenessState* state);

// Errors of the runtime itself go here (stderr until the engine connects its log).
using LogHook = void (*)(const char* message);
void SetLogHook(LogHook hook);
void LogRuntimeError(const char* format, ...) __attribute__((format(printf, 1, 2)));
}

namespace ScriptRuntimeDetail
{
// Where Invoke's caught exceptions go: into `exception`, or logged when it is null. A native
// exception becomes a System.Exception with its message.
[[gnu::cold]] void ReportInvokeException(const ScriptMethod* method, ScriptObject* thrown, ScriptObject** exception);
[[gnu::cold]] void ReportInvokeNativeException(const ScriptMethod* method, const std::exception& error,
                                               ScriptObject** exception);
// InvokeInto for what its inline path does not take: Invoke, then the boxed result copied.
void InvokeIntoThroughBox(const ScriptMethod* method, ScriptObject* target, void** args, void* result,
                          ScriptObject** exception);
// InvokeIntoOrRaise's two rare ends: the call through Invoke with its exception raised, and a
// native exception raised as the script exception Invoke would report.
[[gnu::noinline]] void InvokeIntoThroughBoxOrRaise(const ScriptMethod* method, ScriptObject* target, void** args,
                                                   void* result);
[[noreturn, gnu::cold]] void RaiseInvokeNativeException(const std::exception& error);
}

inline ScriptObject* ScriptRuntime::InvokeInline(const ScriptMethod* method, ScriptObject* target, void** args,
                                                 ScriptObject** exception)
{
    if (__builtin_expect(method == nullptr || method->invoker == nullptr ||
                             (target == nullptr && (method->flags & kScriptMethodStatic) == 0),
                         0))
        return Invoke(method, target, args, exception);
    if (exception != nullptr)
        *exception = nullptr;
    ScriptRuntimeInternal::FrameScope frame(method);
    try
    {
        return method->invoker(method, target, args);
    }
    catch (const ScriptThrownException& error)
    {
        ScriptRuntimeDetail::ReportInvokeException(method, error.GetException(), exception);
    }
    catch (const std::exception& error)
    {
        ScriptRuntimeDetail::ReportInvokeNativeException(method, error, exception);
    }
    return nullptr;
}

inline void ScriptRuntime::InvokeInto(const ScriptMethod* method, ScriptObject* target, void** args, void* result,
                                      ScriptObject** exception)
{
    if (__builtin_expect(method == nullptr || method->resultInvoker == nullptr ||
                             (target == nullptr && (method->flags & kScriptMethodStatic) == 0),
                         0))
    {
        ScriptRuntimeDetail::InvokeIntoThroughBox(method, target, args, result, exception);
        return;
    }
    if (exception != nullptr)
        *exception = nullptr;
    ScriptRuntimeInternal::FrameScope frame(method);
    try
    {
        method->resultInvoker(method, target, args, result);
    }
    catch (const ScriptThrownException& error)
    {
        ScriptRuntimeDetail::ReportInvokeException(method, error.GetException(), exception);
    }
    catch (const std::exception& error)
    {
        ScriptRuntimeDetail::ReportInvokeNativeException(method, error, exception);
    }
}

inline void ScriptRuntime::InvokeIntoOrRaise(const ScriptMethod* method, ScriptObject* target, void** args,
                                             void* result)
{
    if (__builtin_expect(method == nullptr || method->resultInvoker == nullptr ||
                             (target == nullptr && (method->flags & kScriptMethodStatic) == 0),
                         0))
    {
        ScriptRuntimeDetail::InvokeIntoThroughBoxOrRaise(method, target, args, result);
        return;
    }
    CallResultInvokerOrRaise(method, target, args, result);
}

inline void ScriptRuntime::CallResultInvokerOrRaise(const ScriptMethod* method, ScriptObject* target, void** args,
                                                    void* result)
{
    try
    {
        ScriptRuntimeInternal::FrameScope frame(method);
        method->resultInvoker(method, target, args, result);
    }
    catch (const std::exception& error)
    {
        // Script exceptions are no std::exception: they pass through untouched.
        ScriptRuntimeDetail::RaiseInvokeNativeException(error);
    }
}
