/*
 * Connects three state-machine actions to the event bus, the interface presenter and the camera.
 * Each does its work on entry; only the darkening hands its finish to a callback.
 */
#include "Game/FrontEnd/Tally/LevelEndActions.h"

#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Interface/GuiPresenter.h"
#include "Game/World/TobbinCamera.h"

namespace Corvane::Speck
{
namespace
{
// The cast relies on OnEnter storing a TallyDarkenScreen as the callback's target.
void CallDoFinish(const CvCallback& callback)
{
    static_cast<TallyDarkenScreen*>(callback.target)->DoFinish();
}
}

void StartTally::OnEnter()
{
    FsmStateAction::OnEnter();
    EventBus::get_instance()->Raise(ScriptNew<LevelEndReachedEvent>());
}

void TallyDarkenScreen::OnEnter()
{
    auto* presenter = RevazErevav::Object::FindObjectOfType<GuiPresenter>();
    if (presenter == nullptr)
    {
        // No transition will call back here, so finishing now keeps the machine from waiting
        // forever.
        Finish();
        return;
    }
    presenter->StartRoomTransition(CvCallback::Make(&CallDoFinish, this));
}

void TallyScreenFlash::OnEnter()
{
    FsmStateAction::OnEnter();
    Framework::Required(TobbinCamera::get_instance())->EndGameFlash();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::StartTally)
{
}

SCRIPT_MEMBERS(Corvane::Speck::TallyDarkenScreen)
{
}

SCRIPT_MEMBERS(Corvane::Speck::TallyScreenFlash)
{
}
