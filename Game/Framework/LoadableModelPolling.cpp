/*
 * Drives a model's periodic reload with one endless coroutine. StartPolling replaces whatever
 * coroutine is running with a new one, and each step of it loads the model and then waits the
 * model's TTL. Only stopping the coroutines ends the loop, as the step never reports that it is
 * done.
 */
#include "Game/Framework/LoadableModelPolling.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadableModelFaces.h"
#include "Game/Framework/LoadableModelSupport.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/YieldInstructions.h"

namespace
{
bool PollingStep(FrameworkRoutine& routine)
{
    auto* polling = static_cast<LoadableModelPolling*>(routine.self);
    MBLoadableModel* model = polling->m_model;
    const float ttl = model != nullptr ? static_cast<LoadableModel*>(model)->get_TTL() : -1.0f;
    if (routine.state == 0)
    {
        // Without the immediate flag the first load comes one TTL after the start; resuming in
        // state 1 skips this branch.
        if (routine.argument == nullptr)  // not immediate
            return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(ttl));
    }
    const std::string name = polling->IgnoresInternet() ? "LoadableModelIgnoreInternetPolling" : "LoadableModelPolling";
    Framework::LogInfo("[" + ModelNumber(ModelNow()) + "] " + name + "::DoPolling: POLLING : " +
                       (model != nullptr ? Framework::Utf8(model->get_gameObject()->get_name()) : std::string()) + "...");
    // A round that finds the device offline is skipped, and the next try comes a full TTL later,
    // not when the network returns.
    if (model != nullptr &&
        (polling->IgnoresInternet() ||
         RevazErevav::Application::get_internetReachability() != RevazErevav::NetworkReachability::NotReachable))
        static_cast<LoadableModel*>(model)->Load();
    return routine.Yield(1, ScriptNew<RevazErevav::WaitForSeconds>(ttl));
}
}

void LoadableModelPolling::StartPolling(bool immediate)
{
    // Ends an earlier loop first, or two loops would reload the same model.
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
    // The step only tests the argument for null, so the boxed value just marks an immediate start.
    return FrameworkRoutine::Make(&PollingStep, this, immediate ? Framework::BoxBool(true) : nullptr);
}

SCRIPT_MEMBERS(LoadableModelPolling)
{
    SCRIPT_FIELD(m_model);
    SCRIPT_FIELD(m_isPolling).NotSerialized();
}
