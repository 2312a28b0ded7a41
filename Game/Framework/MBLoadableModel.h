// The base of the loadable model components: the load lock (with a time-out and a load id), the
// error state and the time-to-live.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/LoadableModelFaces.h"
#include "ScriptEngine/EngineAssembly.h"

// Subclasses supply DoLoad and DoUnload. DoLoad has to end in LoadSuccess or LoadFail, at once or
// later, or further loads are ignored until the lock times out.
class MBLoadableModel : public RevazErevav::ScriptBehaviour, public virtual LoadableModel
{
    SCRIPT_CLASS(MBLoadableModel, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBLoadableModel")
public:
    static constexpr float DEFAULT_LOAD_LOCK_TIMEOUT_SECONDS = 10.0f;

    // A handler added twice is stored twice.
    void add_LoadSucceeded(CvCallback* handler) override { LoadSucceeded.push_back(handler); }
    void remove_LoadSucceeded(CvCallback* handler) override { RemoveLastSame(LoadSucceeded, handler); }
    void add_LoadFailed(CvCallback* handler) override { LoadFailed.push_back(handler); }
    void remove_LoadFailed(CvCallback* handler) override { RemoveLastSame(LoadFailed, handler); }
    bool get_IsExpired() override;
    float get_LastSuccessfulLoadTime() override { return m_lastSuccessfulLoadTime; }
    // An error message is stored; the type is not consulted.
    bool get_IsError() override { return m_errorMessage != nullptr; }
    ErrorType get_ErrorType() override { return m_errorType; }
    ScriptString* get_ErrorMessage() override { return m_errorMessage; }
    void Unload() override;
    bool get_IsLoaded() override { return m_isLoaded; }
    // -1: never expires.
    float get_TTL() override { return -1.0f; }
    virtual void LoadSuccess();
    virtual void NotifyUpdate(bool success);
    void Load() override;
    virtual void DoLoad() = 0;
    bool CancelLoad() override;
    void Reload() override;
    virtual void DoUnload() = 0;
    // Read when the lock is taken. A model whose loads can take longer should return more, or a
    // second load may start beside the first.
    virtual float get_LoadLockTimeoutSeconds() { return DEFAULT_LOAD_LOCK_TIMEOUT_SECONDS; }

    // Marks the model as unloaded without calling DoUnload or clearing the error.
    void Unloaded();
    void LoadFail(ErrorType errorType, ScriptString* errorMessage);
    // Answers whether there were handlers to tell, not what they did.
    bool NotifyLoadSucceeded();
    bool NotifyLoadFailed();
    // Sets the flag and the time stamp only: no event is raised, and the lock and error stay as
    // they are.
    void SetIsLoaded(bool loaded);
    void ClearError();
    // True means the caller now holds the lock and must see that it is released; false leaves the
    // present holder's state unchanged.
    bool AcquireLoadLock();
    void ReleaseLoadLock();
    // The plain flag: it stays true after a time-out until the lock is released.
    bool IsLoadInProgress() const { return m_isLoadInProgress; }
    ScriptString* LoadId() const { return m_loadId; }

    ScriptString* m_errorMessage = nullptr;
    ErrorType m_errorType = ErrorType::NONE;
    bool m_isLoaded = false;
    bool m_isLoadInProgress = false;
    // A point in time on ModelNow's clock, not a duration; 0 after a release.
    float m_loadLockTimeout = 0.0f;
    // Also stamped by Unload, Unloaded and SetIsLoaded, so the time-to-live counts from those too.
    float m_lastSuccessfulLoadTime = 0.0f;
    // Null while no load holds the lock.
    ScriptString* m_loadId = nullptr;
    CvCallbackList LoadSucceeded;
    CvCallbackList LoadFailed;

private:
    bool LockHeld() const;
};
