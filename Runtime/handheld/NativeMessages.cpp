/*
 * Collects messages in one locked vector and turns them into script calls. Push appends; Deliver
 * takes the entries in order, looks up the object, converts the value to a managed object and
 * hands it to SendScriptMessage, then empties the vector. NativeSendMessage is the C-string way in
 * and queues a text value. A message without a matching object or receiver is reported on the
 * console and not kept for another try.
 */
#include "Runtime/handheld/NativeMessages.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptMessages.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
// Lists nested deeper than this convert to no argument. Used only under the queue's lock.
constexpr int kMaximumNativeValueDepth = 10;
// Current recursion level of ConvertNativeValue, back at 0 once the outermost call returns.
int gNativeValueDepth = 0;

template <class T>
ScriptingObjectPtr BoxNativeValue(ScriptingClassPtr klass, T value)
{
    if (klass == nullptr)
        return nullptr;
    return ScriptRuntime::BoxValue(klass, &value);
}

ScriptingObjectPtr ConvertNativeValue(const NativeMessageValue& value)
{
    ScriptingObjectPtr result = nullptr;
    // Counting happens before the test, so the decrement below is matched even for a value that is
    // too deep. An outermost list is level 1; a tenth nested list is still made, but its elements
    // are at level 11 and become null.
    if (++gNativeValueDepth <= kMaximumNativeValueDepth)
    {
        const CommonScriptingClasses& classes = GetScriptingManager().GetCommonClasses();
        switch (value.kind)
        {
        case NativeMessageValue::kInteger: result = BoxNativeValue(classes.int32, value.intValue); break;
        case NativeMessageValue::kFloat: result = BoxNativeValue(classes.floatSingle, value.floatValue); break;
        case NativeMessageValue::kText:
            result = ScriptingStringNewWithLength(value.text.data(), value.text.size());
            break;
        case NativeMessageValue::kList:
        {
            const int32_t length = static_cast<int32_t>(value.list.size());
            // The elements are object references, with numbers boxed, so one list can mix
            // integers, floats, texts and further lists.
            ScriptArray* array = ScriptingArrayNew(classes.systemObject, sizeof(ScriptingObjectPtr), length);
            for (int32_t i = 0; i < length; ++i)
                ScriptingArraySetObject(array, i, ConvertNativeValue(value.list[static_cast<size_t>(i)]));
            result = array;
            break;
        }
        default: break;
        }
    }
    --gNativeValueDepth;
    return result;
}
} // namespace

NativeMessageQueue& NativeMessageQueue::Get()
{
    // Never destroyed: plug-in threads may still send while the process exits.
    static NativeMessageQueue* const queue = new NativeMessageQueue();
    return *queue;
}

void NativeMessageQueue::Push(size_t count, const NativeMessage* messages)
{
    Mutex_AutoLock lock(m_Mutex);
    // The batch goes in under one lock, so its messages stay together and in order, with no other
    // thread's message between them.
    m_Messages.insert(m_Messages.end(), messages, messages + count);
}

void NativeMessageQueue::Push(NativeMessage&& message)
{
    Mutex_AutoLock lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

size_t NativeMessageQueue::GetCount()
{
    Mutex_AutoLock lock(m_Mutex);
    return m_Messages.size();
}

void NativeMessageQueue::Deliver()
{
    Mutex_AutoLock lock(m_Mutex);
    // The length is read at every step: scripts called here may append to the queue, which may
    // also move its storage, so each message's names are copied out before scripts run.
    for (size_t i = 0; i < m_Messages.size(); ++i)
    {
        const std::string objectName = m_Messages[i].objectName;
        // The path is resolved at delivery, not when the message was sent, so what counts is
        // whether the object exists now.
        Transform* transform = FindGameObjectByPath(objectName.c_str());
        GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
        if (gameObject == nullptr)
        {
            PrintConsole("SendMessage: object %s not found!\n", objectName.c_str());
            continue;
        }
        const std::string methodName = m_Messages[i].methodName;
        // Conversion is finished before the call, so no reference into the vector is in use when a
        // script's own send makes it grow.
        ScriptingObjectPtr argument = ConvertNativeValue(m_Messages[i].value);
        if (!SendScriptMessage(*gameObject, methodName.c_str(), argument))
            PrintConsole("SendMessage: object %s does not have receiver for function %s!\n", objectName.c_str(),
                         methodName.c_str());
    }
    // Emptied only after the loop, which keeps the index valid; GetCount called from a script
    // during delivery still includes messages already handled.
    m_Messages.clear();
}

void NativeSendMessage(const char* objectName, const char* methodName, const char* message)
{
    NativeMessage entry;
    if (objectName != nullptr)
        entry.objectName = objectName;
    if (methodName != nullptr)
        entry.methodName = methodName;
    entry.value.kind = NativeMessageValue::kText;
    // The two numbers are only filler here: for a text value, ConvertNativeValue reads nothing but
    // the text.
    entry.value.intValue = -1;
    entry.value.floatValue = -1.0f;
    if (message != nullptr)
        entry.value.text = message;
    NativeMessageQueue::Get().Push(std::move(entry));
}
