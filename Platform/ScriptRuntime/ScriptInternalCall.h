// The call site of an internal call in script code: the engine function is looked up by
// its script-side lookup name on the first call and kept. A name nobody registered raises
// System.MissingMethodException naming the call; a null function is never called.
#pragma once

#include <atomic>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptRuntime
{
[[noreturn]] void RaiseMissingInternalCall(const char* lookupName);
}

template <class Signature>
class ScriptInternalCall;

template <class R, class... A>
class ScriptInternalCall<R(A...)>
{
public:
    using Function = R (*)(A...);

    // lookupName: "Namespace.Class::Method(Parameter,Types)", as the resolver expects.
    explicit constexpr ScriptInternalCall(const char* lookupName) : m_LookupName(lookupName) {}

    R operator()(A... args)
    {
        Function function = m_Function.load(std::memory_order_acquire);
        if (function == nullptr)
        {
            function = reinterpret_cast<Function>(const_cast<void*>(ScriptRuntime::ResolveInternalCall(m_LookupName)));
            if (function == nullptr)
                ScriptRuntime::RaiseMissingInternalCall(m_LookupName);
            // Two threads resolving at once store the same function.
            m_Function.store(function, std::memory_order_release);
        }
        return function(args...);
    }

private:
    const char* m_LookupName;
    std::atomic<Function> m_Function{nullptr};
};
