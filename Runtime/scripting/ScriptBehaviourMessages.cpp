// Engine messages to scripts: the generic handler registered for class 114, which calls the
// method cached in the message's slot with the message data converted to the script's
// parameter, and the supported-messages mask the game object collects.
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/IPhysics2D.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingWrapper.h"

namespace
{
// Bits of the supported-messages mask (the engine components that listen test them).
constexpr uint32_t kSupportsCollisionStay = 1;
constexpr uint32_t kSupportsCollisionEnterExit = 2;
constexpr uint32_t kSupportsOnWillRenderObject = 16;
constexpr uint32_t kSupportsOnAnimatorMove = 64;
constexpr uint32_t kSupportsOnAnimatorIK = 128;
constexpr uint32_t kSupportsCollision2D = 256;

void HandleScriptMessage(Object* receiver, int messageID, MessageData& data)
{
    static_cast<ScriptBehaviour*>(receiver)->HandleMessage(messageID, data);
}

bool CanHandleScriptMessage(Object* receiver, int messageID, MessageData&)
{
    return static_cast<ScriptBehaviour*>(receiver)->CanHandleMessage(messageID);
}
}

void RegisterScriptBehaviourMessageHandler()
{
    RegisterAllMessagesHandler(ScriptBehaviour::kClassID, &HandleScriptMessage, &CanHandleScriptMessage);
}

bool ScriptBehaviour::CanHandleMessage(int messageID) const
{
    return GetInstance() != nullptr && !GetMethod(kScriptMessageSlotCount + messageID).IsEmpty();
}

void ScriptBehaviour::HandleMessage(int messageID, MessageData& data)
{
    ScriptingMethodHandle method = GetMethod(kScriptMessageSlotCount + messageID);
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr || method.IsEmpty())
        return;
    const MessageIdentifier& message = GetMessageHandlerTable().GetMessage(messageID);
    if (!GetEnabled() && (message.options & MessageIdentifier::kSkipDisabledScripts) != 0)
        return;

    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.classContextForProfiler = GetScriptClass();
    ScriptingArgumentList& arguments = invocation.arguments;
    const uint32_t low = static_cast<uint32_t>(data.data);
    switch (data.type)
    {
    case kMessageParameterNone:
        break;
    case kMessageParameterInt:
        arguments.AddInt(static_cast<int32_t>(low));
        break;
    case kMessageParameterBool:
        arguments.AddBoolean(data.data != 0);
        break;
    case kMessageParameterFloat:
    {
        float value;
        std::memcpy(&value, &low, sizeof(value));
        arguments.AddFloat(value);
        break;
    }
    case kMessageParameterScriptObject:
    {
        auto* object = reinterpret_cast<ScriptingObjectPtr>(static_cast<uintptr_t>(data.data));
        ScriptingClassPtr parameterClass =
            ScriptingMethodGetParamCount(method) > 0 ? ScriptingMethodGetParamClass(method, 0) : nullptr;
        if (object != nullptr && parameterClass != nullptr)
        {
            ScriptingClassPtr objectClass = ScriptRuntime::ObjectGetClass(object);
            if (!ScriptingClassIsSubclassOf(objectClass, parameterClass))
            {
                LogError(FormatString("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                      ScriptingMethodGetName(method), ScriptRuntime::ClassGetName(parameterClass),
                                      ScriptRuntime::ClassGetName(objectClass)),
                         GetInstanceID());
                return;
            }
        }
        arguments.AddObject(object);
        break;
    }
    case kMessageParameterCollision:
        // The 3D physics turns its contact record into the script Collision for the side the
        // message goes to; without the physics a handler that takes it is not called.
        if (ScriptingMethodGetParamCount(method) > 0)
        {
            IPhysics* physics = GetIPhysics();
            if (physics == nullptr)
                return;
            arguments.AddObject(
                physics->ConvertContactToScriptCollision(*reinterpret_cast<ContactEvent*>(data.data)));
        }
        break;
    case kMessageParameterCollision2D:
        // The 2D physics turns its contact record into the script Collision2D for the side the
        // message goes to; without the 2D physics a handler that takes it is not called.
        if (ScriptingMethodGetParamCount(method) > 0)
        {
            IPhysics2D* physics2D = GetIPhysics2D();
            if (physics2D == nullptr)
                return;
            arguments.AddObject(physics2D->ConvertCollision2D(reinterpret_cast<void*>(static_cast<uintptr_t>(data.data))));
        }
        break;
    default:
        // An engine object of that class; the pointer codes (a Vector3, root motion) are not
        // objects and never reach scripts, whose caches take no method for them.
        if (data.type > 0 && data.type < kClassIDCount)
            arguments.AddObject(
                GetScriptingWrapper(reinterpret_cast<Object*>(static_cast<uintptr_t>(data.data))));
        break;
    }
    // A parameterless handler takes the message without its data.
    invocation.AdjustArgumentsToMethod();
    ScriptingObjectPtr result = invocation.Invoke();
    if (invocation.exception == nullptr && result != nullptr)
        StartCoroutineIfEnumerator(method, result);
}

uint32_t ScriptBehaviour::GetSupportedMessages()
{
    if (GetInstance() == nullptr)
        return 0;
    auto filled = [this](const MessageIdentifier& message) {
        return message.messageID >= 0 && !GetMethod(kScriptMessageSlotCount + message.messageID).IsEmpty();
    };
    uint32_t mask = 0;
    if (filled(kOnCollisionEnter) || filled(kOnCollisionExit))
        mask |= kSupportsCollisionEnterExit;
    if (filled(kOnCollisionStay))
        mask |= kSupportsCollisionStay;
    if (filled(kOnWillRenderObject))
        mask |= kSupportsOnWillRenderObject;
    if (filled(kOnAnimatorMove))
        mask |= kSupportsOnAnimatorMove;
    if (filled(kOnAnimatorIK))
        mask |= kSupportsOnAnimatorIK;
    if (filled(kOnCollisionEnter2D) || filled(kOnCollisionExit2D) || filled(kOnCollisionStay2D))
        mask |= kSupportsCollision2D;
    return mask;
}
