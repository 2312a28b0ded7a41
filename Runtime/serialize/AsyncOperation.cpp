#include "Runtime/serialize/AsyncOperation.h"

#include "Runtime/core/objects/PPtr.h"

void AsyncOperation::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    // The thread that drops the last reference deletes; every earlier write of the other
    // holders is visible to it through the full barrier of the decrement.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void AsyncOperation::SetCompletionCallback(CompletionCallback callback, Object* object, void* userData,
                                           CleanupCallback cleanup)
{
    m_CompletionCallback = callback;
    m_CompletionObject = object != nullptr ? object->GetInstanceID() : 0;
    m_UserData = userData;
    m_CleanupCallback = cleanup;
}

void AsyncOperation::InvokeCompletionCallback()
{
    if (m_CompletionCallback == nullptr)
        return;
    const CompletionCallback callback = m_CompletionCallback;
    const CleanupCallback cleanup = m_CleanupCallback;
    void* userData = m_UserData;
    const InstanceID objectID = m_CompletionObject;
    // Cleared first: a callback that registers again or cancels must not see this registration.
    m_CompletionCallback = nullptr;
    m_CleanupCallback = nullptr;
    m_UserData = nullptr;
    m_CompletionObject = 0;

    if (Object* object = DereferencePPtr(objectID))
        callback(object, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CancelCompletionCallback()
{
    if (m_CompletionCallback == nullptr)
        return;
    const CleanupCallback cleanup = m_CleanupCallback;
    void* userData = m_UserData;
    m_CompletionCallback = nullptr;
    m_CleanupCallback = nullptr;
    m_UserData = nullptr;
    m_CompletionObject = 0;
    if (cleanup != nullptr)
        cleanup(userData);
}
