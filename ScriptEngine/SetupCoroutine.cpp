// Calls a script method found by name with one argument converted as script reflection does.
#include "ScriptEngine/SetupCoroutine.h"

#include <string>

namespace RevazErevav
{
SCRIPT_MEMBERS(SetupCoroutine)
{
    SCRIPT_METHOD(InvokeMember);
    SCRIPT_METHOD(InvokeStatic);
}

namespace
{
// Relies on the integer kinds lying in one unbroken run from Int8 to UInt64.
bool IsIntegerKind(ScriptTypeKind kind)
{
    return kind >= kScriptTypeInt8 && kind <= kScriptTypeUInt64;
}

bool IsUnsignedKind(ScriptTypeKind kind)
{
    return kind == kScriptTypeUInt8 || kind == kScriptTypeUInt16 || kind == kScriptTypeUInt32 ||
           kind == kScriptTypeUInt64;
}

// Relies on the kinds coming in signed and unsigned pairs of growing size: offsets 0 and 1 give 1
// byte, 2 and 3 give 2, 4 and 5 give 4, 6 and 7 give 8. It means nothing for other kinds, so
// callers check IsIntegerKind first.
int IntegerSize(ScriptTypeKind kind)
{
    return 1 << ((kind - kScriptTypeInt8) / 2);
}

// Script reflection converts numbers only where no value can be lost: any integer to a
// floating-point type, float to double, and an integer to a wider integer that holds its
// whole range.
bool IsWideningConversion(ScriptTypeKind from, ScriptTypeKind to)
{
    if (from == to)
        return true;
    if (to == kScriptTypeDouble)
        return IsIntegerKind(from) || from == kScriptTypeSingle;
    if (to == kScriptTypeSingle)
        return IsIntegerKind(from);
    // Equal sizes are refused too, so Int32 to UInt32 does not convert in either direction.
    if (!IsIntegerKind(from) || !IsIntegerKind(to) || IntegerSize(to) <= IntegerSize(from))
        return false;
    // An unsigned value fits any wider integer, a signed one only a wider signed integer: UInt16
    // to Int32 passes, Int16 to UInt32 does not.
    return IsUnsignedKind(from) || !IsUnsignedKind(to);
}

// Reads the source into a long double and writes it out as the target kind, which needs one switch
// for each side instead of a case for each pair. It checks nothing itself: InvokeByName asks
// IsWideningConversion first. The target switch has no 8-bit cases, because widening cannot end in
// the smallest size.
void ConvertNumber(const void* source, ScriptTypeKind from, void* target, ScriptTypeKind to)
{
    long double value = 0;
    switch (from)
    {
    case kScriptTypeInt8: value = *static_cast<const int8_t*>(source); break;
    case kScriptTypeUInt8: value = *static_cast<const uint8_t*>(source); break;
    case kScriptTypeInt16: value = *static_cast<const int16_t*>(source); break;
    case kScriptTypeUInt16: value = *static_cast<const uint16_t*>(source); break;
    case kScriptTypeInt32: value = *static_cast<const int32_t*>(source); break;
    case kScriptTypeUInt32: value = *static_cast<const uint32_t*>(source); break;
    case kScriptTypeInt64: value = static_cast<long double>(*static_cast<const int64_t*>(source)); break;
    case kScriptTypeUInt64: value = static_cast<long double>(*static_cast<const uint64_t*>(source)); break;
    case kScriptTypeSingle: value = *static_cast<const float*>(source); break;
    default: value = *static_cast<const double*>(source); break;
    }
    switch (to)
    {
    case kScriptTypeInt16: *static_cast<int16_t*>(target) = static_cast<int16_t>(value); break;
    case kScriptTypeUInt16: *static_cast<uint16_t*>(target) = static_cast<uint16_t>(value); break;
    case kScriptTypeInt32: *static_cast<int32_t*>(target) = static_cast<int32_t>(value); break;
    case kScriptTypeUInt32: *static_cast<uint32_t*>(target) = static_cast<uint32_t>(value); break;
    case kScriptTypeInt64: *static_cast<int64_t*>(target) = static_cast<int64_t>(value); break;
    case kScriptTypeUInt64: *static_cast<uint64_t*>(target) = static_cast<uint64_t>(value); break;
    case kScriptTypeSingle: *static_cast<float*>(target) = static_cast<float>(value); break;
    default: *static_cast<double*>(target) = static_cast<double>(value); break;
    }
}

[[noreturn]] void RaiseCannotConvert(const ScriptClass* from, const ScriptClass* to)
{
    const std::string message = "Object of type '" + ScriptRuntime::ClassGetFullName(from) + "' cannot be converted to type '" +
                                ScriptRuntime::ClassGetFullName(to) + "'.";
    ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
}

// Finds `name` on the class or its bases with as many parameters as arguments given,
// converts the argument to the parameter's type, calls it and hands back its result; a
// script exception thrown by the method goes on to the caller.
ScriptObject* InvokeByName(ScriptClass* klass, ScriptObject* target, ScriptString* name, ScriptObject* variable)
{
    if (name == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "name");
    const std::string methodName = ScriptRuntime::StringToUTF8(name);
    // A null variable means "no argument", so it selects a method without parameters; a null
    // cannot be passed to a method that takes one.
    const int argumentCount = variable != nullptr ? 1 : 0;
    // Without a target only static methods match, and with one only instance methods do.
    const bool wantStatic = target == nullptr;
    ScriptMethod* method = nullptr;
    // The search runs from the class up to its bases and stops at the first match, so a derived
    // method hides a base one. Parameter types play no part: of two overloads with one parameter
    // in the same class, the one listed first is taken, and the call fails if the argument does
    // not convert to its type.
    for (ScriptClass* current = klass; current != nullptr && method == nullptr;
         current = ScriptRuntime::ClassGetParent(current))
    {
        const int count = ScriptRuntime::ClassGetMethodCount(current);
        for (int i = 0; i < count && method == nullptr; ++i)
        {
            ScriptMethod* candidate = ScriptRuntime::ClassGetMethod(current, i);
            const bool isStatic = (ScriptRuntime::MethodGetFlags(candidate) & kScriptMethodStatic) != 0;
            if (isStatic == wantStatic && methodName == ScriptRuntime::MethodGetName(candidate) &&
                ScriptRuntime::MethodGetParamCount(candidate) == argumentCount &&
                !ScriptRuntime::MethodIsGenericDefinition(candidate))
                method = candidate;
        }
    }
    if (method == nullptr)
    {
        const std::string message = "Method '" + (klass != nullptr ? ScriptRuntime::ClassGetFullName(klass) : std::string("null")) +
                                    "." + methodName + "' not found.";
        ScriptRuntime::RaiseNew("System", "MissingMethodException", message.c_str());
    }

    // Room for the widest number, eight bytes, aligned for it. It must live until Invoke, since
    // arguments[0] may point into it.
    alignas(8) unsigned char converted[8] = {};
    void* arguments[1] = {nullptr};
    if (variable != nullptr)
    {
        ScriptType* parameterType = ScriptRuntime::MethodGetParamType(method, 0);
        ScriptClass* parameterClass = ScriptRuntime::TypeGetClass(parameterType);
        const ScriptTypeKind parameterKind = ScriptRuntime::TypeGetKind(parameterType);
        ScriptClass* argumentClass = ScriptRuntime::ObjectGetClass(variable);
        const ScriptTypeKind argumentKind = ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(argumentClass));
        // Value-type parameters are passed as a pointer to the raw value, reference types as the
        // object itself.
        if (ScriptRuntime::ClassIsValueType(parameterClass))
        {
            // The range runs on past the integers to the floating-point kinds, so a float argument
            // can reach a double parameter.
            const bool numeric = parameterKind >= kScriptTypeInt8 && parameterKind <= kScriptTypeDouble &&
                                 argumentKind >= kScriptTypeInt8 && argumentKind <= kScriptTypeDouble;
            // The same class needs no conversion, so the argument points straight at the boxed
            // value. This also covers structs, which are not numeric.
            if (argumentClass == parameterClass)
                arguments[0] = ScriptRuntime::ObjectUnbox(variable);
            else if (numeric && IsWideningConversion(argumentKind, parameterKind))
            {
                ConvertNumber(ScriptRuntime::ObjectUnbox(variable), argumentKind, converted, parameterKind);
                arguments[0] = converted;
            }
            else
                RaiseCannotConvert(argumentClass, parameterClass);
        }
        else if (ScriptRuntime::ClassIsSubclassOf(argumentClass, parameterClass, true))
            arguments[0] = variable;
        else
            RaiseCannotConvert(argumentClass, parameterClass);
    }

    // Invoke hands a script exception back through this pointer rather than throwing it, so it has
    // to be raised again here or the failure would be lost.
    ScriptObject* thrown = nullptr;
    ScriptObject* result = ScriptRuntime::Invoke(method, target, arguments, &thrown);
    if (thrown != nullptr)
        ScriptRuntime::Raise(thrown);
    return result;
}
}

// The search starts at the object's runtime class, so methods of the most derived class are found
// first.
ScriptObject* SetupCoroutine::InvokeMember(ScriptObject* behaviour, ScriptString* name, ScriptObject* variable)
{
    if (behaviour == nullptr)
        ScriptRuntime::RaiseNullReference();
    return InvokeByName(ScriptRuntime::ObjectGetClass(behaviour), behaviour, name, variable);
}

ScriptObject* SetupCoroutine::InvokeStatic(System::Type* klass, ScriptString* name, ScriptObject* variable)
{
    // Like InvokeMember's null behaviour: the member invocation is made on the type object.
    if (klass == nullptr)
        ScriptRuntime::RaiseNullReference();
    // A type object can exist and still have no class behind it; that case is reported as a bad
    // argument, not as a null reference.
    ScriptClass* scriptClass = ScriptRuntime::SystemTypeGetClass(klass);
    if (scriptClass == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "klass");
    return InvokeByName(scriptClass, nullptr, name, variable);
}

}
