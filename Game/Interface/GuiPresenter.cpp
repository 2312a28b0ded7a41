/*
 * Runs one active screen at a time from the model's open, close and go-back requests. Start makes
 * the model, DoBind attaches the handlers, and each handler finds the presenter through its
 * callback's target. Opening pushes the event on a stack and chains the old screen out and the new
 * one in; closing drops the whole stack, while going back reopens the entry beneath.
 * m_activePresenter changes when a chain is started, not when it ends, so later requests already
 * see the new state. Screens and room changes share one scrim, with m_roomCallback marking a room
 * change in progress.
 */
#include "Game/Interface/GuiPresenter.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Interface/GuiModel.h"
#include "Game/Interface/GuiView.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/Anim/ChainTransition.h"
#include "Game/Framework/HasPanelTransitions.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBPresenter.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Input/VirtualGamepad.h"
#include "Game/Interface/PausePresenter.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Scrim.h"
#include "Game/Time/GameTime.h"
#include "Game/World/IRoomTransitionGui.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void ScrimOpaqueHandler(const CvCallback& callback)
{
    static_cast<GuiPresenter*>(callback.target)->HandleRoomChangeScrimCallback();
}

void OpenRequested(const CvCallback& callback, GuiEvent* ge)
{
    static_cast<GuiPresenter*>(callback.target)->OnOpenRequested(ge);
}

void CloseRequested(const CvCallback& callback, GuiEvent* ge)
{
    static_cast<GuiPresenter*>(callback.target)->OnCloseRequested(ge);
}

void GoBackRequested(const CvCallback& callback, GuiEvent* ge)
{
    static_cast<GuiPresenter*>(callback.target)->OnGoBackRequested(ge);
}

// Runs as a chain step after any closing transition, when the screen may already be gone, hence
// the check.
void DestroyScreen(const CvCallback& callback)
{
    if (Framework::IsAlive(static_cast<SE::Object*>(callback.target)))
        SE::Object::Destroy(static_cast<SE::GameObject*>(callback.target));
}

// The new screen may have been destroyed while the old one was still leaving.
void ActivateScreen(const CvCallback& callback)
{
    if (Framework::IsAlive(static_cast<SE::Object*>(callback.target)))
        static_cast<SE::GameObject*>(callback.target)->SetActive(true);
}

// Turns "PauseMenu(Clone)" into "PauseMenu", and repeats until no suffix is left. OnCloseRequested
// compares screen names with event names, so a leftover suffix would make a close request miss its
// screen.
std::string WithoutClone(std::string name)
{
    static const std::string kClone = "(Clone)";
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}

void RaisePause(bool paused, ScriptString* guiEventName)
{
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, false, guiEventName));
}

void ShowGamepad(bool show)
{
    if (Framework::IsAlive(VirtualGamepad::instance))
        VirtualGamepad::instance->get_gameObject()->SetActive(show);
}
}

// The model must be set before ResetBindGo, since DoBind requires one.
void GuiPresenter::Start()
{
    set_Model(ScriptNew<GuiModel>());
    m_guiEventStack.clear();
    static_cast<Presenter*>(this)->ResetBindGo();
}

void GuiPresenter::OnDestroy()
{
    MBGenericViewComponentPresenter::OnDestroy();
    // The model listens on the bus for the presenter's life only.
    if (GuiModel* model = TypedModel())
        model->Release();
}

void GuiPresenter::DoBind()
{
    // Without this guard a second bind would add every handler again, and one open event would
    // create two screens.
    if (m_bound)
        return;
    GuiModel* model = Framework::Required(TypedModel());
    model->add_OpenGuiRequested(CvCallback::Make(&OpenRequested, this));
    model->add_CloseGuiRequested(CvCallback::Make(&CloseRequested, this));
    model->add_GoBackToPreviousGuiRequested(CvCallback::Make(&GoBackRequested, this));
    m_bound = true;
}

void GuiPresenter::DoUnbind()
{
    // The model may be null here, unlike in DoBind; the flag is reset either way so that a later
    // bind works.
    if (GuiModel* model = TypedModel())
    {
        model->remove_OpenGuiRequested(CvCallback::Make(&OpenRequested, this));
        model->remove_CloseGuiRequested(CvCallback::Make(&CloseRequested, this));
        model->remove_GoBackToPreviousGuiRequested(CvCallback::Make(&GoBackRequested, this));
    }
    m_bound = false;
}

void GuiPresenter::OnOpenRequested(GuiEvent* ge)
{
    if (m_disabled)
        return;
    ScriptString* name = ge->get_name();
    Framework::LogInfo("GuiPresenter is opening " + Framework::Utf8(name));
    MBPresenter* prefab = Framework::Required(TypedView())->FindPresenterPrefab(name);
    // An unknown name stops here, before the scrim, the pause or the stack is touched.
    if (prefab == nullptr)
    {
        Framework::LogError(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                            " Cannot find GuiPresenter with name " + Framework::Utf8(name) + ".");
        return;
    }
    // An event that does not ask for the scrim leaves its alpha as it is, rather than clearing it.
    if (ge->get_showScrim())
        Framework::Required(m_guiScrim)->SetAlpha(0.5f, kScrimRate);
    RaisePause(true, name);
    SE::Transform* self = get_transform();
    auto* screen = FrameworkViewAs<MBPresenter>(
        SE::Object::Instantiate(prefab, self->get_position(), SE::Quaternion::get_identity()));
    Framework::Required(screen);
    SE::Transform* screenTransform = screen->get_transform();
    screenTransform->set_parent(self);
    // Local scale is relative to the parent, so it is set after parenting.
    screenTransform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    screen->get_gameObject()->set_name(Framework::Text(WithoutClone(Framework::Utf8(screen->get_gameObject()->get_name()))));
    // Reopening from OnGoBackRequested also passes here, which puts the popped event back on the
    // stack.
    m_guiEventStack.push_back(ge);
    ChangePresenter(screen, ge->get_model());
    if (FrameworkViewAs<PausePresenter>(screen) != nullptr)
        if (SE::AudioClip* sound = Framework::Required(TypedView())->get_menuPauseSfx())
            Corvane::Audio::AudioManager::PlayOneShot(sound);
    // Shops lower this object's camera by 1 and raise it by 1 on leaving: a depth of 3 becomes 2,
    // then 3 again.
    if (GuiEvent::Names::IsShop(Framework::Utf8(name)))
        ShiftCameraDepth(-1.0f);
}

void GuiPresenter::OnCloseRequested(GuiEvent* ge)
{
    if (!Framework::IsAlive(m_activePresenter))
        return;
    ScriptString* name = ge->get_name();
    // Only the screen that is up can be closed by name; a request for another one is logged and
    // changes nothing.
    if (Framework::Utf8(m_activePresenter->get_gameObject()->get_name()) != Framework::Utf8(name))
    {
        Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                              " Cannot find GuiPresenter with name " + Framework::Utf8(name) + ".");
        return;
    }
    ClosePresenter(m_activePresenter);
    // ClosePresenter has popped one entry; the rest go too, so closing never returns to an earlier
    // screen.
    m_guiEventStack.clear();
    // During a room change the game is not unpaused here: the scrim goes to opaque and its
    // callback runs the change.
    if (m_roomCallback != nullptr)
        Framework::Required(m_guiScrim)->SetAlpha(1.0f, kScrimRate, CvCallback::Make(&ScrimOpaqueHandler, this));
    else
    {
        Framework::Required(m_guiScrim)->SetAlpha(0.0f, kScrimRate);
        RaisePause(false, name);
    }
    if (GuiEvent::Names::IsShop(Framework::Utf8(name)))
        ShiftCameraDepth(1.0f);
}

void GuiPresenter::OnGoBackRequested(GuiEvent* ge)
{
    ScriptString* name = ge->get_name();
    Framework::LogInfo(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Closing presenter " +
                       Framework::Utf8(name) + " and showing the previous one.");
    // With no screen up there is nothing to go back from: the camera and the pause stay as they are.
    if (!Framework::IsAlive(m_activePresenter))
        return;
    // With Pause and Inventory on the stack, this pops Inventory. Pause is then popped below and
    // pushed again by OnOpenRequested, leaving just Pause.
    ClosePresenter(m_activePresenter);
    if (GuiEvent::Names::IsShop(Framework::Utf8(name)))
        ShiftCameraDepth(1.0f);
    // The closed screen was the last one, so the scrim clears and the game resumes, with no screen
    // name in the event.
    if (m_guiEventStack.empty())
    {
        Framework::Required(m_guiScrim)->SetAlpha(0.0f, kScrimRate);
        RaisePause(false, nullptr);
        return;
    }
    GuiEvent* previous = m_guiEventStack.back();
    m_guiEventStack.pop_back();
    OnOpenRequested(previous);
}

// Builds one chain in a fixed order: old screen out, old screen destroyed, new screen activated,
// new screen in. Screens without HasPanelTransitions skip the animated steps but are still
// destroyed or activated.
void GuiPresenter::ChangePresenter(MBPresenter* newPresenter, Model* model)
{
    auto* chain = ScriptNew<Corvane::Anim::ChainTransition>();
    if (Framework::IsAlive(m_activePresenter))
    {
        if (auto* transitions = FrameworkInterfaceOf<HasPanelTransitions>(m_activePresenter))
            chain->Add({transitions->PrepareTransitionOut(true)});
        chain->AddAction(CvCallback::Make(&DestroyScreen, m_activePresenter->get_gameObject()));
    }
    // An event without a model gives GoWith null.
    newPresenter->GoWith(model != nullptr ? FrameworkObjectOf(model) : nullptr);
    chain->AddAction(CvCallback::Make(&ActivateScreen, newPresenter->get_gameObject()));
    if (auto* transitions = FrameworkInterfaceOf<HasPanelTransitions>(newPresenter))
        chain->Add({transitions->PrepareTransitionIn()});
    chain->StartTransition();
    m_activePresenter = newPresenter;
    ShowGamepad(false);
}

// Starts the closing chain and takes the screen out of the presenter's state at once. The object
// itself lives on until the chain's destroy step.
void GuiPresenter::ClosePresenter(MBPresenter* oldPresenter)
{
    if (!Framework::IsAlive(m_activePresenter) || m_activePresenter != oldPresenter)
        return;
    auto* chain = ScriptNew<Corvane::Anim::ChainTransition>();
    if (auto* transitions = FrameworkInterfaceOf<HasPanelTransitions>(oldPresenter))
        chain->Add({transitions->PrepareTransitionOut(true)});
    chain->AddAction(CvCallback::Make(&DestroyScreen, oldPresenter->get_gameObject()));
    chain->StartTransition();
    // Cleared now so that a screen opened right afterwards, as when going back, does not chain
    // this one out a second time.
    m_activePresenter = nullptr;
    if (!m_guiEventStack.empty())
        m_guiEventStack.pop_back();
    // When going back reopens a screen, ChangePresenter hides the gamepad again.
    ShowGamepad(true);
}

void GuiPresenter::CloseAll()
{
    // Each event is popped before its close request, so the loop ends even if the names do not
    // match. Once the active screen matches, OnCloseRequested empties the stack itself.
    while (!m_guiEventStack.empty())
    {
        GuiEvent* top = m_guiEventStack.back();
        m_guiEventStack.pop_back();
        OnCloseRequested(top);
    }
    Framework::Required(m_guiScrim)->SetAlpha(0.0f, kScrimRate);
}

// Closing comes first, then the flag makes OnOpenRequested return at once, which also stops going
// back from reopening a screen.
void GuiPresenter::DisableGui()
{
    CloseAll();
    m_disabled = true;
}

void GuiPresenter::ShiftCameraDepth(float by)
{
    auto* camera = get_gameObject()->GetComponent<SE::Camera>();
    if (Framework::IsAlive(camera))
        camera->set_depth(camera->get_depth() + by);
}

// get_transitioningRooms is true from here until the callback is taken, provided the callback is
// not null.
void GuiPresenter::StartRoomTransition(CvCallback* callbackToChangeRoom)
{
    m_roomCallback = callbackToChangeRoom;
    Framework::Required(m_guiScrim)->SetAlpha(1.0f, kScrimRate, CvCallback::Make(&ScrimOpaqueHandler, this));
}

void GuiPresenter::HandleRoomChangeScrimCallback()
{
    if (m_roomCallback != nullptr)
    {
        // The field is cleared before the call, so the change cannot run twice and the callback
        // already sees the transition as over.
        CvCallback* callback = m_roomCallback;
        m_roomCallback = nullptr;
        callback->Call<void>();
    }
    // Runs even without a callback, so an opaque scrim never stays up for lack of one.
    Framework::Required(m_guiScrim)->SetAlpha(0.0f, kScrimRate);
}
}

// Only m_guiScrim is registered without NotSerialized; the other registered fields are run-time
// state.
SCRIPT_MEMBERS(Corvane::Speck::GuiPresenter)
{
    builder.Interface<Corvane::Speck::IRoomTransitionGui>();
    SCRIPT_FIELD(m_guiScrim);
    SCRIPT_FIELD(m_disabled).Private().NotSerialized();
    SCRIPT_FIELD(m_bound).Private().NotSerialized();
    SCRIPT_FIELD(m_roomCallback).Private().NotSerialized();
    SCRIPT_FIELD(m_activePresenter).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(StartRoomTransition);
    SCRIPT_METHOD(HandleRoomChangeScrimCallback);
    SCRIPT_METHOD(get_transitioningRooms);
    SCRIPT_METHOD(CloseAll);
    SCRIPT_METHOD(DisableGui);
}
