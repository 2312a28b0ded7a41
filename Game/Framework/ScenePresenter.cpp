/*
 * Initialises a scene's presenter once and moves it between places. Init starts the initialisation
 * coroutine and otherwise only reports whether it has completed; GoToPlace changes place at once
 * when it has, or else starts a coroutine that waits. ChangePlace makes the move, and only an
 * accepted place that differs from the current one becomes currentPlace.
 */
#include "Game/Framework/ScenePresenter.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/AppNotifications.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/App/PlaceHistory.h"
#include "Game/Framework/App/ScenePlacePresenterRegistry.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/ScenePresenterSupport.h"

using Corvane::App::IndexedScenePlace;
using Corvane::App::Place;
using Corvane::App::PlaceController;

bool ScenePresenter::Init()
{
    if (!m_sceneInitBegan)
    {
        // Returning here leaves m_sceneInitBegan false, so the next Init tries again and the
        // scene's own initialisation is still to come.
        if (AppStartup::StartOnce())
            return m_sceneInitComplete;
        static_cast<Presenter*>(this)->Reset();
        // Set before the coroutine starts: its first step can run inside StartCoroutine, and an
        // Init called from there must not start a second one.
        m_sceneInitBegan = true;
        StartCoroutine(InitAndAssumeControl());
    }
    // Read after StartCoroutine, so an initialisation that finishes within that call already
    // answers true.
    return m_sceneInitComplete;
}

ScriptObject* ScenePresenter::InitAndAssumeControl()
{
    return FrameworkRoutine::Make(&InitAndAssumeControlStep<ScenePresenter>, this);
}

ScriptObject* ScenePresenter::WaitForInitThenGoTo(Place* place)
{
    return FrameworkRoutine::Make(&WaitForInitThenGoToStep<ScenePresenter>, this, FrameworkObjectOf(place));
}

void ScenePresenter::Go()
{
    static_cast<PlaceController*>(this)->GoToPlace(get_defaultPlace());
}

// Once initialised the answer is the change's own, so a refused change reads false (an answer
// of true whatever happened would report a refused change as made); a change deferred until
// initialisation completes answers true.
bool ScenePresenter::GoToPlace(Place* place)
{
    if (Init())
        return ChangePlace(place, true);
    StartCoroutine(WaitForInitThenGoTo(place));
    return true;
}

ScriptObject* ScenePresenter::DoSceneInit()
{
    return FrameworkRoutine::Make(&EndAtOnce, this);
}

bool ScenePresenter::HasPlace(Place* place)
{
    if (place == nullptr)
        return false;
    // Only names are compared, so a different place object with the default place's name is
    // accepted.
    return ScriptStringEqual()(place->get_placeName(), get_defaultPlace()->get_placeName());
}

Place* ScenePresenter::get_defaultPlace()
{
    // A destroyed presenter can still be asked through an old reference; it logs an error and
    // answers a place built from the loaded level instead of its own default.
    if (!Framework::IsAlive(this))
    {
        const int32_t level = RevazErevav::Application::get_loadedLevel();
        Framework::LogError(Framework::RealTimeInBraces() +
                            "Why are we getting the defaultPlace of a scene presenter that isn't active in the "
                            "scene? Loaded Level is " +
                            std::to_string(level));
        return ScriptNew<IndexedScenePlace>(Framework::Text(""), level);
    }
    return NamedDefaultPlace(this);
}

bool ScenePresenter::ChangePlace(Place* place, bool addToPlaceHistory)
{
    // Comes first, even for the current place; a refusal leaves history and currentPlace
    // untouched.
    if (!DoGoTo(place))
        return false;
    // Null gets this far only if DoGoTo accepted it, and is raised as a script error before Equals
    // would use it.
    if (place == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Going to the current place again succeeds without a second history entry.
    if (place->Equals(FrameworkObjectOf(currentPlace)))
        return true;
    if (addToPlaceHistory)
        Corvane::App::PlaceHistory::PushPlace(place);
    currentPlace = place;
    return true;
}

SCRIPT_MEMBERS(ScenePresenter)
{
    builder.Abstract();
    builder.Interface<Corvane::App::PlaceController>();
    SCRIPT_FIELD(m_sceneInitBegan).Private().NotSerialized();
    SCRIPT_FIELD(m_sceneInitComplete).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
}
