/*
 * Calls script methods by name in four ways: directly with typed arguments, by delayed invoke, by
 * message and as a coroutine. CallMethod looks its method up through DoCache, keeps it with its
 * behaviour, and shares that cache between running and ErrorCheck. SendMessage and StartCoroutine
 * take their one argument from a FunctionCall, through the reader ArgumentFor picks by type name.
 * InvokeMethod and StartCoroutine keep the component found on entry, because OnExit may have to
 * cancel what they started.
 */
#include "Kits/StateActions/Reflection/MethodActions.h"

#include <string>
#include <vector>

#include "Kits/StateActions/Objects/ObjectActionSupport.h"
#include "Platform/ScriptRuntime/ScriptMembers.h"
#include "ScriptEngine/Debug.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
using BehaviourRef = SE::ObjectRef<SE::ScriptBehaviour>;

// Numbers, vectors and other plain values need a box to be passed as a ScriptObject; texts and
// engine objects are script objects already, so their readers return them directly.
template <class Value>
ScriptObject* Boxed(const Value& value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<Value>(), &value);
}

using ArgumentReader = ScriptObject* (*)(FunctionCall* call);

// One row of the table below. The readers are lambdas without captures, which is what lets them
// convert to a plain function pointer.
struct ArgumentKind
{
    const char* name;
    ArgumentReader read;
};

// The argument of a call by the exact name of its type; "None" is no argument.
const std::vector<ArgumentKind>& ArgumentKinds()
{
    // Built once, on first use, and shared by all calls afterwards. A new argument type needs only
    // a row here.
    static const std::vector<ArgumentKind> kinds = {
        {"None", [](FunctionCall*) -> ScriptObject* { return nullptr; }},
        {"bool", [](FunctionCall* call) { return Boxed(ReadValue(call->BoolParameter)); }},
        {"int", [](FunctionCall* call) { return Boxed(ReadValue(call->IntParameter)); }},
        {"float", [](FunctionCall* call) { return Boxed(ReadValue(call->FloatParameter)); }},
        {"string", [](FunctionCall* call) -> ScriptObject* { return ReadValue(call->StringParameter); }},
        {"Vector2", [](FunctionCall* call) { return Boxed(ReadValue(call->Vector2Parameter)); }},
        {"Vector3", [](FunctionCall* call) { return Boxed(ReadValue(call->Vector3Parameter)); }},
        {"Rect", [](FunctionCall* call) { return Boxed(ReadValue(call->RectParamater)); }},
        {"GameObject", [](FunctionCall* call) -> ScriptObject* { return ReadValue(call->GameObjectParameter).Get(); }},
        {"Material", [](FunctionCall* call) -> ScriptObject* { return ReadValue(call->MaterialParameter); }},
        {"Texture", [](FunctionCall* call) -> ScriptObject* { return ReadValue(call->TextureParameter); }},
        {"Color", [](FunctionCall* call) { return Boxed(ReadValue(call->ColorParameter)); }},
        {"Quaternion", [](FunctionCall* call) { return Boxed(ReadValue(call->QuaternionParameter)); }},
        {"Object", [](FunctionCall* call) -> ScriptObject* { return ReadValue(call->ObjectParameter); }},
    };
    return kinds;
}

// The reader for the call's parameter type, compared exactly; none for a
// missing or unknown name.
ArgumentReader ArgumentFor(FunctionCall* call)
{
    // No reader is not the same as the "None" reader, which exists and returns null.
    // StartCoroutine relies on the difference: "None" starts the routine without an argument, an
    // unknown name starts nothing.
    if (call->parameterType == nullptr)
        return nullptr;
    const std::string name = KitText(call->parameterType);
    for (const ArgumentKind& kind : ArgumentKinds())
        if (name == kind.name)
            return kind.read;
    return nullptr;
}

// The game object's component of that type name, as a script component; none
// when it has none.
BehaviourRef ScriptComponentNamed(SE::GameObject* go, FsmString* typeName)
{
    return BehaviourRef(LiveAs<SE::ScriptBehaviour>(go->GetComponent(ReadValue(typeName))));
}

// For an object Door and a type Lock, InvokeMethod's text reads "InvokeMethod: Door missing
// behaviour: Lock".
ScriptString* MissingBehaviour(const char* action, SE::GameObject* go, FsmString* typeName)
{
    return KitString(std::string(action) + ": " + KitText(go->get_name()) +
                     " missing behaviour: " + KitText(ReadValue(typeName)));
}

std::string TypeName(ScriptType* type)
{
    return ScriptRuntime::ClassGetFullName(ScriptRuntime::TypeGetClass(type));
}
} // namespace

void CallMethod::OnEnter()
{
    // Made once per entry and refilled for each call, so running every frame does not allocate a
    // new array each time. It is sized from the list here, so the list must not grow while the
    // state runs.
    parametersArray = ScriptNewArray<ScriptObject*>(Required(parameters)->GetLength());
    DoMethodCall();
    if (!everyFrame)
        Finish();
}

// Finds the behaviour and its public method, adding a line to errorString on failure. DoMethodCall
// uses it before a call and ErrorCheck uses it to get the signature to test.
bool CallMethod::DoCache(std::string& errorString)
{
    // Cleared first, so a failed lookup cannot leave the method of an earlier behaviour in place.
    cachedBehaviour = nullptr;
    cachedMethodInfo = nullptr;
    auto* component = LiveAs<SE::ScriptBehaviour>(ReadValue(behaviour));
    if (component == nullptr)
    {
        errorString += "Behaviour is invalid!\n";
        return false;
    }
    const std::string name = KitText(ReadValue(methodName));
    // Looked up on the object's run-time class, so a method of a derived script class is found as
    // well.
    cachedMethodInfo = ScriptMembers::FindPublicMethod(ScriptRuntime::ObjectGetClass(component), name);
    if (cachedMethodInfo == nullptr)
    {
        errorString += "Method Name is invalid: " + name + "\n";
        return false;
    }
    // Set last, only when the method was found: a behaviour in the cache means that the method
    // beside it is usable. After a failure it stays null, and the next call looks again.
    cachedBehaviour = component;
    return true;
}

void CallMethod::DoMethodCall()
{
    SE::Object* target = ReadValue(behaviour);
    // A missing target ends the action quietly; a target of the wrong kind or a wrong method name
    // is logged by the branch below.
    if (!SE::ObjectRef<SE::Object>(target))
    {
        Finish();
        return;
    }
    // The cache is keyed by the behaviour. While the same live object is given, the method already
    // found is called without another lookup.
    if (cachedBehaviour.Get() != target || !cachedBehaviour)
    {
        std::string errorString;
        if (!DoCache(errorString))
        {
            SE::Debug::LogError(KitString(errorString));
            Finish();
            return;
        }
    }
    ScriptObject* result = nullptr;
    if (ScriptRuntime::MethodGetParamCount(cachedMethodInfo) > 0)
    {
        // An entry that raised before making its arguments' array leaves none: each frame after
        // raises again, as the entry did.
        for (int32_t i = 0; i < Required(parameters)->GetLength(); ++i)
        {
            FsmVar* parameter = Required((*parameters)[i]);
            // Refreshed before the value is taken, so that a call made every frame passes the
            // parameter's present value and not the one from entry.
            parameter->UpdateValue();
            (*Required(parametersArray))[i] = parameter->GetValue();
        }
        result = ScriptMembers::CallWithValues(cachedMethodInfo, cachedBehaviour.Get(), parametersArray);
    }
    else
    {
        result = ScriptMembers::CallOrRaise(cachedMethodInfo, cachedBehaviour.Get(), nullptr);
    }
    Required(storeResult)->SetValue(result);
}

// Tests the setup without calling the method and reports the first problem found. The order
// matters: the signature can be read only after the lookup, and the types are compared by index
// only once the counts agree.
ScriptString* CallMethod::ErrorCheck()
{
    std::string errorString;
    if (!DoCache(errorString))
        return KitString(errorString);
    const ScriptMethod* method = cachedMethodInfo;
    const int32_t methodCount = ScriptRuntime::MethodGetParamCount(method);
    // A missing list counts as no parameters, which suits a method that takes none.
    const int32_t given = parameters != nullptr ? parameters->GetLength() : 0;
    if (given != methodCount)
        return KitString("Parameter count does not match method.\nMethod has " + std::to_string(methodCount) +
                         " parameters.\nYou specified " + std::to_string(given) + " paramaters.");
    for (int32_t i = 0; i < given; ++i)
    {
        FsmVar* parameter = (*parameters)[i];
        ScriptClass* expected = ScriptRuntime::TypeGetClass(ScriptRuntime::MethodGetParamType(method, i));
        ScriptClass* entryType = parameter != nullptr ? parameter->get_RealType() : nullptr;
        // The classes must be identical; an entry of a derived class is refused too. An entry that
        // is null has no type and shows as empty brackets. Positions are counted from 1 in the
        // message, so index 0 is "Parameter 1".
        if (entryType != expected)
            return KitString("Parameters do not match method signature.\nParameter " + std::to_string(i + 1) + " (" +
                             (entryType != nullptr ? ScriptRuntime::ClassGetFullName(entryType) : std::string()) +
                             ") should be of type: " + ScriptRuntime::ClassGetFullName(expected));
    }
    ScriptType* returnType = ScriptRuntime::MethodGetReturnType(method);
    const bool returnsNothing = ScriptRuntime::TypeGetKind(returnType) == kScriptTypeVoid;
    // A store counts as used only when it names a variable; one without a name may stay on a
    // method that returns nothing.
    const bool storesSomething = storeResult != nullptr && !KitIsNullOrEmpty(storeResult->variableName);
    if (returnsNothing && storesSomething)
        return KitString("Method does not have return.\nSpecify 'none' in Store Result.");
    // Named or not, the store's type must be the return type; a store of no type matches a method
    // that returns nothing.
    ScriptClass* storeType = storeResult != nullptr ? storeResult->get_RealType() : nullptr;
    ScriptClass* returnClass = returnsNothing ? nullptr : ScriptRuntime::TypeGetClass(returnType);
    if (storeType != returnClass)
        return KitString("Store Result is of the wrong type.\nIt should be of type: " + TypeName(returnType));
    return KitEmptyString();
}

void InvokeMethod::Reset()
{
    gameObject = nullptr;
    behaviour = nullptr;
    // The defaults schedule a single call and leave it pending when the state is left.
    methodName = FsmString::op_Implicit(KitEmptyString());
    delay = nullptr;
    repeating = FsmBool::op_Implicit(false);
    repeatDelay = FsmFloat::op_Implicit(1.0f);
    cancelOnExit = FsmBool::op_Implicit(false);
}

void InvokeMethod::OnEnter()
{
    GameObjectRef go = OwnerDefaultTarget(this, gameObject);
    if (go)
    {
        // Kept in a field, not a local, because OnExit cancels on this same component.
        component = ScriptComponentNamed(go.Get(), behaviour);
        if (!component)
        {
            LogWarning(MissingBehaviour("InvokeMethod", go.Get(), behaviour));
        }
        else if (ScriptMembers::FindPublicMethod(ScriptRuntime::ObjectGetClass(component.Get()),
                                                 KitText(ReadValue(methodName))) != nullptr)
        {
            // Only a public method is scheduled: the name may be a player's text.
            if (ReadValue(repeating))
                component->InvokeRepeating(ReadValue(methodName), ReadValue(delay), ReadValue(repeatDelay));
            else
                component->Invoke(ReadValue(methodName), ReadValue(delay));
        }
    }
    // Ends only the action. The calls scheduled on the component go on unless OnExit cancels them.
    Finish();
}

void InvokeMethod::OnExit()
{
    // The component is tested again, since it may have been destroyed after entry or never found.
    if (component && ReadValue(cancelOnExit))
        component->CancelInvoke(ReadValue(methodName));
}

void SendMessage::Reset()
{
    gameObject = nullptr;
    delivery = kSendMessage;
    // By default a message that no script handles is not an error.
    options = static_cast<int32_t>(SE::SendMessageOptions::DontRequireReceiver);
    functionCall = nullptr;
}

void SendMessage::OnEnter()
{
    GameObjectRef go = OwnerDefaultTarget(this, gameObject);
    if (!go)
    {
        Finish();
        return;
    }
    FunctionCall* call = Required(functionCall);
    const ArgumentReader read = ArgumentFor(call);
    // A missing or unknown parameter type still sends the message, with a null argument, where
    // StartCoroutine would start nothing.
    ScriptObject* argument = read != nullptr ? read(call) : nullptr;
    const auto sendOptions = static_cast<SE::SendMessageOptions>(options);
    // The three ways differ in who hears the message: the object itself, the object and its
    // ancestors, or the object and its descendants. Any other value sends nothing, and the action
    // still finishes.
    switch (delivery)
    {
    case kSendMessage: go->SendMessage(call->FunctionName, argument, sendOptions); break;
    case kSendMessageUpwards: go->SendMessageUpwards(call->FunctionName, argument, sendOptions); break;
    case kBroadcastMessage: go->BroadcastMessage(call->FunctionName, argument, sendOptions); break;
    default: break;
    }
    Finish();
}

void StartCoroutine::Reset()
{
    gameObject = nullptr;
    behaviour = nullptr;
    functionCall = nullptr;
    stopOnExit = false;
}

void StartCoroutine::OnEnter()
{
    GameObjectRef go = OwnerDefaultTarget(this, gameObject);
    if (go)
    {
        component = ScriptComponentNamed(go.Get(), behaviour);
        if (!component)
        {
            LogWarning(MissingBehaviour("StartCoroutine", go.Get(), behaviour));
        }
        else
        {
            FunctionCall* call = Required(functionCall);
            // The routine is started by its name, not by an enumerator, so that OnExit can stop it
            // by name.
            if (const ArgumentReader read = ArgumentFor(call))
                component->StartCoroutine(call->FunctionName, read(call));
        }
    }
    Finish();
}

void StartCoroutine::OnExit()
{
    // Uses the same FunctionName as the start. With stopOnExit false the routine outlives the
    // state.
    if (component && stopOnExit)
        component->StopCoroutine(Required(functionCall)->FunctionName);
}

// Only the fields set up by the user are declared. The argument array, the cached behaviour and
// the cached method are working data made while the action runs.
SCRIPT_MEMBERS(CallMethod)
{
    SCRIPT_FIELD(behaviour);
    SCRIPT_FIELD(methodName);
    SCRIPT_FIELD(parameters);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

// The component found on entry is left out, being looked up from gameObject and behaviour.
SCRIPT_MEMBERS(InvokeMethod)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(behaviour);
    SCRIPT_FIELD(methodName);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(repeating);
    SCRIPT_FIELD(repeatDelay);
    SCRIPT_FIELD(cancelOnExit);
}

SCRIPT_MEMBERS(SendMessage)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(delivery);
    SCRIPT_FIELD(options);
    SCRIPT_FIELD(functionCall);
}

SCRIPT_MEMBERS(StartCoroutine)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(behaviour);
    SCRIPT_FIELD(functionCall);
    SCRIPT_FIELD(stopOnExit);
}
} // namespace StateWorks::StateKit::Actions
