/*
 * Shows one place at a time by handing it to a sub-presenter looked up in a registry. GoToPlace
 * goes through Init: before scene set-up is complete the move is left to a waiting coroutine,
 * afterwards ChangePlace makes it directly. ChangePlace finds the presenter, unbinds the one being
 * left and starts the new one. The lookup can come back to this same object through other
 * multi-place presenters, so a flag guards it.
 */
#include "Game/Framework/MultiplaceScenePresenter.h"

#include "Game/Framework/App/PlaceHistory.h"
#include "Game/Framework/App/ScenePlacePresenterRegistry.h"
#include "Game/Framework/App/ScenePresenterFaces.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/ScenePresenterSupport.h"

using Corvane::App::Place;
using Corvane::App::PlaceController;

bool MultiplaceScenePresenter::Init()
{
    // While StartOnce answers true, the began flag stays clear, so a later call tries again.
    if (!m_sceneInitBegan)
    {
        if (AppStartup::StartOnce())
            return m_sceneInit;
        static_cast<Presenter*>(this)->Reset();
        // Marked before the coroutine starts, so a call to Init from inside it can't start a
        // second one.
        m_sceneInitBegan = true;
        StartCoroutine(InitAndAssumeControl());
    }
    // Read again here, because the routine may have completed the set-up within StartCoroutine.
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
    // True means only that the move is under way: no presenter has been looked up yet.
    return true;
}

// By default there is nothing to prepare; a subclass overrides this to return its own routine.
ScriptObject* MultiplaceScenePresenter::DoSceneInit()
{
    return FrameworkRoutine::Make(&EndAtOnce, this);
}

void MultiplaceScenePresenter::DoUnbind()
{
    // The sub-presenter is unbound before this presenter's own base unbinds.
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
        // A registry component on this object's transform wins; the result is kept for later
        // calls.
        m_presenterRegistry = FrameworkInterfaceOf<Corvane::App::PlacePresenterRegistry>(
            CvUtils::GetComponent(get_transform(), ScriptClassOf<Corvane::App::PlacePresenterRegistry>()));
        if (m_presenterRegistry == nullptr)
        {
            m_presenterRegistry = ScriptNew<Corvane::App::ScenePlacePresenterRegistry>();
            // Taken out of the fallback registry, so a lookup there doesn't lead straight back to
            // this presenter.
            m_presenterRegistry->UnregisterPresenter(this);
        }
    }
    return m_presenterRegistry;
}

// The registry of one multi-place presenter lists every other, so two of them in a scene ask each
// other about a place neither owns: a lookup that comes back to a presenter already looking
// answers none instead of recursing until the stack runs out.
PlaceController* MultiplaceScenePresenter::GetPresenterForPlace(Place* place)
{
    // Returns before the mark below exists, so the nested call leaves the flag set for the outer
    // lookup.
    if (m_lookingUpPresenter)
        return nullptr;
    // Cleared on the way out, also when a sub-presenter raises.
    struct LookupMark
    {
        bool& marked;
        ~LookupMark() { marked = false; }
    };
    m_lookingUpPresenter = true;
    LookupMark mark{m_lookingUpPresenter};
    return get_placePresenterRegistry()->GetPresenterForPlace(place);
}

bool MultiplaceScenePresenter::HasPlace(Place* place)
{
    // Also false when asked during this presenter's own lookup.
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
        // An unknown place falls back to the default one, and the result is then still true. If
        // neither has a presenter, the active one stays as it is.
        found = GetPresenterForPlace(fallback);
        if (found == nullptr)
        {
            Framework::LogWarning("No Presenter for place '" + Corvane::App::PlaceText(place) +
                                  "' or for default place '" + Corvane::App::PlaceText(fallback));
            return false;
        }
    }
    // Compares the objects behind the interfaces. Moving to the presenter already active skips
    // history and Unbind and only restarts it.
    if (m_activePresenter != nullptr && FrameworkObjectOf(found) != FrameworkObjectOf(m_activePresenter))
    {
        // The place is read before Unbind, while the old presenter is still bound.
        if (addToPlaceHistory)
            Corvane::App::PlaceHistory::PushPlace(m_activePresenter->get_currentPlace());
        PlaceController* leaving = m_activePresenter;
        leaving->Unbind();
    }
    // Set before ResetBindGo, so get_currentPlace already answers from the new presenter while
    // that runs.
    m_activePresenter = found;
    found->ResetBindGo();
    return true;
}

SCRIPT_MEMBERS(MultiplaceScenePresenter)
{
    builder.Abstract();
    builder.Interface<Corvane::App::PlaceController>();
    SCRIPT_FIELD(m_sceneInit).Private().NotSerialized();
    SCRIPT_FIELD(m_sceneInitBegan).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
}
