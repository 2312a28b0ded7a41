// One internal call as the sweep of the script calls sees it, its types erased: the parameters
// its lookup name gives, how many hostile values each takes, and how to run a case (every
// argument valid but one), read the call as a getter, or write it as a setter. Made from the
// declaration's own signature, so a call whose parameter types the sweep cannot make is named,
// not guessed at.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Tests/Runtime/scripting/callsweep/CallSweepArguments.h"

namespace CallSweep
{
struct SweptCall
{
    const char* lookupName = nullptr;
    const void* identity = nullptr;
    std::string className; // "RevazErevav.Transform"
    std::string method;    // "INTERNAL_set_position"
    std::vector<Parameter> parameters;
    std::string unreachable; // why no case of it can run; empty when they can

    int (*hostileCount)(const SweptCall&, int parameter) = nullptr;
    std::string (*hostileName)(const SweptCall&, int parameter, int hostile) = nullptr;
    // Every argument valid but `parameter`'s, which takes hostile value `hostile` (-1: all valid).
    // False when an argument could not be made (a destroyed object of a script-made class).
    bool (*run)(const SweptCall&, Fixture&, int parameter, int hostile) = nullptr;
    // For a getter's shape (a number or a record returned, or a record written out): the
    // value it reads, and whether it is finite; false when it could not run.
    bool (*read)(const SweptCall&, Fixture&, std::vector<std::byte>& value, bool& finite) = nullptr;
    // For a setter's shape (its last parameter a number or a record): sets the value.
    void (*write)(const SweptCall&, Fixture&, const std::vector<std::byte>& value) = nullptr;
    bool readsFloats = false; // what `read` reads holds floats, which must stay finite
};

// The parameters of a lookup name: "A::B(System.Single,RevazErevav.Vector3&)".
std::vector<std::string> LookupParameterTypes(const char* lookupName);
// `firstIsObject`: the signature's first parameter is a script object, the receiver of an instance
// call when the lookup name lists no parameters.
bool ParseLookupName(SweptCall& call, size_t parameterCount, bool firstIsObject);

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<std::remove_pointer_t<T>>>;

template <class A>
A MakeArgument(const Parameter& parameter, Fixture& fixture, CaseArena& arena, int hostile, bool& unavailable)
{
    Site site{parameter, fixture, arena};
    struct NoteUnavailable
    {
        Site& site;
        bool& unavailable;
        ~NoteUnavailable() { unavailable = unavailable || site.unavailable; }
    } note{site, unavailable};
    return Argument<A>::Make(site, hostile);
}

template <class Declaration, class Function = typename Declaration::Function>
struct Sweeper;

template <class Declaration, class R, class... A>
struct Sweeper<Declaration, R (*)(A...)>
{
    static constexpr size_t kCount = sizeof...(A);
    static constexpr bool kSupported = (Argument<A>::kSupported && ... && true);
    using Last = std::tuple_element_t<kCount == 0 ? 0 : kCount - 1, std::tuple<A..., void>>;
    // A getter returns what it reads, or writes it through its one address after the receiver.
    static constexpr bool kReturnsReading = kIsReading<R>;
    static constexpr bool kWritesReading =
        std::is_void_v<R> && kCount >= 1 && std::is_pointer_v<Last> && !std::is_const_v<std::remove_pointer_t<Last>> &&
        kIsReading<Bare<Last>>;
    static constexpr bool kReturnsValue = IsScalar<R>::value || FloatRecord<R>::value;
    static constexpr bool kTakesValue =
        std::is_void_v<R> && kCount >= 1 && (IsScalar<Bare<Last>>::value || FloatRecord<Bare<Last>>::value);

    static int HostileCount(const SweptCall& call, int parameter)
    {
        if constexpr (kCount == 0)
            return 0;
        else
        {
            using Counter = int (*)(const Parameter&);
            static constexpr std::array<Counter, kCount> counts = {&Argument<A>::Count...};
            return counts[parameter](call.parameters[parameter]);
        }
    }

    static std::string HostileName(const SweptCall& call, int parameter, int hostile)
    {
        if constexpr (kCount == 0)
            return "";
        else
        {
            using Namer = std::string (*)(const Parameter&, int);
            static constexpr std::array<Namer, kCount> names = {&Argument<A>::Name...};
            return names[parameter](call.parameters[parameter], hostile);
        }
    }

    template <size_t... I>
    static std::tuple<A...> Arguments(const SweptCall& call, Fixture& fixture, CaseArena& arena, int parameter,
                                      int hostile, bool& unavailable, std::index_sequence<I...>)
    {
        return std::tuple<A...>{MakeArgument<A>(call.parameters[I], fixture, arena,
                                                static_cast<int>(I) == parameter ? hostile : -1, unavailable)...};
    }

    static bool Run(const SweptCall& call, Fixture& fixture, int parameter, int hostile)
    {
        CaseArena arena;
        bool unavailable = false;
        std::tuple<A...> arguments =
            Arguments(call, fixture, arena, parameter, hostile, unavailable, std::index_sequence_for<A...>{});
        if (unavailable)
            return false;
        // A handle a call returns goes back to its owner the way script code gives it back.
        if constexpr (std::is_same_v<R, void*>)
            TakeReturnedHandle(fixture, call.className, call.method, std::apply(&Declaration::Call, arguments));
        else
            std::apply(&Declaration::Call, arguments);
        return true;
    }

    static bool Read(const SweptCall& call, Fixture& fixture, std::vector<std::byte>& value, bool& finite)
    {
        CaseArena arena;
        bool unavailable = false;
        std::tuple<A...> arguments =
            Arguments(call, fixture, arena, -1, -1, unavailable, std::index_sequence_for<A...>{});
        if (unavailable)
            return false;
        if constexpr (kReturnsValue)
        {
            const R result = std::apply(&Declaration::Call, arguments);
            value.resize(sizeof(R));
            std::memcpy(value.data(), &result, sizeof(R));
            finite = ReadsFinite(result);
        }
        else if constexpr (kWritesReading)
        {
            std::apply(&Declaration::Call, arguments);
            const Bare<Last>& result = *std::get<kCount - 1>(arguments);
            value.resize(sizeof(result));
            std::memcpy(value.data(), &result, sizeof(result));
            finite = ReadsFinite(result);
        }
        return true;
    }

    static void Write(const SweptCall& call, Fixture& fixture, const std::vector<std::byte>& value)
    {
        if constexpr (kTakesValue)
        {
            CaseArena arena;
            bool unavailable = false;
            std::tuple<A...> arguments =
                Arguments(call, fixture, arena, -1, -1, unavailable, std::index_sequence_for<A...>{});
            if (unavailable)
                return;
            // The last argument's value lives in the case's arena unless it is passed by value.
            auto& last = std::get<kCount - 1>(arguments);
            if constexpr (std::is_pointer_v<Last>)
                std::memcpy(const_cast<Bare<Last>*>(last), value.data(), std::min(value.size(), sizeof(Bare<Last>)));
            else if constexpr (std::is_reference_v<Last>)
                std::memcpy(const_cast<Bare<Last>*>(&last), value.data(), std::min(value.size(), sizeof(Bare<Last>)));
            else
                std::memcpy(&last, value.data(), std::min(value.size(), sizeof(Bare<Last>)));
            std::apply(&Declaration::Call, arguments);
        }
    }

    static SweptCall Describe()
    {
        SweptCall call;
        call.lookupName = Declaration::kLookupName;
        call.identity = Declaration::Identity();
        using First = std::tuple_element_t<0, std::tuple<A..., void>>;
        if (!ParseLookupName(call, kCount, std::is_same_v<First, ScriptObject*>))
            return call;
        if constexpr (!kSupported)
            call.unreachable = "takes a type the sweep cannot make";
        else
        {
            call.hostileCount = &HostileCount;
            call.hostileName = &HostileName;
            call.run = &Run;
            if constexpr (kReturnsValue || kWritesReading)
            {
                call.read = &Read;
                call.readsFloats = kReturnsReading || kWritesReading;
            }
            if constexpr (kTakesValue)
                call.write = &Write;
        }
        return call;
    }
};
}
