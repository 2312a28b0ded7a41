/*
 * Finds public instance members by name and reads, writes or calls them on an object. Searches go
 * from the given class up through its parents and return the first match, or null. Callers then
 * pass the found record to the read, write or call functions, which do not check it for null.
 * Values travel as object references, with value types boxed, and are unboxed only when stored or
 * passed. Every call ends in CallOrRaise, which raises whatever exception Invoke hands back.
 */
#include "Platform/ScriptRuntime/ScriptMembers.h"

#include <cstring>
#include <vector>

namespace
{
bool IsPublicInstanceMethod(const ScriptMethod* method)
{
    // The low three bits hold one access value, not separate flags, so they are masked and
    // compared as a whole.
    const uint32_t flags = ScriptRuntime::MethodGetFlags(method);
    return (flags & 0x7) == kScriptMethodPublic && (flags & kScriptMethodStatic) == 0;
}

// parameters: the count the method takes, or -1 for any.
const ScriptMethod* FindPublicMethodTaking(ScriptClass* klass, const std::string& name, int parameters)
{
    // A derived class's method is found ahead of its base's. A method of the right name but the
    // wrong parameter count or access does not stop the search, and with -1 the first overload
    // listed wins.
    for (ScriptClass* current = klass; current != nullptr; current = ScriptRuntime::ClassGetParent(current))
    {
        const int count = ScriptRuntime::ClassGetMethodCount(current);
        for (int i = 0; i < count; ++i)
        {
            const ScriptMethod* method = ScriptRuntime::ClassGetMethod(current, i);
            if (IsPublicInstanceMethod(method) &&
                (parameters < 0 || ScriptRuntime::MethodGetParamCount(method) == parameters) &&
                name == ScriptRuntime::MethodGetName(method))
                return method;
        }
    }
    return nullptr;
}
}

namespace ScriptMembers
{
const ScriptMethod* FindPublicMethod(ScriptClass* klass, const std::string& name)
{
    return FindPublicMethodTaking(klass, name, -1);
}

const ScriptMethod* FindPublicGetter(ScriptClass* klass, const std::string& name)
{
    // For the name "speed" this looks for "get_speed" without parameters; a "get_speed" that takes
    // one is passed over.
    return FindPublicMethodTaking(klass, "get_" + name, 0);
}

const ScriptMethod* FindPublicSetter(ScriptClass* klass, const std::string& name)
{
    return FindPublicMethodTaking(klass, "set_" + name, 1);
}

// A private or static field on a derived class does not hide a public one of the same name on a
// base, since the search simply carries on.
const ScriptField* FindPublicField(ScriptClass* klass, const std::string& name)
{
    for (ScriptClass* current = klass; current != nullptr; current = ScriptRuntime::ClassGetParent(current))
    {
        const int count = ScriptRuntime::ClassGetFieldCount(current);
        for (int i = 0; i < count; ++i)
        {
            const ScriptField* field = ScriptRuntime::ClassGetField(current, i);
            const uint32_t flags = ScriptRuntime::FieldGetFlags(field);
            if ((flags & kScriptFieldAccessMask) == kScriptFieldPublic && (flags & kScriptFieldStatic) == 0 &&
                name == ScriptRuntime::FieldGetName(field))
                return field;
        }
    }
    return nullptr;
}

ScriptObject* ReadField(ScriptObject* object, const ScriptField* field)
{
    ScriptClass* klass = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
    // The offset counts from the start of the object, header included, so it is added to the
    // object pointer unchanged.
    auto* address = reinterpret_cast<unsigned char*>(object) + ScriptRuntime::FieldGetOffset(field);
    if (ScriptRuntime::ClassIsValueType(klass))
        return ScriptRuntime::BoxValue(klass, address);
    return *reinterpret_cast<ScriptObject**>(address);
}

// The object must have the field, and a boxed value must be exactly of the field's type: the
// number of bytes copied comes from the field, not from the box.
void WriteField(ScriptObject* object, const ScriptField* field, ScriptObject* value)
{
    ScriptClass* klass = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
    auto* address = reinterpret_cast<unsigned char*>(object) + ScriptRuntime::FieldGetOffset(field);
    if (!ScriptRuntime::ClassIsValueType(klass))
    {
        *reinterpret_cast<ScriptObject**>(address) = value;
        return;
    }
    const std::size_t size = static_cast<std::size_t>(ScriptRuntime::ClassGetValueSize(klass, nullptr));
    if (value == nullptr)
        std::memset(address, 0, size);
    else
        std::memcpy(address, ScriptRuntime::ObjectUnbox(value), size);
}

ScriptObject* CallGetter(const ScriptMethod* getter, ScriptObject* target)
{
    return CallOrRaise(getter, target, nullptr);
}

// Invoke takes a reference parameter as the pointer itself and a value parameter as a pointer to
// its bytes, so the parameter's type decides what goes into the slot.
void CallSetter(const ScriptMethod* setter, ScriptObject* target, ScriptObject* value)
{
    ScriptClass* klass = ScriptRuntime::TypeGetClass(ScriptRuntime::MethodGetParamType(setter, 0));
    void* arg = value;
    // Declared out here because arg may point into it, and it has to live until the call returns.
    std::vector<unsigned char> zero;
    if (ScriptRuntime::ClassIsValueType(klass))
    {
        if (value != nullptr)
        {
            arg = ScriptRuntime::ObjectUnbox(value);
        }
        else
        {
            zero.assign(static_cast<std::size_t>(ScriptRuntime::ClassGetValueSize(klass, nullptr)), 0);
            arg = zero.data();
        }
    }
    void* args[] = {arg};
    CallOrRaise(setter, target, args);
}

// Invoke reports an exception through its last argument; it is raised again here, so a caller gets
// a result only from a call that completed. Slots may be null for a method without parameters.
ScriptObject* CallOrRaise(const ScriptMethod* method, ScriptObject* target, void** slots)
{
    ScriptObject* exception = nullptr;
    ScriptObject* result = ScriptRuntime::Invoke(method, target, slots, &exception);
    if (exception != nullptr)
        ScriptRuntime::Raise(exception);
    return result;
}

ScriptObject* CallWithValues(const ScriptMethod* method, ScriptObject* target, ScriptArrayOf<ScriptObject*>* args)
{
    ArgumentSlots slots;
    std::string mismatch;
    // Fill has to run before Slots(), as it picks between the inline slots and the heap list used
    // above eight parameters. Null args count as zero values, which suits a method without
    // parameters; one value for two parameters fails with "Parameter count mismatch."
    if (!slots.Fill(method, args, mismatch))
        ScriptRuntime::RaiseNew("System", "ArgumentException", mismatch.c_str());
    return CallOrRaise(method, target, slots.Slots());
}
}
