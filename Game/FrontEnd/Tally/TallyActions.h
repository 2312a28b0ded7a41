// The game's own state-machine actions of the level tally: the perfect-rescue check, shutting the
// GUI presenter, showing the rescued villagers' screen, waiting for a game button or for a tap on
// an interface button, and revealing unidentified loot one item at a time. The tally machine
// (scene data) strings them together; the tally manager starts it at the level's end.
//
// Holds CheckForPerfectAction, DisableGuiAction, TallyRescuedVillagers, WaitForButtonInputAction
// and WaitForButtonPressAction.
#pragma once

#include "Game/Input/ButtonCode.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"

class CvUIBtn;

namespace StateWorks::StateKit
{
class FsmEvent;
}

namespace Corvane::Speck
{
// Sends its event when the level's rescued villagers number exactly the count asked for; finishes
// otherwise (also without level statistics).
class CheckForPerfectAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CheckForPerfectAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                                   "Corvane.Speck", "CheckForPerfectAction")
public:
    CheckForPerfectAction();
    void OnEnter() override;

    ScriptString* m_eventDescription = nullptr;
    StateWorks::StateKit::FsmEvent* m_eventToFire = nullptr;
    int32_t m_numVillagersRequiredForPerfect = 0;
};

// Closes every screen of the scene's GUI presenter and keeps it from opening more.
class DisableGuiAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DisableGuiAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "DisableGuiAction")
public:
    void OnEnter() override;
};

// Activates the object of the rescued villagers' screen.
class TallyRescuedVillagers : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(TallyRescuedVillagers, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "TallyRescuedVillagers")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmGameObject* m_tallyVillagersObject = nullptr;
};

// Waits for the game button to go down, then sends its event or, without one, finishes.
class WaitForButtonInputAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WaitForButtonInputAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                                   "Corvane.Speck", "WaitForButtonInputAction")
public:
    WaitForButtonInputAction();
    void OnUpdate() override;

    ScriptString* m_buttonDescription = nullptr;
    ButtonCode m_waitForThisButton = ButtonCode::None;
    ScriptString* m_eventDescription = nullptr;
    StateWorks::StateKit::FsmEvent* m_eventToFire = nullptr;
};

// Waits for a click of the button on the object, then sends its event or, without one, finishes.
class WaitForButtonPressAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WaitForButtonPressAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                                   "Corvane.Speck", "WaitForButtonPressAction")
public:
    WaitForButtonPressAction();
    void OnEnter() override;
    void OnExit() override;
    void HandleClicked();

    ScriptString* m_buttonDescription = nullptr;
    StateWorks::StateKit::FsmGameObject* m_buttonObject = nullptr;
    ScriptString* m_eventDescription = nullptr;
    StateWorks::StateKit::FsmEvent* m_eventToFire = nullptr;
    CvUIBtn* m_button = nullptr;
};
}
