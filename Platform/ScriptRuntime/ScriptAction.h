// System.Action`1: the core library's callback delegate of one argument and no result, one
// class per argument type (Action<bool>, Action<Score[]>, ...).
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"

namespace System
{
template <class T>
class Action : public ScriptDelegateOf<void(T)>
{
    SCRIPT_GENERIC_CLASS(Action, System::MulticastDelegate, kCoreLibraryName, "System", "Action`1", T)
};

template <class T>
void Action<T>::DeclareScriptMembers(ScriptClassBuilder<Action>& builder)
{
    builder.Sealed();
    SCRIPT_METHOD(Invoke);
}
}
