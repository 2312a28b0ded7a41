/*
 * Moves the application between places. GoToPlace announces the request, then either passes it to
 * the active controller or unbinds that controller, remembers the place in m_nextPlace and loads
 * its scene, directly or inside a transition chain. ChangeActiveController finishes the move: it
 * binds the new controller and sends it to the remembered place. Between these two steps no
 * controller is active, so get_currentPlace gives null.
 */
#include "Game/Framework/App/DefaultAppControllerImpl.h"

#include "Game/Events/EventBus.h"
#include "Game/Framework/Anim/ChainTransition.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/App/PlaceChangedEvent.h"
#include "Game/Framework/App/PlaceFaces.h"
#include "Game/Framework/App/SceneTransitionPresenter.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"

using Corvane::App::Place;
using Corvane::App::PlaceController;
using Corvane::App::ScenePlace;

Place* DefaultAppControllerImpl::get_DEFAULT_PLACE()
{
    // Made on the first call and kept in a static field, so later calls return the same object.
    if (DEFAULT_PLACE == nullptr)
        DEFAULT_PLACE = ScriptNew<Corvane::App::IndexedScenePlace>(Framework::Text("default"), 1);
    return DEFAULT_PLACE;
}

void DefaultAppControllerImpl::Awake()
{
    // The remembered place and the running transition live in this component and must outlast the
    // scene being left.
    DontDestroyOnLoad(get_gameObject());
}

void DefaultAppControllerImpl::remove_ApplicationPause(CvCallback* callback)
{
    RemoveLastSame(ApplicationPause, callback);
}

float DefaultAppControllerImpl::get_loadProgress()
{
    // Gives 0 before the first load and also after a synchronous one, which clears the operation.
    return asyncLoadOp != nullptr ? asyncLoadOp->get_progress() : 0.0f;
}

Place* DefaultAppControllerImpl::get_currentPlace()
{
    return m_activeController != nullptr ? m_activeController->get_currentPlace() : nullptr;
}

void DefaultAppControllerImpl::set_loadScenesAsync(bool value)
{
    m_loadScenesAsync = value;
    if (value)
        RevazErevav::Application::set_backgroundLoadingPriority(RevazErevav::ThreadPriority::High);
}

bool DefaultAppControllerImpl::GoToPlaceAsync(Place* place)
{
    // Holds for one load: LoadScene reads the flag and clears it, so m_loadScenesAsync keeps its
    // own value.
    forceNextLoadAsync = true;
    return static_cast<AppControllerSpi*>(this)->GoToPlace(place);
}

bool DefaultAppControllerImpl::HasPlace(Place*)
{
    Framework::RaiseNotSupported();
}

void DefaultAppControllerImpl::StartApp()
{
    // A place given to set_defaultPlace beforehand takes precedence over the built-in one.
    if (defaultPlace == nullptr)
        defaultPlace = get_DEFAULT_PLACE();
    static_cast<AppControllerSpi*>(this)->GoToPlace(defaultPlace);
}

void DefaultAppControllerImpl::OnApplicationPause(bool pause)
{
    RaiseEvent<bool>(ApplicationPause, pause);
}

void DefaultAppControllerImpl::OnDarevPlayerMessage(ScriptString* message)
{
    Framework::LogInfo(Framework::TimePrefix() + " " + Framework::TypeNameOf(this) + "::OnDarevPlayerMessage(): '" +
                       Framework::Utf8(message) + "'");
}

bool DefaultAppControllerImpl::GoToPlace(Place* place, bool skipTransitions)
{
    // Raised before the move and before its success is known, so the event marks a request, not an
    // arrival.
    EventBus::get_instance()->Raise(ScriptNew<PlaceChangedEvent>(place));
    // A place the active controller knows needs no scene load, and skipTransitions has no effect
    // on it.
    if (m_activeController != nullptr && m_activeController->HasPlace(place))
        return m_activeController->GoToPlace(place);
    return LoadSceneAndPlace(place, skipTransitions);
}

bool DefaultAppControllerImpl::LoadSceneAndPlace(Place* place, bool skipTransitions)
{
    ScenePlace* scenePlace = FrameworkInterfaceOf<ScenePlace>(FrameworkObjectOf(place));
    // Tested before any state changes, so a rejected place leaves the active controller bound and
    // m_nextPlace as it was.
    if (scenePlace == nullptr)
    {
        Framework::LogWarning(Framework::TimePrefix() + Framework::TypeNameOf(this) +
                              "::LoadSceneAndPlace not a SCENE PLACE: " +
                              (place != nullptr ? Framework::Utf8(place->get_placeName()) : std::string()));
        return false;
    }
    if (m_activeController != nullptr)
    {
        // The field is cleared only after Unbind, so the controller is still the active one during
        // that call. Clearing it also keeps ChangeActiveController from unbinding it a second
        // time.
        PlaceController* leaving = m_activeController;
        leaving->Unbind();
        m_activeController = nullptr;
    }
    // Must be stored before the load starts, because ChangeActiveController reads it once the new
    // controller arrives.
    m_nextPlace = place;
    if (skipTransitions)
        LoadScene(scenePlace);
    else
        TransitionToScene(scenePlace);
    return true;
}

void DefaultAppControllerImpl::LoadScene(ScenePlace* place)
{
    // Unless switched off, asks the engine to free unreferenced assets before the next scene
    // brings in its own.
    if (!dontUnloadResourcesOnSceneLoad)
        RevazErevav::Resources::UnloadUnusedAssets();
    if (m_loadScenesAsync || forceNextLoadAsync)
        asyncLoadOp = place->LoadSceneAsync();
    else
    {
        // Drops the operation of an earlier load, whose progress get_loadProgress would otherwise
        // report.
        asyncLoadOp = nullptr;
        place->LoadScene();
    }
    forceNextLoadAsync = false;
}

void DefaultAppControllerImpl::TransitionToScene(ScenePlace* place)
{
    using namespace Corvane::Anim;
    // Only one scene transition is kept at a time, so a running one is brought to its end before
    // the next chain is built.
    if (m_activeSceneTransition != nullptr)
    {
        Transition* running = m_activeSceneTransition;
        running->CompleteEarly();
        m_activeSceneTransition = nullptr;
    }
    // The order of adding matters: the out part, the load, the in part, and last the action that
    // clears the field. The load must follow the out part, which belongs to the scene being left.
    auto* chain = ScriptNew<ChainTransition>();
    chain->Add({Corvane::App::SceneTransitionPresenter::PrepareSceneOut()});
    // The function captures nothing, so the controller travels as the target and the place as a
    // script object, which is cast back to ScenePlace when the action runs.
    chain->AddAction(CvCallback::Make(
        +[](const CvCallback& action) {
            static_cast<DefaultAppControllerImpl*>(action.target)
                ->LoadScene(FrameworkInterfaceOf<ScenePlace>(action.captured));
        },
        this, FrameworkObjectOf(place)));
    chain->Add({Corvane::App::SceneTransitionPresenter::PrepareSceneIn()});
    // Marks the transition as over; otherwise the next TransitionToScene would call CompleteEarly
    // on a finished chain.
    chain->AddAction(CvCallback::Make(
        +[](const CvCallback& action) {
            static_cast<DefaultAppControllerImpl*>(action.target)->m_activeSceneTransition = nullptr;
        },
        this));
    // Stored before the start: if the chain ended within StartTransition, its last action would
    // clear the field, and storing afterwards would put the finished chain back.
    m_activeSceneTransition = chain;
    static_cast<Transition*>(chain)->StartTransition(RevazErevav::Time::get_time());
}

void DefaultAppControllerImpl::ChangeActiveController(PlaceController* c)
{
    // Passing the active controller again changes nothing: it is neither reset nor bound anew, and
    // m_nextPlace is kept.
    if (m_activeController != nullptr && Framework::ObjectEquals(FrameworkObjectOf(m_activeController), FrameworkObjectOf(c)))
        return;
    if (m_activeController != nullptr)
    {
        PlaceController* previous = m_activeController;
        previous->Unbind();
        m_activeController = nullptr;
    }
    // Null raises the error at a point where the previous controller is already unbound and the
    // field is empty.
    if (c == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Set before Reset and Bind, so calls they make back into this class already find the new
    // controller.
    m_activeController = c;
    c->Reset();
    c->Bind();
    // Taken out and cleared before use, so a request is served once and a new one stored during
    // GoToPlace is not wiped. With nothing remembered, the controller starts through its own Go.
    Place* nextPlace = m_nextPlace;
    m_nextPlace = nullptr;
    if (nextPlace != nullptr)
        c->GoToPlace(nextPlace);
    else
        c->Go();
}

SCRIPT_MEMBERS(DefaultAppControllerImpl)
{
    builder.Interface<Corvane::App::AppControllerSpi>();
    SCRIPT_FIELD(m_loadScenesAsync).Private().NotSerialized();
    SCRIPT_FIELD(dontUnloadResourcesOnSceneLoad).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(OnDarevPlayerMessage);
}
