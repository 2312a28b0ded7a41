// Calling script methods from engine code: a short typed argument list kept on the
// caller's stack, the no-argument invocation used every frame and the general one, both of
// which capture a thrown script exception and log it against an object. Uses ScriptingGlue.
#pragma once

#include <cstdint>

#include "Runtime/scripting/ScriptingGlue.h"

enum ScriptingArgumentKind : int32_t
{
    kScriptingArgumentBoolean = 0,
    kScriptingArgumentInt = 1,
    kScriptingArgumentFloat = 2,
    kScriptingArgumentString = 3,
    kScriptingArgumentObject = 4,
    kScriptingArgumentStruct = 5,
    kScriptingArgumentArray = 6,
};

// At most kMaxArguments arguments (a further one is dropped with an error); booleans, ints and floats live in the value slots, so
// building a list allocates only for strings.
struct ScriptingArgumentList
{
    static constexpr int kMaxArguments = 10;

    int32_t values[kMaxArguments];
    void* arguments[kMaxArguments];
    int32_t kinds[kMaxArguments];
    int32_t count;

    ScriptingArgumentList() { Clear(); }
    void Clear();

    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    void AddString(const char* text);
    void AddObject(ScriptingObjectPtr object);
    void AddStruct(void* data);
    void AddArray(ScriptArray* array);

    int GetCount() const { return count; }
    // Drops surplus arguments from the end.
    void AdjustToMethod(ScriptingMethodHandle method);
    bool CheckCount(ScriptingMethodHandle method) const;

private:
    // False, with an error, when the list is full.
    bool HasRoom() const;
    void Add(void* argument, int32_t kind);
};

ScriptingObjectPtr ScriptingInvokeMethod(ScriptingMethodHandle method, ScriptingObjectPtr target,
                                         ScriptingArgumentList& arguments, ScriptingObjectPtr* exception);
// Inline: the per-frame calls come this way, and their cost is the runtime's invoke.
inline ScriptingObjectPtr ScriptingInvokeMethodNoArgs(ScriptingMethodHandle method, ScriptingObjectPtr target,
                                                      ScriptingObjectPtr* exception)
{
    void* noArguments[1] = {nullptr};
    return ScriptRuntime::InvokeInline(method.method, target, noArguments, exception);
}

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethodHandle methodHandle) : method(methodHandle) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // The result, or null with the exception in `exception` (and kept here, logged when
    // logException is set).
    virtual ScriptingObjectPtr InvokeChecked(ScriptingObjectPtr* thrown)
    {
        *thrown = nullptr;
        ScriptingObjectPtr result = ScriptingInvokeMethodNoArgs(method, object, thrown);
        return *thrown == nullptr ? result : Failed(*thrown);
    }
    virtual bool Check() const { return true; }
    ScriptingObjectPtr Invoke()
    {
        ScriptingObjectPtr thrown = nullptr;
        return InvokeChecked(&thrown);
    }

    ScriptingMethodHandle method;
    ScriptingObjectPtr object = nullptr;
    int32_t objectInstanceIDContextForException = 0;
    ScriptingClassPtr classContextForProfiler = nullptr;
    bool logException = true;
    ScriptingObjectPtr exception = nullptr;

protected:
    // Keeps the exception and logs it when asked; the result is null.
    ScriptingObjectPtr Failed(ScriptingObjectPtr thrown);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethodHandle methodHandle) : ScriptingInvocationNoArgs(methodHandle) {}
    // The first method of that name in the class or its bases; the handle may be empty.
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);
    ScriptingInvocation(const char* assemblyName, const char* nameSpace, const char* className,
                        const char* methodName);

    ScriptingObjectPtr InvokeChecked(ScriptingObjectPtr* exception) override;
    // The method exists and takes exactly the arguments given.
    bool Check() const override;
    ScriptingObjectPtr Invoke();
    bool InvokeBoolean(ScriptingObjectPtr* exception);
    bool InvokeBoolean();
    void AdjustArgumentsToMethod() { arguments.AdjustToMethod(method); }
    // Null without calling when Check fails.
    ScriptingObjectPtr InvokeIfValid();

    ScriptingArgumentList arguments;
};

// A message argument made ready for one method. The same method and argument always give the
// same preparation, so a message reaching several scripts of one class prepares once.
struct ScriptingMessageArgument
{
    // The second line of the error logged when the method cannot take the argument (a null
    // argument, or one for two or more parameters), taking the method's name and parameter
    // count; the method is then not called.
    const char* countError = nullptr;
    // The one parameter as the runtime passes it: the object, or its (converted) value.
    void* passed = nullptr;
    // No parameter fits directly: the script side's reflective call takes the argument.
    bool reflective = false;
};
ScriptingMessageArgument ScriptingPrepareMessageArgument(ScriptingMethodHandle method, ScriptingObjectPtr argument);
// Calls `method` on `target` as prepared; exceptions are captured, not logged. A method that
// cannot take the argument is not called and the result is null.
ScriptingObjectPtr ScriptingInvokeMessageMethod(ScriptingObjectPtr target, ScriptingMethodHandle method,
                                                ScriptingObjectPtr argument, const ScriptingMessageArgument& prepared,
                                                ScriptingObjectPtr* exception);
// Both steps: at most one argument, converting numbers where the parameter asks for it.
ScriptingObjectPtr ScriptingInvokeMethodWithArgument(ScriptingObjectPtr target, ScriptingMethodHandle method,
                                                     ScriptingObjectPtr argument, ScriptingObjectPtr* exception);
