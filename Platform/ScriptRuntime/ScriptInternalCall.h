// Internal calls, declared once. A declaration names the call's lookup name and its signature
// in the types both sides share (script objects, strings, arrays, the value records of
// ScriptRecords.h, numbers); the engine binds a function to it (a function of another type
// does not compile) and script code calls it through the declaration's `Call`, which looks
// the engine function up by name on the first call and keeps it. A name nobody registered
// raises System.MissingMethodException naming the call; a null function is never called.
//
//   DECLARE_INTERNAL_CALL(INTERNAL_get_position,
//       "RevazErevav.Transform::INTERNAL_get_position(RevazErevav.Vector3&)",
//       void(ScriptObject*, ScriptRecords::Vector3*));
#pragma once

#include <atomic>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptRuntime
{
struct DeclaredInternalCall
{
    const char* lookupName; // "Namespace.Class::Method(Parameter,Types)"
    const void* identity;   // unique per declaration: what the registry records of a binding
};

// Every declaration linked into the program, in static-initialisation order.
const std::vector<DeclaredInternalCall>& GetDeclaredInternalCalls();
bool NoteDeclaredInternalCall(const char* lookupName, const void* identity);

[[noreturn]] void RaiseMissingInternalCall(const char* lookupName);
}

template <class Self, class Signature>
struct InternalCallDeclaration;

template <class Self, class R, class... A>
struct InternalCallDeclaration<Self, R(A...)>
{
    using Function = R (*)(A...);
    using Result = R;

    static const void* Identity() { return &Self::s_Identity; }

    static R Call(A... args)
    {
        Function function = s_Function.load(std::memory_order_acquire);
        if (function == nullptr)
        {
            function = reinterpret_cast<Function>(const_cast<void*>(ScriptRuntime::ResolveInternalCall(Self::kLookupName)));
            if (function == nullptr)
                ScriptRuntime::RaiseMissingInternalCall(Self::kLookupName);
            // Two threads resolving at once store the same function.
            s_Function.store(function, std::memory_order_release);
        }
        return function(args...);
    }

private:
    static inline std::atomic<Function> s_Function{nullptr};
};

// Declares the internal call `Id` (a struct) in the current namespace.
#define DECLARE_INTERNAL_CALL(Id, LookupName, ...)                                                                   \
    struct Id : InternalCallDeclaration<Id, __VA_ARGS__>                                                             \
    {                                                                                                                \
        static constexpr const char* kLookupName = LookupName;                                                       \
        static inline const char s_Identity = 0;                                                                     \
        static inline const bool s_Declared = ScriptRuntime::NoteDeclaredInternalCall(LookupName, &s_Identity);      \
    }
