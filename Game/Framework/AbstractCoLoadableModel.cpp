/*
 * Runs a model's load as script coroutines, one load at a time. Load starts LoadCoroutine, which
 * tries the load lock: the caller that gets it runs the subclass's DoLoadCoroutine, and one that
 * does not runs WaitLoadCoroutine, which looks again each frame until the load is no longer in
 * progress. CancelLoad stops the coroutines and gives the lock back.
 */
#include "Game/Framework/AbstractCoLoadableModel.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LoadableModelSupport.h"
#include "Game/Framework/RoutineState.h"
#include "ScriptEngine/YieldInstructions.h"

namespace
{
bool LoadCoroutineStep(FrameworkRoutine& routine)
{
    auto* model = static_cast<AbstractCoLoadableModel*>(routine.self);
    // State 0 starts the inner routine and yields on it; the next step comes in state 1 and ends
    // this one.
    if (routine.state != 0)
        return false;
    ScriptObject* inner = model->AcquireLoadLock() ? model->DoLoadCoroutine() : model->WaitLoadCoroutine();
    return routine.Yield(1, model->StartCoroutine(inner));
}

bool WaitLoadStep(FrameworkRoutine& routine)
{
    auto* model = static_cast<AbstractCoLoadableModel*>(routine.self);
    // What a waiting caller remembers: the end of its wait and the load it waits for.
    RoutineState* wait = Framework::StateOf(routine);
    const std::string type = Framework::TypeNameOf(model);
    // The first step only notes the deadline and load id; with a 300 s limit, a wait begun at 10
    // may time out after 310. The id must still match, so an old waiter does not fail a newer
    // load.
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
        Framework::LogInfo(ModelPrefix(model) + "::WaitLoadCoroutine COLOAD TIMEOUT");
        model->LoadFail(ErrorType::TIMEOUT,
                        Framework::Text("Coload timeout for model " + ScriptRuntime::ClassGetFullName(model->GetScriptClass())));
        return false;
    }
    // The wait ends once no load is in progress, whether it succeeded or failed.
    if (model->m_isLoadInProgress)
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    Framework::LogInfo(ModelPrefix(model) + "::WaitLoadCoroutine COLOAD COMPLETE");
    return false;
}
}

void AbstractCoLoadableModel::Load()
{
    ClearError();
    StartCoroutine(static_cast<CoLoadableModel*>(this)->LoadCoroutine());
}

bool AbstractCoLoadableModel::CancelLoad()
{
    // A stopped load never reaches its LoadSuccess or LoadFail call, so the lock has to be
    // released here.
    StopAllCoroutines();
    ReleaseLoadLock();
    return true;
}

void AbstractCoLoadableModel::DoLoad()
{
    Framework::RaiseNotSupported();
}

ScriptObject* AbstractCoLoadableModel::LoadCoroutine()
{
    return FrameworkRoutine::Make(&LoadCoroutineStep, this);
}

ScriptObject* AbstractCoLoadableModel::WaitLoadCoroutine()
{
    return FrameworkRoutine::Make(&WaitLoadStep, this, ScriptNew<RoutineState>());
}

SCRIPT_MEMBERS(AbstractCoLoadableModel)
{
    builder.Abstract();
    builder.Interface<CoLoadableModel>();
}
