/*
 * Implements the tally's small state-machine steps, each of which ends by sending an event or by
 * finishing. The check, the GUI shutdown and the villagers' screen are done within OnEnter. The
 * two waiting actions stay active instead: one polls a game button in OnUpdate, the other
 * subscribes to an interface button on entry and unsubscribes on exit. Both end through the same
 * helper, so a missing event means the same for each.
 */
#include "Game/FrontEnd/Tally/TallyActions.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Interface/GuiPresenter.h"
#include "Game/Progress/LevelStatistics.h"
#include "Kits/Sk2d/Sk2dKit.h"
#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"

namespace Corvane::Speck
{
namespace SK = StateWorks::StateKit;

namespace
{
// Shared by the two waiting actions, whose event fields follow the same rule.
const char* const kTallyEventOrFinish = "If m_eventToFire is not set, this action will FINISH instead.";

// The event when one is set; finishing otherwise.
void TallySendOrFinish(SK::FsmStateAction& action, SK::FsmEvent* eventToFire)
{
    // Exactly one of the two happens: a null or empty event finishes the action, and a set one
    // goes to the machine without a Finish.
    if (!SK::FsmEvent::IsNullOrEmpty(eventToFire))
        action.get_Fsm()->Event(eventToFire);
    else
        action.Finish();
}

// The callback takes a plain function, so the action travels as its target. The cast holds because
// OnEnter passes a WaitForButtonPressAction; the two script objects are ignored.
void TallyButtonClicked(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<WaitForButtonPressAction*>(callback.target)->HandleClicked();
}
}

CheckForPerfectAction::CheckForPerfectAction()
    : m_eventDescription(Framework::Text("If the player rescued all the villagers, send the event. otherwise, send FINISH"))
{
}

void CheckForPerfectAction::OnEnter()
{
    LevelStatistics* statistics = LevelStatistics::get_instance();
    // The match is exact: with 3 required, 3 found sends the event, while 2 or 4 finishes.
    if (Framework::IsAlive(statistics) && statistics->get_foundVillagerQuantity() == m_numVillagersRequiredForPerfect)
        get_Fsm()->Event(m_eventToFire);
    else
        Finish();
}

void DisableGuiAction::OnEnter()
{
    if (auto* gui = CvUtils::FindObjectOfType<GuiPresenter>(); Framework::IsAlive(gui))
        gui->DisableGui();
    // Finishes with or without a presenter, so a scene lacking one does not hold up the machine.
    Finish();
}

void TallyRescuedVillagers::OnEnter()
{
    // An unset object skips the activation, and the action still finishes.
    if (RevazErevav::GameObject* screen = SK::Actions::ReadValue(m_tallyVillagersObject).Get())
        screen->SetActive(true);
    Finish();
}

WaitForButtonInputAction::WaitForButtonInputAction()
    : m_buttonDescription(Framework::Text("When this button is pressed, the action will either fire an event or FINISH.")),
      m_eventDescription(Framework::Text(kTallyEventOrFinish))
{
}

void WaitForButtonInputAction::OnUpdate()
{
    // The state waits here, doing nothing on updates in which the button does not go down.
    if (ButtonInput::GetButtonDown(m_waitForThisButton))
        TallySendOrFinish(*this, m_eventToFire);
}

WaitForButtonPressAction::WaitForButtonPressAction()
    : m_buttonDescription(Framework::Text(
          "When the button on this GameObject is tapped or clicked, the action will either fire an event or FINISH.")),
      m_eventDescription(Framework::Text(kTallyEventOrFinish))
{
}

void WaitForButtonPressAction::OnEnter()
{
    // Both the object and its CvUIBtn are required, since without a button no click could end the
    // wait.
    RevazErevav::GameObject* object = Framework::Required(SK::Actions::ReadValue(m_buttonObject).Get());
    m_button = Framework::Required(object->GetComponent<CvUIBtn>());
    m_button->add_GotClicked(CvCallback::Make(&TallyButtonClicked, this));
}

void WaitForButtonPressAction::OnExit()
{
    // The button may have been destroyed while the state was active. The callback is built from
    // the same function and target as in OnEnter so that it names that subscription; left in
    // place, it would answer clicks after the state has ended.
    if (Framework::IsAlive(m_button))
        m_button->remove_GotClicked(CvCallback::Make(&TallyButtonClicked, this));
}

void WaitForButtonPressAction::HandleClicked()
{
    TallySendOrFinish(*this, m_eventToFire);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CheckForPerfectAction)
{
    SCRIPT_FIELD(m_eventDescription);
    SCRIPT_FIELD(m_eventToFire);
    SCRIPT_FIELD(m_numVillagersRequiredForPerfect);
}

SCRIPT_MEMBERS(Corvane::Speck::DisableGuiAction)
{
}

SCRIPT_MEMBERS(Corvane::Speck::TallyRescuedVillagers)
{
    SCRIPT_FIELD(m_tallyVillagersObject);
}

SCRIPT_MEMBERS(Corvane::Speck::WaitForButtonInputAction)
{
    SCRIPT_FIELD(m_buttonDescription);
    SCRIPT_FIELD(m_waitForThisButton);
    SCRIPT_FIELD(m_eventDescription);
    SCRIPT_FIELD(m_eventToFire);
}

SCRIPT_MEMBERS(Corvane::Speck::WaitForButtonPressAction)
{
    SCRIPT_FIELD(m_buttonDescription);
    SCRIPT_FIELD(m_buttonObject);
    SCRIPT_FIELD(m_eventDescription);
    SCRIPT_FIELD(m_eventToFire);
    // Left out of serialization because OnEnter looks the button up again on each entry.
    SCRIPT_FIELD(m_button).NotSerialized();
    SCRIPT_METHOD(HandleClicked);
}
