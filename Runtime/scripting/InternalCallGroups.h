// Internal calls in groups: each binding module lists the engine functions one script-side
// class calls, each bound to its declaration (Platform/ScriptRuntime/InternalCalls/), and
// registers a group at a time with the scripting bridge's registry under the declaration's
// name without its parameter list.
#pragma once

#include <span>
#include <type_traits>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/scripting/ScriptingBridge.h"

struct InternalCallEntry
{
    const char* lookupName; // the declaration's: "RevazErevav.Class::Method(Parameter,Types)"
    InternalCallFunction function;
    const void* declaration;
};

struct InternalCallGroup
{
    const char* className;
    std::span<const InternalCallEntry> entries;
};

// An entry binding `function` to `Declaration`; it compiles only when the function's type is
// exactly the declared signature.
template <class Declaration, class Function>
InternalCallEntry BindInternalCall(Function* function)
{
    static_assert(std::is_same_v<Function*, typename Declaration::Function>,
                  "the engine function's type differs from the signature of the internal call it is bound to");
    return InternalCallEntry{Declaration::kLookupName, reinterpret_cast<InternalCallFunction>(function),
                             Declaration::Identity()};
}

// The usual entry: the engine function `Class_Method` bound to `InternalCalls::Class::Method`.
#define INTERNAL_CALL_ENTRY(Class, Method) BindInternalCall<InternalCalls::Class::Method>(&Class##_##Method)

void RegisterInternalCallGroups(std::span<const InternalCallGroup> groups);
