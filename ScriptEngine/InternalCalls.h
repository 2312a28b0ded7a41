// The script side's calls into the engine: `CallEngine<Declaration>(arguments...)` calls an
// internal call declared under Platform/ScriptRuntime/InternalCalls/. Arguments convert to the
// declared parameters only where the layouts are known equal: script objects to `ScriptObject*`,
// value structs to their shared record (by address for a record pointer), enums to their
// integer; the result converts back the same way (`CallEngine<Declaration, Transform*>(...)`).
#pragma once

#include <bit>
#include <type_traits>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "ScriptEngine/ValueRecord.h"

namespace RevazErevav
{
namespace InternalCallConversion
{
// Converts script-side arguments and results to and from the types an internal call declares, with
// each conversion chosen at compile time. CallEngine takes the signature from the declaration,
// Caller splits it into parameter types, ToParameter converts each argument and FromResult
// converts the answer. Value structs cross by having their bytes read as their shared record, so
// both must keep one layout. A pair of types that fits no branch stops the build.
template <class Value, class = void>
struct HasRecord : std::false_type
{
};

// Chosen only when ValueRecord<Value>::Type exists. For other types void_t makes this
// specialization drop out silently, and the false default above applies.
template <class Value>
struct HasRecord<Value, std::void_t<typename ValueRecord<Value>::Type>> : std::true_type
{
    using Record = typename ValueRecord<Value>::Type;
    // Needed by the casts below, but it compares size and alignment only; the order of the fields
    // has to be kept equal by hand.
    static_assert(sizeof(Value) == sizeof(Record) && alignof(Value) == alignof(Record),
                  "a value struct and its shared record keep one layout");
};

// False for every type, yet dependent on the template argument, so an assertion using it fires
// only when its branch is really chosen. A plain false could stop the build as soon as the
// template is read.
template <class>
inline constexpr bool kNoConversion = false;

template <class T>
struct IsArrayView : std::false_type
{
};

// Matches the pointer type: ScriptArrayOf<E>* counts as a view, ScriptArrayOf<E> itself does not.
template <class E>
struct IsArrayView<ScriptArrayOf<E>*> : std::true_type
{
};

template <class Parameter, class Argument>
Parameter ToParameter(Argument&& argument)
{
    using Value = std::remove_cvref_t<Argument>;
    // Tested first, so derived object pointers and plain numbers never reach the reinterpreting
    // branches. Any implicit conversion counts: an integer given for a float parameter is
    // converted here.
    if constexpr (std::is_convertible_v<Argument&&, Parameter>)
        return static_cast<Parameter>(std::forward<Argument>(argument));
    else if constexpr (IsArrayView<Value>::value && std::is_same_v<Parameter, ScriptArray*>)
        return argument != nullptr ? argument->AsArray() : nullptr;
    else if constexpr (std::is_pointer_v<Parameter> && std::is_pointer_v<Value> &&
                       HasRecord<std::remove_cv_t<std::remove_pointer_t<Value>>>::value)
    {
        // Compares the types without const, but the cast below still refuses to drop const from
        // the pointed-to struct. A null pointer stays null.
        static_assert(std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Parameter>>,
                                     typename HasRecord<std::remove_cv_t<std::remove_pointer_t<Value>>>::Record>,
                      "a value struct passed where the internal call declares another record");
        return reinterpret_cast<Parameter>(argument);
    }
    else if constexpr (std::is_reference_v<Parameter> && HasRecord<Value>::value)
    {
        static_assert(std::is_same_v<std::remove_cvref_t<Parameter>, typename HasRecord<Value>::Record>,
                      "a value struct passed where the internal call declares another record");
        // Refers to the caller's own struct without a copy, so anything the call writes through
        // the reference lands there.
        return *reinterpret_cast<std::remove_reference_t<Parameter>*>(&argument);
    }
    else if constexpr (std::is_pointer_v<Parameter> && HasRecord<Value>::value)
    {
        static_assert(std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Parameter>>,
                                     typename HasRecord<Value>::Record>,
                      "a value struct passed where the internal call declares another record");
        // A constant value only goes where the declaration takes a constant record.
        return reinterpret_cast<Parameter>(&argument);
    }
    else if constexpr (HasRecord<Value>::value)
    {
        static_assert(std::is_same_v<Parameter, typename HasRecord<Value>::Record>,
                      "a value struct passed where the internal call declares another record");
        // Copies the bytes into a new record, so the call cannot change the caller's struct.
        return std::bit_cast<Parameter>(argument);
    }
    else if constexpr (std::is_enum_v<Value> && std::is_integral_v<Parameter>)
    {
        // Refuses even a widening: an enum based on int8_t does not pass as an int32_t.
        static_assert(sizeof(Value) == sizeof(Parameter), "an enum passed as an integer of its own width");
        return static_cast<Parameter>(argument);
    }
    else
        static_assert(kNoConversion<Argument>, "an argument that does not convert to the declared parameter");
}

template <class Result, class Declared>
Result FromResult(Declared&& value)
{
    using Bare = std::remove_cvref_t<Declared>;
    if constexpr (std::is_same_v<Result, Bare>)
        return value;
    else if constexpr (IsArrayView<Result>::value && std::is_same_v<Bare, ScriptArray*>)
        return std::remove_pointer_t<Result>::View(value);
    else if constexpr (std::is_pointer_v<Result> && std::is_pointer_v<Bare>)
    {
        // Proves only that the classes are related. The downcast has no run-time test, so the
        // caller must name a class the object really has.
        static_assert(std::is_base_of_v<std::remove_pointer_t<Bare>, std::remove_pointer_t<Result>>,
                      "an object result is taken as a script class derived from the declared one");
        return static_cast<Result>(value);
    }
    else if constexpr (HasRecord<Result>::value)
    {
        static_assert(std::is_same_v<Bare, typename HasRecord<Result>::Record>,
                      "a record result is taken as the value struct of that record");
        return std::bit_cast<Result>(value);
    }
    else if constexpr (std::is_enum_v<Result> && std::is_integral_v<Bare>)
    {
        static_assert(sizeof(Result) == sizeof(Bare), "an integer result is taken as an enum of its width");
        return static_cast<Result>(value);
    }
    else
        static_assert(kNoConversion<Result>, "a result that does not convert from the declared one");
}

template <class Signature>
struct Caller;

// Matches a function pointer type and pulls out R and the parameter list, so that parameters and
// arguments can be expanded in pairs.
template <class R, class... Parameters>
struct Caller<R (*)(Parameters...)>
{
    template <class Declaration, class Result, class... Arguments>
    static Result Call(Arguments&&... arguments)
    {
        static_assert(sizeof...(Arguments) == sizeof...(Parameters), "the internal call takes another argument count");
        if constexpr (std::is_void_v<R>)
        {
            static_assert(std::is_void_v<Result>, "the internal call gives no result");
            Declaration::Call(ToParameter<Parameters>(std::forward<Arguments>(arguments))...);
        }
        else
            return FromResult<Result>(Declaration::Call(ToParameter<Parameters>(std::forward<Arguments>(arguments))...));
    }
};
}

template <class Declaration, class Result = typename Declaration::Result, class... Arguments>
Result CallEngine(Arguments&&... arguments)
{
    return InternalCallConversion::Caller<typename Declaration::Function>::template Call<Declaration, Result>(
        std::forward<Arguments>(arguments)...);
}
}
