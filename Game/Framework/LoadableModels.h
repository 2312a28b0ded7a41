// Loadable models: models whose data arrives later. MBLoadableModel holds the load lock (with
// a time-out and a load id), the error state and the time-to-live; AbstractCoLoadableModel
// loads through a coroutine and makes a second caller wait for the running load; the polling
// components reload a model at its time-to-live. Script code over the presenter bases.
//
// LoadSucceeded / LoadFailed take void(const CvCallback&, ScriptObject* sender, System::EventArgs*).
#pragma once

#include <mutex>

#include "Game/Framework/Presenters.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

enum class ErrorType : int32_t
{
    NONE = 0,
    NETWORK = 1,
    INVALID_RESPONSE = 2,
    RESPONSE_ERROR_MESSAGE = 3,
    TIMEOUT = 4,
    FAIL = 5
};
SCRIPT_ENUM(ErrorType, kGameAssemblyName, "", "ErrorType");

namespace Framework
{
// The enumerator's name ("TIMEOUT"), or its number for a value without one.
std::string ErrorTypeName(ErrorType type);
}

struct LoadableModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(LoadableModel, kGameAssemblyName, "", "LoadableModel")
public:
    virtual void add_LoadSucceeded(CvCallback* handler) = 0;
    virtual void remove_LoadSucceeded(CvCallback* handler) = 0;
    virtual void add_LoadFailed(CvCallback* handler) = 0;
    virtual void remove_LoadFailed(CvCallback* handler) = 0;
    virtual bool get_IsLoaded() = 0;
    virtual bool get_IsExpired() = 0;
    virtual float get_LastSuccessfulLoadTime() = 0;
    virtual float get_TTL() = 0;
    virtual bool get_IsError() = 0;
    virtual ErrorType get_ErrorType() = 0;
    virtual ScriptString* get_ErrorMessage() = 0;
    virtual void Load() = 0;
    virtual bool CancelLoad() = 0;
    virtual void Reload() = 0;
    virtual void Unload() = 0;
};

struct CoLoadableModel
{
    SCRIPT_VIRTUAL_INTERFACE(CoLoadableModel, kGameAssemblyName, "", "CoLoadableModel")
public:
    virtual ~CoLoadableModel() = default;
    virtual ScriptObject* LoadCoroutine() = 0;
};

class MBLoadableModel : public RevazErevav::ScriptBehaviour, public virtual LoadableModel
{
    SCRIPT_CLASS(MBLoadableModel, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBLoadableModel")
public:
    static constexpr float DEFAULT_LOAD_LOCK_TIMEOUT_SECONDS = 10.0f;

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
    virtual float get_LoadLockTimeoutSeconds() { return DEFAULT_LOAD_LOCK_TIMEOUT_SECONDS; }

    void Unloaded();
    void LoadFail(ErrorType errorType, ScriptString* errorMessage);
    bool NotifyLoadSucceeded();
    bool NotifyLoadFailed();
    void SetIsLoaded(bool loaded);
    void ClearError();
    bool AcquireLoadLock();
    void ReleaseLoadLock();
    bool IsLoadInProgress() const { return m_isLoadInProgress; }
    ScriptString* LoadId() const { return m_loadId; }

    ScriptString* m_errorMessage = nullptr;
    ErrorType m_errorType = ErrorType::NONE;
    bool m_isLoaded = false;
    bool m_isLoadInProgress = false;
    float m_loadLockTimeout = 0.0f;
    float m_lastSuccessfulLoadTime = 0.0f;
    ScriptString* m_loadId = nullptr;
    CvCallbackList LoadSucceeded;
    CvCallbackList LoadFailed;

private:
    bool LockHeld() const;
};

class AbstractCoLoadableModel : public MBLoadableModel, public virtual CoLoadableModel
{
    SCRIPT_CLASS(AbstractCoLoadableModel, MBLoadableModel, kGameAssemblyName, "", "AbstractCoLoadableModel")
public:
    static constexpr float COLOAD_WAIT_SECONDS = 300.0f;

    void Load() override;
    bool CancelLoad() override;
    // Loading always goes through the coroutine: raises NotSupportedException.
    void DoLoad() override;
    ScriptObject* LoadCoroutine() override;
    // The concrete load; it ends by calling LoadSuccess or LoadFail.
    virtual ScriptObject* DoLoadCoroutine() = 0;
    ScriptObject* WaitLoadCoroutine();
};

// Reloads its model every TTL seconds; LoadableModelPolling only while the device reports a
// network, LoadableModelIgnoreInternetPolling always.
class LoadableModelPolling : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LoadableModelPolling, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LoadableModelPolling")
public:
    MBLoadableModel* get_Model() { return m_model; }
    void set_Model(MBLoadableModel* value) { m_model = value; }
    bool get_IsPolling() const { return m_isPolling; }
    void StartPolling(bool immediate);
    void StopPolling();
    ScriptObject* DoPolling(bool immediate);
    virtual bool IgnoresInternet() const { return false; }

    MBLoadableModel* m_model = nullptr;
    bool m_isPolling = false;
};

class LoadableModelIgnoreInternetPolling : public LoadableModelPolling
{
    SCRIPT_CLASS(LoadableModelIgnoreInternetPolling, LoadableModelPolling, kGameAssemblyName, "",
                 "LoadableModelIgnoreInternetPolling")
public:
    bool IgnoresInternet() const override { return true; }
};
