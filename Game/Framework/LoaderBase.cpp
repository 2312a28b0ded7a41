/*
 * Starts a load as a coroutine on a host object and reports its outcome. LoadObject keeps one
 * callback and starts the LoadRoutine of the derived class, which later leads to Report for the
 * events and that callback. DestroyHost gives the host up, and the next LoadObject then makes a
 * new one.
 */
#include "Game/Framework/LoaderBase.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadResult.h"

namespace Corvane
{
void LoaderBase::LoadObject(CvCallback* callback)
{
    if (pendingCallback != nullptr)
    {
        Framework::LogWarning("FOUND ZOMBIE CALLBACK");
        CvCallback* zombie = pendingCallback;
        // Cleared before the call, so a load started from inside the callback does not find it
        // pending again.
        pendingCallback = nullptr;
        // The earlier load has not reported yet, so the flag only tells whether the loader holds
        // an object right now.
        zombie->Call<void, LoadResult*>(ScriptNew<LoadResult>(static_cast<Loader*>(this), loadedObject != nullptr));
    }
    pendingCallback = callback;
    if (!Framework::IsAlive(m_coroutineMgr) || !Framework::IsAlive(m_coroutineMgr->get_gameObject()))
    {
        auto* host = ScriptNew<RevazErevav::GameObject>(
            Framework::Text("Loader-" + Framework::TypeName(m_objectType)));
        m_coroutineMgr = host->AddComponent<RevazErevav::ScriptBehaviour>();
    }
    m_coroutineMgr->StartCoroutine(LoadRoutine());
}

void LoaderBase::Report(bool success)
{
    RaiseEvent(success ? LoadSucceeded : LoadFailed, static_cast<Loader*>(this));
    if (pendingCallback != nullptr)
    {
        CvCallback* callback = pendingCallback;
        pendingCallback = nullptr;
        callback->Call<void, LoadResult*>(ScriptNew<LoadResult>(static_cast<Loader*>(this), success));
    }
}

void LoaderBase::DestroyHost()
{
    if (Framework::IsAlive(m_coroutineMgr))
        RevazErevav::Object::Destroy(m_coroutineMgr->get_gameObject());
    m_coroutineMgr = nullptr;
}
}

SCRIPT_MEMBERS(Corvane::LoaderBase)
{
    builder.Abstract();
    builder.Interface<Corvane::Loader>();
    SCRIPT_FIELD(m_coroutineMgr).NotSerialized();
    SCRIPT_FIELD(isError).NotSerialized();
    SCRIPT_FIELD(loadedObject).NotSerialized();
    SCRIPT_FIELD(pendingCallback).NotSerialized();
}
