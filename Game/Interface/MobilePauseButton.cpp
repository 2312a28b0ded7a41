/*
 * Turns taps on the pause button into requests to open or close the pause menu, and switches the
 * button's collider as the game's state changes. OnEnable subscribes to the button and to three
 * bus events, whose static functions lead back to the methods; OnDisable undoes each of these. The
 * class does not pause the game itself: it raises a GuiEvent and learns of the pause from
 * PauseEvent. Awake must have found the button first.
 */
#include "Game/Interface/MobilePauseButton.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Places/SpeckPlaces.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// This cast and those below rely on OnEnable, which registers the button object itself as target.
void PauseClicked(const CvCallback& callback)
{
    static_cast<MobilePauseButton*>(callback.target)->HandlePauseClicked();
}

void PauseHeard(ScriptObject* target, ScriptObject* record)
{
    static_cast<MobilePauseButton*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

void LevelEndHeard(ScriptObject* target, ScriptObject*)
{
    static_cast<MobilePauseButton*>(target)->OnLevelEndReached();
}

void GuiEventHeard(ScriptObject* target, ScriptObject* record)
{
    static_cast<MobilePauseButton*>(target)->OnGuiEvent(static_cast<GuiEvent*>(record));
}

void RaiseGui(const char* name, GuiEvent::Command command, bool showScrim)
{
    EventBus::get_instance()->Raise(ScriptNew<GuiEvent>(Framework::Text(name), command, showScrim));
}
}

void MobilePauseButton::OnEnable()
{
    Framework::Required(m_btn)->add_Clicked(CvCallback::Make(&PauseClicked, this));
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<PauseEvent>(EventBusHandler::Make(&PauseHeard, this));
    bus->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&LevelEndHeard, this));
    bus->AddListener<GuiEvent>(EventBusHandler::Make(&GuiEventHeard, this));
}

// Each removal repeats the function and target used in OnEnable, so a listener added there needs
// its counterpart here.
void MobilePauseButton::OnDisable()
{
    // The button may already be destroyed when this runs, so it is checked here and not required
    // as in OnEnable.
    if (Framework::IsAlive(m_btn))
        m_btn->remove_Clicked(CvCallback::Make(&PauseClicked, this));
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<PauseEvent>(EventBusHandler::Make(&PauseHeard, this));
    bus->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&LevelEndHeard, this));
    bus->RemoveListener<GuiEvent>(EventBusHandler::Make(&GuiEventHeard, this));
}

void MobilePauseButton::OnLevelWasLoaded(int32_t level)
{
    // Turns the collider back on for a new level after the end of the last one turned it off.
    if (level == SpeckPlaces::get_GAMEPLAY()->sceneIx)
        SetColliderEnabled(true);
}

void MobilePauseButton::HandlePauseEvent(PauseEvent* pauseEvent)
{
    if (!pauseEvent->get_paused())
    {
        // Starts the tap guard in HandlePauseClicked, which reads the same real-time clock.
        m_lastUnpausedTime = SE::Time::get_realtimeSinceStartup();
        SetColliderEnabled(true);
    }
    else
        SetColliderEnabled(false);
}

void MobilePauseButton::HandlePauseClicked()
{
    GameplayManager* manager = GameplayManager::get_instance();
    if (!Framework::IsAlive(manager))
        return;
    // A tap just after resuming would find the game running and open the menu again. Resumed at
    // 10.0 s, taps up to 10.2 s are dropped and one at 10.3 s counts.
    if (SE::Time::get_realtimeSinceStartup() <= m_lastUnpausedTime + kTapGuardSeconds)
        return;
    PauseEvent* pause = manager->get_pauseData();
    // Missing pause data counts as running, so the tap opens the menu.
    const bool paused = pause != nullptr && pause->get_paused();
    // A pause that does not hold the hero matches neither branch, and the tap does nothing.
    if (paused && pause->get_pauseTobbin())
        RaiseGui(GuiEvent::Names::PauseMenu, GuiEvent::Command::CLOSE, false);
    else if (!paused)
        RaiseGui(GuiEvent::Names::PauseMenu, GuiEvent::Command::OPEN, true);
}

void MobilePauseButton::OnGuiEvent(GuiEvent* guiEvent)
{
    // Events of other menus leave the collider as it is.
    if (!GuiEvent::Names::IsShop(Framework::Utf8(guiEvent->get_name())))
        return;
    // Any command other than OPEN turns the collider on.
    SetColliderEnabled(guiEvent->get_command() != GuiEvent::Command::OPEN);
}

// Only the collider is switched, so the button stays visible while it takes no taps.
void MobilePauseButton::SetColliderEnabled(bool enabled)
{
    auto* collider = ScriptCastTo<SE::Collider>(Framework::Required(m_btn)->get_collider());
    Framework::Required(collider)->set_enabled(enabled);
}
}

SCRIPT_MEMBERS(Corvane::Speck::MobilePauseButton)
{
    SCRIPT_FIELD(m_lastUnpausedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_btn).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnLevelWasLoaded);
    SCRIPT_METHOD(HandlePauseClicked);
}
