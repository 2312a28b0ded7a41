// Actions that reach script components by name: a public method called with the
// machine's values and its result stored, a method scheduled once or
// repeatedly, an engine message with one argument, a coroutine by name. Method
// and component names may come from variables a player types, so a name finds
// only a public method of a registered class (ScriptMembers).
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/StateKit/FsmVar.h"
#include "Kits/StateKit/FunctionCall.h"
#include "ScriptEngine/ObjectModel.h"

namespace StateWorks::StateKit::Actions
{
// Its defaults are a new object's: it has no Reset of its own. The method is
// looked up again only when `behaviour` holds another object; a failed look-up
// logs and finishes, and is made again on the next entry.
class CallMethod : public FsmStateAction
{
    STATE_ACTION_CLASS(CallMethod)
public:
    FsmObject* behaviour;
    FsmString* methodName;
    ScriptArrayOf<FsmVar*>* parameters;
    FsmVar* storeResult;
    bool everyFrame;

    void OnEnter() override;
    void OnUpdate() override { DoMethodCall(); }
    ScriptString* ErrorCheck() override;

private:
    void DoMethodCall();
    // False, with the reasons in the error text, when the object is no script
    // component or its class has no public method of the name.
    bool DoCache(std::string& errorString);

    RevazErevav::ObjectRef<RevazErevav::ScriptBehaviour> cachedBehaviour;
    const ScriptMethod* cachedMethodInfo = nullptr;
    ScriptArrayOf<ScriptObject*>* parametersArray = nullptr;
};

// The calls run in the engine's script time, whatever the machine does after;
// `cancelOnExit` cancels them when the state is left.
class InvokeMethod : public FsmStateAction
{
    STATE_ACTION_CLASS(InvokeMethod)
public:
    FsmOwnerDefault* gameObject;
    FsmString* behaviour;
    FsmString* methodName;
    FsmFloat* delay;
    FsmBool* repeating;
    FsmFloat* repeatDelay;
    FsmBool* cancelOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;

private:
    RevazErevav::ObjectRef<RevazErevav::ScriptBehaviour> component;
};

class SendMessage : public FsmStateAction
{
    STATE_ACTION_CLASS(SendMessage)
public:
    // MessageType.
    static constexpr int32_t kSendMessage = 0;
    static constexpr int32_t kSendMessageUpwards = 1;
    static constexpr int32_t kBroadcastMessage = 2;

    FsmOwnerDefault* gameObject;
    int32_t delivery;
    int32_t options;
    FunctionCall* functionCall;

    void Reset() override;
    void OnEnter() override;
};

// "Color" passes the colour parameter, as SendMessage does.
class StartCoroutine : public FsmStateAction
{
    STATE_ACTION_CLASS(StartCoroutine)
public:
    FsmOwnerDefault* gameObject;
    FsmString* behaviour;
    FunctionCall* functionCall;
    bool stopOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;

private:
    RevazErevav::ObjectRef<RevazErevav::ScriptBehaviour> component;
};
} // namespace StateWorks::StateKit::Actions
