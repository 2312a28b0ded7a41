// The level-end machine's hooks into the game: StartTally announces the level's end on the event
// bus (the tally, the level record, the statistics and the HUD listen), TallyDarkenScreen fades
// the interface presenter's scrim to black and waits for it, TallyScreenFlash asks the game
// camera for its end-of-level flash.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"

namespace Corvane::Speck
{
// Never finishes: other events move its state on.
class StartTally : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(StartTally, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck", "StartTally")
public:
    void OnEnter() override;
};

// Finishes once the screen is dark, or at once without an interface presenter.
class TallyDarkenScreen : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(TallyDarkenScreen, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "TallyDarkenScreen")
public:
    void OnEnter() override;
    void DoFinish() { Finish(); }
};

class TallyScreenFlash : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(TallyScreenFlash, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "TallyScreenFlash")
public:
    void OnEnter() override;
};
}
