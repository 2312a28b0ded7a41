/*
 * Loads models under a lock that expires, and reloads them on a timer. Load takes the lock and
 * starts the work; LoadSuccess and LoadFail release it, record the outcome and then raise the
 * matching event. In the coroutine variant a caller that finds the lock held waits for the running
 * load instead of starting a second one, and fails that load if the wait grows too long. Polling
 * simply calls Load again every TTL, so the same lock also keeps a slow load from being started
 * twice.
 */
#include "Game/Framework/LoadableModels.h"

#include "Game/Framework/RoutineState.h"

#include <limits>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/YieldInstructions.h"

namespace
{
// One mutual-exclusion section for every model: all callers are on the main thread, so the
// section only keeps the test and the taking of the load lock together.
std::recursive_mutex g_LoadLockSection;

float ModelNow()
{
    return RevazErevav::Time::get_time();
}

std::string ModelNumber(float value)
{
    return ScriptRuntime::FormatFloat(value, "");
}

std::string ModelPrefix(const ScriptObject* object)
{
    return "[" + ModelNumber(ModelNow()) + "] " + Framework::TypeNameOf(object);
}
}

namespace Framework
{
std::string ErrorTypeName(ErrorType type)
{
    switch (type)
    {
    case ErrorType::NONE: return "NONE";
    case ErrorType::NETWORK: return "NETWORK";
    case ErrorType::INVALID_RESPONSE: return "INVALID_RESPONSE";
    case ErrorType::RESPONSE_ERROR_MESSAGE: return "RESPONSE_ERROR_MESSAGE";
    case ErrorType::TIMEOUT: return "TIMEOUT";
    case ErrorType::FAIL: return "FAIL";
    }
    return std::to_string(static_cast<int32_t>(type));
}
}

bool MBLoadableModel::get_IsExpired()
{
    const float ttl = get_TTL();
    // A negative TTL means the data never expires.
    if (ttl < 0.0f)
        return false;
    // With a TTL of 60 and a load at time 100, the model is still fresh at 160 and expired just
    // after. Unload stamps this time too, so an unloaded model also counts as fresh for one TTL.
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
    // The lock and the state are settled before the event is raised, so a handler sees the
    // finished state and can start another load at once.
    ReleaseLoadLock();
    m_isLoaded = true;
    m_lastSuccessfulLoadTime = ModelNow();
    NotifyUpdate(true);
}

void MBLoadableModel::LoadFail(ErrorType errorType, ScriptString* errorMessage)
{
    // A failure leaves the loaded flag and the last load time alone: a model loaded earlier still
    // counts as loaded, now with an error beside it.
    Framework::LogWarning(ModelPrefix(this) + "::LoadFail: " + Framework::Utf8(errorMessage));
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
    // The result tells whether there was any handler to call, not whether the load went well.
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
    // While another load holds the lock the call does nothing: no wait, no error, no event.
    if (AcquireLoadLock())
        DoLoad();
}

bool MBLoadableModel::CancelLoad()
{
    // Frees the lock but cannot stop work that DoLoad has begun, hence the false.
    ReleaseLoadLock();
    return false;
}

void MBLoadableModel::Reload()
{
    LoadableModel* self = this;
    // The order matters: Unload clears the old error and data, and Load would be turned away if
    // the cancel had not released the lock first.
    self->CancelLoad();
    self->Unload();
    self->Load();
}

// Only marks the model as unloaded; unlike Unload it neither calls DoUnload nor clears the error.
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
    // A quick test outside the section; it is repeated inside, where test and taking belong
    // together.
    if (LockHeld())
        return false;
    std::lock_guard<std::recursive_mutex> section(g_LoadLockSection);
    if (LockHeld())
        return false;
    m_isLoadInProgress = true;
    // Taken at time 10 with a time-out of 30, the lock is held up to 40, and after that the next
    // caller may take it although nobody released it.
    m_loadLockTimeout = ModelNow() + get_LoadLockTimeoutSeconds();
    // The id names this one load, so a waiting caller can tell it from a later load of the same
    // model.
    m_loadId = Framework::Text(std::to_string(RevazErevav::Random::Range(0, 2147483647)) + "-" + ModelNumber(ModelNow()));
    return true;
}

void MBLoadableModel::ReleaseLoadLock()
{
    m_isLoadInProgress = false;
    m_loadLockTimeout = 0.0f;
    m_loadId = nullptr;
}

namespace
{
bool LoadCoroutineStep(FrameworkRoutine& routine)
{
    auto* model = static_cast<AbstractCoLoadableModel*>(routine.self);
    // Resumed once the inner coroutine has ended; nothing is left to do.
    if (routine.state != 0)
        return false;
    // The lock is taken when this coroutine first runs, not when LoadCoroutine is called. The
    // winner loads and the others wait. The inner coroutine is started on the model, so CancelLoad
    // stops it as well.
    ScriptObject* inner = model->AcquireLoadLock() ? model->DoLoadCoroutine() : model->WaitLoadCoroutine();
    return routine.Yield(1, model->StartCoroutine(inner));
}

bool WaitLoadStep(FrameworkRoutine& routine)
{
    auto* model = static_cast<AbstractCoLoadableModel*>(routine.self);
    // What a waiting caller remembers: the end of its wait and the load it waits for.
    RoutineState* wait = Framework::StateOf(routine);
    const std::string type = Framework::TypeNameOf(model);
    // The first step notes the deadline and the load's id, then goes on to the flag test below, so
    // a load already finished ends the wait at once.
    if (routine.state == 0)
    {
        wait->time = ModelNow() + AbstractCoLoadableModel::COLOAD_WAIT_SECONDS;
        wait->text = model->m_loadId;
        Framework::LogInfo(ModelPrefix(model) + "::WaitLoadCoroutine COLOAD begin wait: LoadId=" +
                           Framework::Utf8(wait->text) + ", timeout=" + ModelNumber(wait->time));
    }
    else if (ModelNow() > wait->time && !static_cast<LoadableModel*>(model)->get_IsLoaded() &&
             ScriptStringEqual()(model->m_loadId, wait->text))
    {
        // Reached only if the model is not loaded and the load waited for is still the current
        // one. LoadFail clears the id, so other callers waiting for the same load find no match
        // and finish without reporting a second failure.
        Framework::LogInfo(ModelPrefix(model) + "::WaitLoadCoroutine COLOAD TIMEOUT");
        model->LoadFail(ErrorType::TIMEOUT,
                        Framework::Text("Coload timeout for model " + ScriptRuntime::ClassGetFullName(model->GetScriptClass())));
        return false;
    }
    // Tests the flag rather than LockHeld: an expired lock that nobody released still keeps
    // callers waiting, looking again each frame.
    if (model->m_isLoadInProgress)
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    Framework::LogInfo(ModelPrefix(model) + "::WaitLoadCoroutine COLOAD COMPLETE");
    return false;
}
}

void AbstractCoLoadableModel::Load()
{
    // Clears the last error even when the coroutine then only waits for a load already running.
    ClearError();
    StartCoroutine(static_cast<CoLoadableModel*>(this)->LoadCoroutine());
}

bool AbstractCoLoadableModel::CancelLoad()
{
    // Stops the loading and the waiting coroutines together, as both run on this model. Neither
    // event is raised, so listeners do not hear of a cancel.
    StopAllCoroutines();
    ReleaseLoadLock();
    return true;
}

void AbstractCoLoadableModel::DoLoad()
{
    // Load is overridden to go through LoadCoroutine, so the direct path of the base class has no
    // meaning here.
    Framework::RaiseNotSupported();
}

ScriptObject* AbstractCoLoadableModel::LoadCoroutine()
{
    return FrameworkRoutine::Make(&LoadCoroutineStep, this);
}

ScriptObject* AbstractCoLoadableModel::WaitLoadCoroutine()
{
    // Each waiting caller gets its own RoutineState, as deadlines and ids differ between them.
    return FrameworkRoutine::Make(&WaitLoadStep, this, ScriptNew<RoutineState>());
}

namespace
{
bool PollingStep(FrameworkRoutine& routine)
{
    auto* polling = static_cast<LoadableModelPolling*>(routine.self);
    MBLoadableModel* model = polling->m_model;
    // Read again on every step, so a changed TTL applies from the next wait on.
    const float ttl = model != nullptr ? static_cast<LoadableModel*>(model)->get_TTL() : -1.0f;
    if (routine.state == 0)
    {
        if (routine.argument == nullptr)  // not immediate
            return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(ttl));
    }
    const std::string name = polling->IgnoresInternet() ? "LoadableModelIgnoreInternetPolling" : "LoadableModelPolling";
    Framework::LogInfo("[" + ModelNumber(ModelNow()) + "] " + name + "::DoPolling: POLLING : " +
                       (model != nullptr ? Framework::Utf8(model->get_gameObject()->get_name()) : std::string()) + "...");
    // The network check is made per round; Load itself may still decline if the lock is held.
    if (model != nullptr &&
        (polling->IgnoresInternet() ||
         RevazErevav::Application::get_internetReachability() != RevazErevav::NetworkReachability::NotReachable))
        static_cast<LoadableModel*>(model)->Load();
    return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(ttl));
}
}

void LoadableModelPolling::StartPolling(bool immediate)
{
    // StopAllCoroutines also makes a second StartPolling a restart: the wait begins anew.
    StopAllCoroutines();
    m_isPolling = false;
    StartCoroutine(DoPolling(immediate));
    m_isPolling = true;
}

void LoadableModelPolling::StopPolling()
{
    StopAllCoroutines();
    m_isPolling = false;
}

ScriptObject* LoadableModelPolling::DoPolling(bool immediate)
{
    // Null stands for "wait one TTL first", any object for "load now".
    return FrameworkRoutine::Make(&PollingStep, this, immediate ? Framework::BoxBool(true) : nullptr);
}

SCRIPT_MEMBERS(LoadableModel)
{
    builder.Interface<Model>();
}

SCRIPT_MEMBERS(CoLoadableModel)
{
}

SCRIPT_MEMBERS(MBLoadableModel)
{
    builder.Abstract();
    builder.Interface<LoadableModel>();
    // The load state below lives only at run time: it is registered but not serialized.
    SCRIPT_FIELD(m_errorMessage).NotSerialized();
    SCRIPT_FIELD(m_errorType).NotSerialized();
    SCRIPT_FIELD(m_isLoaded).NotSerialized();
    SCRIPT_FIELD(m_isLoadInProgress).NotSerialized();
    SCRIPT_FIELD(m_loadLockTimeout).NotSerialized();
    SCRIPT_FIELD(m_lastSuccessfulLoadTime).NotSerialized();
    SCRIPT_FIELD(m_loadId).NotSerialized();
}

SCRIPT_MEMBERS(AbstractCoLoadableModel)
{
    builder.Abstract();
    builder.Interface<CoLoadableModel>();
}

SCRIPT_MEMBERS(LoadableModelPolling)
{
    SCRIPT_FIELD(m_model);
    SCRIPT_FIELD(m_isPolling).NotSerialized();
}

SCRIPT_MEMBERS(LoadableModelIgnoreInternetPolling)
{
}
