#include "Game/Framework/ScenePresenter.h"

#include "Game/Framework/App/Notifications.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/CvUtils.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

using Corvane::App::AppController;
using Corvane::App::IndexedScenePlace;
using Corvane::App::Place;
using Corvane::App::PlaceController;

namespace
{
bool EndAtOnce(FrameworkRoutine&)
{
    return false;
}

// The scene start shared by both presenters: run DoSceneInit, claim control, announce that
// loading ended, then mark initialisation complete.
template <class P>
bool InitAndAssumeControlStep(FrameworkRoutine& routine)
{
    auto* presenter = static_cast<P*>(routine.self);
    if (routine.state == 0)
        return routine.Yield(1, presenter->StartCoroutine(presenter->DoSceneInit()));
    AppController::ChangeActiveController(presenter);
    Corvane::App::NotificationBus::Send(Framework::Text(AppNotifications::LOADING), Framework::BoxBool(false));
    presenter->MarkInitComplete();
    return false;
}

// Waits for the end of frames until initialisation completes, then changes place.
template <class P>
bool WaitForInitThenGoToStep(FrameworkRoutine& routine)
{
    auto* presenter = static_cast<P*>(routine.self);
    if (!presenter->InitComplete())
        return routine.Yield(0, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    presenter->ChangePlace(FrameworkInterfaceOf<Place>(routine.argument), true);
    return false;
}

Place* NamedDefaultPlace(RevazErevav::Component* presenter)
{
    return ScriptNew<IndexedScenePlace>(presenter->get_gameObject()->get_name(),
                                        RevazErevav::Application::get_loadedLevel());
}
}

bool ScenePresenter::Init()
{
    if (!m_sceneInitBegan)
    {
        if (AppStartup::StartOnce())
            return m_sceneInitComplete;
        static_cast<Presenter*>(this)->Reset();
        m_sceneInitBegan = true;
        StartCoroutine(InitAndAssumeControl());
    }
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

// Once initialised the answer is the change's own, so a refused change reads false; a change
// deferred until initialisation completes answers true.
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
    return ScriptStringEqual()(place->get_placeName(), get_defaultPlace()->get_placeName());
}

Place* ScenePresenter::get_defaultPlace()
{
    if (!Framework::IsAlive(this))
    {
        const int32_t level = RevazErevav::Application::get_loadedLevel();
        Framework::LogError("{" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_realtimeSinceStartup(), "") +
                            "} Why are we getting the defaultPlace of a scene presenter that isn't active in the "
                            "scene? Loaded Level is " +
                            std::to_string(level));
        return ScriptNew<IndexedScenePlace>(Framework::Text(""), level);
    }
    return NamedDefaultPlace(this);
}

bool ScenePresenter::ChangePlace(Place* place, bool addToPlaceHistory)
{
    if (!DoGoTo(place))
        return false;
    if (place == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (place->Equals(FrameworkObjectOf(currentPlace)))
        return true;
    if (addToPlaceHistory)
        Corvane::App::PlaceHistory::PushPlace(place);
    currentPlace = place;
    return true;
}

bool MultiplaceScenePresenter::Init()
{
    if (!m_sceneInitBegan)
    {
        if (AppStartup::StartOnce())
            return m_sceneInit;
        static_cast<Presenter*>(this)->Reset();
        m_sceneInitBegan = true;
        StartCoroutine(InitAndAssumeControl());
    }
    return m_sceneInit;
}

ScriptObject* MultiplaceScenePresenter::InitAndAssumeControl()
{
    return FrameworkRoutine::Make(&InitAndAssumeControlStep<MultiplaceScenePresenter>, this);
}

ScriptObject* MultiplaceScenePresenter::WaitForInitThenGoTo(Place* place)
{
    return FrameworkRoutine::Make(&WaitForInitThenGoToStep<MultiplaceScenePresenter>, this,
                                  FrameworkObjectOf(place));
}

void MultiplaceScenePresenter::Go()
{
    static_cast<PlaceController*>(this)->GoToPlace(get_defaultPlace());
}

bool MultiplaceScenePresenter::GoToPlace(Place* place)
{
    if (Init())
        return ChangePlace(place, true);
    StartCoroutine(WaitForInitThenGoTo(place));
    return true;
}

ScriptObject* MultiplaceScenePresenter::DoSceneInit()
{
    return FrameworkRoutine::Make(&EndAtOnce, this);
}

void MultiplaceScenePresenter::DoUnbind()
{
    ClearActivePresenter();
    MBGenericViewComponentPresenter::DoUnbind();
}

void MultiplaceScenePresenter::ClearActivePresenter()
{
    if (m_activePresenter == nullptr)
        return;
    PlaceController* active = m_activePresenter;
    active->Unbind();
    m_activePresenter = nullptr;
}

Corvane::App::PlacePresenterRegistry* MultiplaceScenePresenter::get_placePresenterRegistry()
{
    if (m_presenterRegistry == nullptr)
    {
        m_presenterRegistry = FrameworkInterfaceOf<Corvane::App::PlacePresenterRegistry>(
            CvUtils::GetComponent(get_transform(), ScriptClassOf<Corvane::App::PlacePresenterRegistry>()));
        if (m_presenterRegistry == nullptr)
        {
            m_presenterRegistry = ScriptNew<Corvane::App::ScenePlacePresenterRegistry>();
            m_presenterRegistry->UnregisterPresenter(this);
        }
    }
    return m_presenterRegistry;
}

PlaceController* MultiplaceScenePresenter::GetPresenterForPlace(Place* place)
{
    return get_placePresenterRegistry()->GetPresenterForPlace(place);
}

bool MultiplaceScenePresenter::HasPlace(Place* place)
{
    return GetPresenterForPlace(place) != nullptr;
}

Place* MultiplaceScenePresenter::get_currentPlace()
{
    return m_activePresenter != nullptr ? m_activePresenter->get_currentPlace() : nullptr;
}

Place* MultiplaceScenePresenter::get_defaultPlace()
{
    return NamedDefaultPlace(this);
}

bool MultiplaceScenePresenter::ChangePlace(Place* place, bool addToPlaceHistory)
{
    PlaceController* found = GetPresenterForPlace(place);
    if (found == nullptr)
    {
        Place* fallback = get_defaultPlace();
        found = GetPresenterForPlace(fallback);
        if (found == nullptr)
        {
            Framework::LogWarning("No Presenter for place '" + Corvane::App::PlaceText(place) +
                                  "' or for default place '" + Corvane::App::PlaceText(fallback));
            return false;
        }
    }
    if (m_activePresenter != nullptr && FrameworkObjectOf(found) != FrameworkObjectOf(m_activePresenter))
    {
        if (addToPlaceHistory)
            Corvane::App::PlaceHistory::PushPlace(m_activePresenter->get_currentPlace());
        PlaceController* leaving = m_activePresenter;
        leaving->Unbind();
    }
    m_activePresenter = found;
    found->ResetBindGo();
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

SCRIPT_MEMBERS(MultiplaceScenePresenter)
{
    builder.Abstract();
    builder.Interface<Corvane::App::PlaceController>();
    SCRIPT_FIELD(m_sceneInit).Private().NotSerialized();
    SCRIPT_FIELD(m_sceneInitBegan).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
}
