/*
 * Runs the life of a loadable model around a lock that lets one load run at a time. Load takes the
 * lock and calls the subclass's DoLoad, which reports back through LoadSuccess or LoadFail; these
 * release the lock, record the outcome and raise the matching event. A lock past its time-out
 * counts as free, so a load that never reports does not block later ones for good. Times are read
 * from ModelNow throughout.
 */
#include "Game/Framework/MBLoadableModel.h"

#include <mutex>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadableModelSupport.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Random.h"

namespace
{
// One mutual-exclusion section for every model: all callers are on the main thread, so the
// section only keeps the test and the taking of the load lock together.
std::recursive_mutex g_LoadLockSection;
}

bool MBLoadableModel::get_IsExpired()
{
    const float ttl = get_TTL();
    if (ttl < 0.0f)
        return false;
    // With a time-to-live of 30 and a stamp of 100, the model is still valid at 130 and expired
    // just after. A time-to-live of 0 expires as soon as the clock moves on.
    return ModelNow() > get_LastSuccessfulLoadTime() + ttl;
}

void MBLoadableModel::Unload()
{
    ClearError();
    DoUnload();
    m_isLoaded = false;
    m_lastSuccessfulLoadTime = ModelNow();
}

void MBLoadableModel::LoadSuccess()
{
    // Released before the handlers run, so that a handler can start the next load.
    ReleaseLoadLock();
    m_isLoaded = true;
    m_lastSuccessfulLoadTime = ModelNow();
    NotifyUpdate(true);
}

void MBLoadableModel::LoadFail(ErrorType errorType, ScriptString* errorMessage)
{
    Framework::LogWarning(ModelPrefix(this) + "::LoadFail: " + Framework::Utf8(errorMessage));
    // The lock is freed and the error stored before the event, so handlers can read the error and
    // call Load again. m_isLoaded is left alone: data from an earlier load still counts as loaded.
    ReleaseLoadLock();
    m_errorType = errorType;
    m_errorMessage = errorMessage;
    NotifyUpdate(false);
}

void MBLoadableModel::NotifyUpdate(bool success)
{
    if (success)
        NotifyLoadSucceeded();
    else
        NotifyLoadFailed();
}

bool MBLoadableModel::NotifyLoadSucceeded()
{
    if (LoadSucceeded.empty())
        return false;
    RaiseEvent(LoadSucceeded, static_cast<ScriptObject*>(this), System::EventArgs::get_Empty());
    return true;
}

bool MBLoadableModel::NotifyLoadFailed()
{
    if (LoadFailed.empty())
        return false;
    RaiseEvent(LoadFailed, static_cast<ScriptObject*>(this), System::EventArgs::get_Empty());
    return true;
}

void MBLoadableModel::Load()
{
    // While another load holds the lock the call is dropped, not queued, and no event is raised.
    if (AcquireLoadLock())
        DoLoad();
}

bool MBLoadableModel::CancelLoad()
{
    // Frees the lock only; work that DoLoad has already started is not stopped here, and the
    // answer is false in each case.
    ReleaseLoadLock();
    return false;
}

void MBLoadableModel::Reload()
{
    // The cancel comes first because a lock still held would make the final Load do nothing.
    LoadableModel* self = this;
    self->CancelLoad();
    self->Unload();
    self->Load();
}

void MBLoadableModel::Unloaded()
{
    m_isLoaded = false;
    m_lastSuccessfulLoadTime = ModelNow();
}

void MBLoadableModel::SetIsLoaded(bool loaded)
{
    m_isLoaded = loaded;
    m_lastSuccessfulLoadTime = ModelNow();
}

void MBLoadableModel::ClearError()
{
    m_errorType = ErrorType::NONE;
    m_errorMessage = nullptr;
}

// A lock older than its time-out counts as free.
bool MBLoadableModel::LockHeld() const
{
    return m_isLoadInProgress && !(ModelNow() > m_loadLockTimeout);
}

bool MBLoadableModel::AcquireLoadLock()
{
    // A quick test before entering the section; it is repeated inside, where test and taking
    // belong together.
    if (LockHeld())
        return false;
    std::lock_guard<std::recursive_mutex> section(g_LoadLockSection);
    if (LockHeld())
        return false;
    m_isLoadInProgress = true;
    // Taken at 100 with the default of 10 seconds, the lock holds up to 110; after that the next
    // Load takes it over.
    m_loadLockTimeout = ModelNow() + get_LoadLockTimeoutSeconds();
    // A random number and the time, made anew at each taking, so that one load can be told from
    // the next.
    m_loadId = Framework::Text(std::to_string(RevazErevav::Random::Range(0, 2147483647)) + "-" + ModelNumber(ModelNow()));
    return true;
}

void MBLoadableModel::ReleaseLoadLock()
{
    m_isLoadInProgress = false;
    m_loadLockTimeout = 0.0f;
    m_loadId = nullptr;
}

SCRIPT_MEMBERS(MBLoadableModel)
{
    // The state fields below are marked as not serialized, so it is not saved with the component.
    builder.Abstract();
    builder.Interface<LoadableModel>();
    SCRIPT_FIELD(m_errorMessage).NotSerialized();
    SCRIPT_FIELD(m_errorType).NotSerialized();
    SCRIPT_FIELD(m_isLoaded).NotSerialized();
    SCRIPT_FIELD(m_isLoadInProgress).NotSerialized();
    SCRIPT_FIELD(m_loadLockTimeout).NotSerialized();
    SCRIPT_FIELD(m_lastSuccessfulLoadTime).NotSerialized();
    SCRIPT_FIELD(m_loadId).NotSerialized();
}
