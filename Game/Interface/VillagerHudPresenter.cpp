/*
 * Shows rescued villagers against the level's total on the HUD, and fades that display in and out.
 * Go takes the model's count as both the displayed and the target quantity; UpdateQuantityLabel
 * later moves the displayed one towards the target and rewrites the label. DoBind and DoUnbind
 * connect the model's count event to HandleVillagerRescued through a static function. Show and
 * Hide restart a fade routine, whose step functions read and write the alpha through GetAlpha and
 * SetAlpha on game time.
 */
#include "Game/Interface/VillagerHudPresenter.h"

#include <algorithm>
#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Interface/CounterHudSupport.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Interface/HudFades.h"
#include "Game/Time/GameTime.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void CallVillagerRescued(const CvCallback& callback, int32_t count)
{
    static_cast<VillagerHudPresenter*>(callback.target)->HandleVillagerRescued(count);
}

constexpr float kVillagerFadeSeconds = 1.0f;

// The first step only waits for the end of the frame and continues in state 2. The starting alpha
// is read there, after the wait, so the fade begins from what the label shows at that moment.
bool VillagerShowStep(FrameworkRoutine& routine)
{
    auto* self = static_cast<VillagerHudPresenter*>(routine.self);
    if (routine.state == 0)
        return routine.Yield(2, ScriptNew<SE::WaitForEndOfFrame>());
    if (routine.state == 2)
        FadeStateOf(routine).startAlpha = self->GetAlpha();
    return FadeFrame<VillagerHudPresenter>(routine, kVillagerFadeSeconds, 1.0f, GameTime::get_deltaTime());
}

bool VillagerHideStep(FrameworkRoutine& routine)
{
    auto* self = static_cast<VillagerHudPresenter*>(routine.self);
    // True means the fade is still running. Once it ends, alpha is set to exactly zero, so no
    // trace of the last fade step remains.
    if (FadeFrame<VillagerHudPresenter>(routine, kVillagerFadeSeconds, 0.0f, GameTime::get_deltaTime()))
        return true;
    self->SetAlpha(0.0f);
    return false;
}
}

void VillagerHudPresenter::Go()
{
    // Equal quantities leave UpdateQuantityLabel nothing to do, so an opening count appears at
    // once instead of counting up.
    newVillagerQuantity = displayedVillagerQuantity = Framework::Required(TypedModel())->get_rescuedVillagers();
    ShowCount();
}

void VillagerHudPresenter::ShowCount()
{
    // The text is the displayed count, not the target: 2 of 5 reads "2/5" until the displayed
    // count moves.
    Framework::Required(TypedView())
        ->get_villagerHudLabel()
        ->set_text(Framework::Text(std::to_string(displayedVillagerQuantity) + "/" +
                                   std::to_string(Framework::Required(TypedModel())->get_totalVillagers())));
}

void VillagerHudPresenter::DoBind()
{
    // A second binding is refused, so the handler is not added twice for one presenter.
    if (m_bound)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "VillagerHudPresenter is trying to bind even though it is already bound.");
        return;
    }
    Framework::Required(TypedModel())->add_RescuedVillagerCountChanged(CvCallback::Make(&CallVillagerRescued, this));
    m_bound = true;
}

void VillagerHudPresenter::DoUnbind()
{
    if (!m_bound)
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "VillagerHudPresenter is trying to unbind even though it is not bound.");
    // Unlike binding, unbinding tolerates a missing model, and the flag is cleared in either case.
    if (IVillagerHudModel* model = TypedModel())
        model->remove_RescuedVillagerCountChanged(CvCallback::Make(&CallVillagerRescued, this));
    m_bound = false;
}

void VillagerHudPresenter::UpdateQuantityLabel()
{
    // The label is rewritten only while the two quantities differ.
    if (displayedVillagerQuantity == newVillagerQuantity)
        return;
    displayedVillagerQuantity = RoundCount(MoveCountTowards(displayedVillagerQuantity, newVillagerQuantity, 1.0));
    ShowCount();
}

void VillagerHudPresenter::Hide(bool hide)
{
    if (hide)
        Hide();
    else
        Show();
}

void VillagerHudPresenter::Show()
{
    // An inactive object starts no fade. The routine is named by text, so renaming ShowSequence
    // means changing this string as well as the member list.
    if (get_gameObject()->get_activeInHierarchy())
        RestartFade(this, "ShowSequence");
}

void VillagerHudPresenter::Hide()
{
    RestartFade(this, "HideSequence");
}

HudRoutine VillagerHudPresenter::ShowSequence()
{
    return FadeRoutine(this, &VillagerShowStep, 0.0f);
}

HudRoutine VillagerHudPresenter::HideSequence()
{
    return FadeRoutine(this, &VillagerHideStep, GetAlpha());
}

float VillagerHudPresenter::GetAlpha()
{
    // The label's alpha stands for the whole display; SetAlpha gives the label and the sprites the
    // same value.
    return LabelAlpha(Framework::Required(TypedView())->get_villagerHudLabel());
}

void VillagerHudPresenter::SetAlpha(float alpha)
{
    VillagerHudView* view = Framework::Required(TypedView());
    SetFadeAlpha(view->get_villagerHudLabel(), view->get_spritesToFade(), alpha);
}
}

// The quantities and the bound flag are not serialized: they are running state, which Go and
// DoBind set up.
SCRIPT_MEMBERS(Corvane::Speck::VillagerHudPresenter)
{
    SCRIPT_FIELD(newVillagerQuantity).NotSerialized();
    SCRIPT_FIELD(m_bound).NotSerialized();
    SCRIPT_FIELD(lastQuantityChangeTime).NotSerialized();
    SCRIPT_FIELD(displayedVillagerQuantity).NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(HandleVillagerRescued);
    SCRIPT_METHOD(ShowSequence);
    SCRIPT_METHOD(HideSequence);
    SCRIPT_METHOD(GetAlpha);
    SCRIPT_METHOD(SetAlpha);
    SCRIPT_METHOD(get_lastQuantityChangeTime);
    SCRIPT_METHOD(set_lastQuantityChangeTime);
    SCRIPT_METHOD(get_displayedVillagerQuantity);
    SCRIPT_METHOD(set_displayedVillagerQuantity);
}
