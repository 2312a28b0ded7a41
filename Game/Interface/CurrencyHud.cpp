/*
 * Keeps two HUD counters, coins and rescued villagers, in step with their models and fades them in
 * and out. Model changes do not write the label: the coin handler and the villager callback store
 * a new target, and the per-frame Update moves the displayed number toward it and rewrites the
 * text. Go must run first, since it sets target and displayed value alike and draws the first
 * text. Fades run apart from counting: Show and Hide restart a named coroutine, whose sequence
 * method pairs a step function with a fresh HudFadeState, and the step writes the alpha until the
 * time is up.
 */
#include "Game/Interface/CurrencyHud.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
ScriptString* CoinText(int32_t quantity)
{
    return Framework::Text(ScriptRuntime::FormatInt64(quantity, "N0"));
}

// Rounds to the nearest whole count with halves going away from zero, so 2.5 becomes 3.
int32_t RoundCount(float value)
{
    return static_cast<int32_t>(std::lround(value));
}

// Moves by at most maxDelta and lands exactly on the target once it is that close, so it never
// overshoots: 5 toward 9 by 1 gives 6, while 8.5 toward 9 gives 9.
float MoveCountTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The label's tint alpha, and that alpha given to the label and every present picture.
float LabelAlpha(CvUITxt* label)
{
    return Framework::Required(label)->get_tintColor().a;
}

void SetFadeAlpha(CvUITxt* label, ScriptArrayOf<CvSprite*>* sprites, float alpha)
{
    // The whole tint is read back first so that only its alpha changes and the label keeps its
    // colour.
    SE::Color tint = Framework::Required(label)->get_tintColor();
    tint.a = alpha;
    label->set_tintColor(tint);
    // A view may have no picture array, and entries that are no longer alive are passed over; the
    // label itself is required.
    if (sprites == nullptr)
        return;
    for (CvSprite* sprite : *sprites)
        if (Framework::IsAlive(sprite))
            sprite->set_alpha(alpha);
}

bool InGameplaySceneNow()
{
    return SE::Application::get_loadedLevel() == SpeckPlaces::get_GAMEPLAY()->sceneIx;
}

// The cast is unchecked, so the target must be the CurrencyHudPresenter that InventoryHandler put
// into the handler.
void CallInventoryChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<CurrencyHudPresenter*>(target)->HandleInventoryChange(record);
}

// Binding and unbinding both build their handler here, so both name the same function and the same
// target.
EventBusHandler* InventoryHandler(CurrencyHudPresenter* self)
{
    return EventBusHandler::Make(&CallInventoryChange, self);
}

void CallVillagerRescued(const CvCallback& callback, int32_t count)
{
    static_cast<VillagerHudPresenter*>(callback.target)->HandleVillagerRescued(count);
}

// One frame of a fade over `seconds` toward `target` (0 or 1); false once the time is up.
template <class Presenter>
bool FadeFrame(FrameworkRoutine& routine, float seconds, float target, float deltaTime)
{
    // The elapsed time and the start alpha live in the routine's own state, so they last from one
    // frame to the next.
    HudFadeState& fade = FadeStateOf(routine);
    // Tested before the frame's time is added, so the frame that reaches the end is still drawn
    // and only the following call returns false. With 1 second and frames of 0.4, elapsed runs
    // 0.4, 0.8, 1.2, and the fourth call ends the fade.
    if (fade.elapsed >= seconds)
        return false;
    fade.elapsed += deltaTime;
    // Capped at the full time, so a long last frame gives a progress of 1 and not, say, 1.2, which
    // would carry the alpha past its target.
    const float progress = std::min(fade.elapsed, seconds) / seconds;
    // A straight line from the start alpha: hiding from 0.6 gives 0.3 at half time.
    static_cast<Presenter*>(routine.self)->SetAlpha(fade.startAlpha + (target - fade.startAlpha) * progress);
    // Resuming in state 1 skips the waiting and setup branches of the show steps, which test for 0
    // and 2.
    return routine.Yield(1, nullptr);
}

constexpr float kCoinFadeSeconds = 0.33f;
constexpr float kVillagerFadeSeconds = 1.0f;

// Asked anew on each frame of a fade, so the choice of clock follows the scene loaded at that
// moment.
float CoinFadeDelta()
{
    return InGameplaySceneNow() ? GameTime::get_deltaTime() : SE::Time::get_deltaTime();
}

// State 0 waits for the end of the frame, state 2 prepares the pictures and then falls through to
// draw the first fade frame in the same call, and state 1 only fades.
bool CoinShowStep(FrameworkRoutine& routine)
{
    auto* self = static_cast<CurrencyHudPresenter*>(routine.self);
    if (routine.state == 0)
        return routine.Yield(2, ScriptNew<SE::WaitForEndOfFrame>());
    if (routine.state == 2)
    {
        // CoinHideStep leaves the objects inactive, so they have to be switched on before a fade
        // can be seen.
        self->SetSpritesActive(true);
        // Replaces the 0 given by ShowSequence with the alpha now on the label. A show that
        // interrupts a hide at 0.4 goes on from 0.4 and does not flash to black or blank first.
        FadeStateOf(routine).startAlpha = self->GetAlpha();
    }
    if (FadeFrame<CurrencyHudPresenter>(routine, kCoinFadeSeconds, 1.0f, CoinFadeDelta()))
        return true;
    self->SetAlpha(1.0f);
    return false;
}

// Starts without waiting a frame, from the alpha that HideSequence read when it made the routine.
bool CoinHideStep(FrameworkRoutine& routine)
{
    auto* self = static_cast<CurrencyHudPresenter*>(routine.self);
    if (FadeFrame<CurrencyHudPresenter>(routine, kCoinFadeSeconds, 0.0f, CoinFadeDelta()))
        return true;
    self->SetAlpha(0.0f);
    // Comes last, since switching the objects off any earlier would cut the fade short.
    self->SetSpritesActive(false);
    return false;
}

// Runs through the same states as the coin version but leaves the objects' active state alone. The
// last frame FadeFrame draws already has a progress of 1, so no closing SetAlpha follows.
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
    if (FadeFrame<VillagerHudPresenter>(routine, kVillagerFadeSeconds, 0.0f, GameTime::get_deltaTime()))
        return true;
    self->SetAlpha(0.0f);
    return false;
}

// Each run gets its own HudFadeState, which the step reaches through FadeStateOf, so a restarted
// fade does not inherit the time spent by the one before.
HudRoutine FadeRoutine(SE::ScriptBehaviour* self, FrameworkRoutine::Step step, float startAlpha)
{
    auto* fade = ScriptNew<HudFadeState>();
    fade->startAlpha = startAlpha;
    return {FrameworkRoutine::Make(step, self, fade)};
}

// Stopping comes first so that a show and a hide never write the alpha in turns. It stops every
// coroutine of the behaviour, so any other one started on it would end here too.
void RestartFade(SE::ScriptBehaviour* self, const char* sequence)
{
    self->StopAllCoroutines();
    self->StartCoroutine(Framework::Text(sequence));
}
}

void CurrencyHudPresenter::Go()
{
    const int32_t quantity = Framework::Required(TypedModel())->get_currentVaderQuantity();
    // With all three equal the next Update finds nothing to roll, which is why the text has to be
    // written here.
    newCoinQuantity = displayedCoinQuantity = m_originalQuantity = quantity;
    Framework::Required(TypedView())->get_coinQuantity()->set_text(CoinText(quantity));
    Show();
}

void CurrencyHudPresenter::DoBind()
{
    // A second bind would add the listener again, so it only warns and leaves.
    if (m_bound)
    {
        Framework::LogWarning("{" + HudRealTime() +
                              "} CurrencyHudPresenter is trying to bind even though it is already bound.");
        return;
    }
    EventBus::get_instance()->AddListener<InventoryEvent>(InventoryHandler(this));
    m_bound = true;
}

void CurrencyHudPresenter::DoUnbind()
{
    // Unlike in DoBind, the warning does not end the call: the listener is removed and the flag
    // cleared either way.
    if (!m_bound)
        Framework::LogWarning("{" + HudRealTime() +
                              "} CurrencyHudPresenter is trying to unbind even though it is not bound.");
    EventBus::get_instance()->RemoveListener<InventoryEvent>(InventoryHandler(this));
    m_bound = false;
}

// The event serves only as a signal; the amount is read from the model.
void CurrencyHudPresenter::HandleInventoryChange(ScriptObject* /*inventoryEvent*/)
{
    ICurrencyHudModel* model = TypedModel();
    if (model == nullptr)
    {
        Framework::LogWarning(HudRealTime() + " CurrencyHudPresenter is missing a Model.");
        return;
    }
    const int32_t quantity = model->get_currentVaderQuantity();
    // Inventory changes that leave the coin count alone must not restart a roll already under way.
    if (quantity == newCoinQuantity)
        return;
    m_lastQuantityChangeTime = SE::Time::get_time();
    // The new roll starts from the number on screen, so the label does not jump. If a roll from 10
    // to 20 shows 14 when the total becomes 30, it goes on from 14 to 30.
    m_originalQuantity = displayedCoinQuantity;
    newCoinQuantity = quantity;
}

// Works out two candidates for this frame, one from the easing curve and one a single coin nearer
// the target, and shows whichever is closer to the target.
void CurrencyHudPresenter::UpdateCoinQuantityLabel()
{
    if (displayedCoinQuantity == newCoinQuantity)
        return;
    const float original = static_cast<float>(m_originalQuantity);
    const float target = static_cast<float>(newCoinQuantity);
    const float elapsed = SE::Time::get_time() - m_lastQuantityChangeTime;
    // The first quarter of a sine wave, quick at first and slow at the end: at half the time it
    // gives about 0.707, so a roll from 100 to 200 shows 171. The cap holds it at 1 once the time
    // is up.
    const float curve =
        std::sin(std::min(elapsed, m_quantityUpdateTime) / m_quantityUpdateTime * static_cast<float>(M_PI) / 2.0f);
    const int32_t eased = RoundCount(original + (target - original) * curve);
    const int32_t stepped = RoundCount(MoveCountTowards(static_cast<float>(displayedCoinQuantity), target, 1.0f));
    // Rounding can leave the eased value where it was. Rolling from 0 to 3, an early share of 0.05
    // eases to 0.24, rounded 0, so the step to 1 wins and the label still moves.
    displayedCoinQuantity = std::abs(eased - newCoinQuantity) > std::abs(stepped - newCoinQuantity) ? stepped : eased;
    Framework::Required(TypedView())->get_coinQuantity()->set_text(CoinText(displayedCoinQuantity));
}

void CurrencyHudPresenter::Hide(bool hide)
{
    if (hide)
        Hide();
    else
        Show();
    // Records the request, not the picture: it changes at once while the fade is still running.
    isHidden = hide;
}

void CurrencyHudPresenter::Show()
{
    RestartFade(this, "ShowSequence");
}

void CurrencyHudPresenter::Hide()
{
    RestartFade(this, "HideSequence");
}

HudRoutine CurrencyHudPresenter::ShowSequence()
{
    // The 0 is only a placeholder, because CoinShowStep reads the real alpha after its wait.
    return FadeRoutine(this, &CoinShowStep, 0.0f);
}

HudRoutine CurrencyHudPresenter::HideSequence()
{
    return FadeRoutine(this, &CoinHideStep, GetAlpha());
}

float CurrencyHudPresenter::GetAlpha()
{
    return LabelAlpha(Framework::Required(TypedView())->get_coinQuantity());
}

void CurrencyHudPresenter::SetAlpha(float alpha)
{
    CurrencyHudView* view = Framework::Required(TypedView());
    SetFadeAlpha(view->get_coinQuantity(), view->get_spritesToFade(), alpha);
}

// The label must exist, but a missing picture array or a dead picture is simply skipped.
void CurrencyHudPresenter::SetSpritesActive(bool active)
{
    CurrencyHudView* view = Framework::Required(TypedView());
    Framework::Required(view->get_coinQuantity())->get_gameObject()->SetActive(active);
    if (view->get_spritesToFade() == nullptr)
        return;
    for (CvSprite* sprite : *view->get_spritesToFade())
        if (Framework::IsAlive(sprite))
            sprite->get_gameObject()->SetActive(active);
}

// Sets the displayed count to the target, so nothing is counted up at the start; no fade is begun
// here.
void VillagerHudPresenter::Go()
{
    newVillagerQuantity = displayedVillagerQuantity = Framework::Required(TypedModel())->get_rescuedVillagers();
    ShowCount();
}

// The total is read from the model on each call, so a changed total appears only when the count is
// next written.
void VillagerHudPresenter::ShowCount()
{
    Framework::Required(TypedView())
        ->get_villagerHudLabel()
        ->set_text(Framework::Text(std::to_string(displayedVillagerQuantity) + "/" +
                                   std::to_string(Framework::Required(TypedModel())->get_totalVillagers())));
}

void VillagerHudPresenter::DoBind()
{
    if (m_bound)
    {
        Framework::LogWarning("{" + HudRealTime() +
                              "} VillagerHudPresenter is trying to bind even though it is already bound.");
        return;
    }
    Framework::Required(TypedModel())->add_RescuedVillagerCountChanged(CvCallback::Make(&CallVillagerRescued, this));
    m_bound = true;
}

void VillagerHudPresenter::DoUnbind()
{
    if (!m_bound)
        Framework::LogWarning("{" + HudRealTime() +
                              "} VillagerHudPresenter is trying to unbind even though it is not bound.");
    // The model may already be gone when unbinding, and then there is nothing to unsubscribe from;
    // DoBind, in contrast, requires one.
    if (IVillagerHudModel* model = TypedModel())
        model->remove_RescuedVillagerCountChanged(CvCallback::Make(&CallVillagerRescued, this));
    m_bound = false;
}

void VillagerHudPresenter::UpdateQuantityLabel()
{
    if (displayedVillagerQuantity == newVillagerQuantity)
        return;
    // One villager per call in either direction, whatever the frame time: going from 3 to 7 takes
    // four calls.
    displayedVillagerQuantity = RoundCount(
        MoveCountTowards(static_cast<float>(displayedVillagerQuantity), static_cast<float>(newVillagerQuantity), 1.0f));
    ShowCount();
}

void VillagerHudPresenter::Hide(bool hide)
{
    if (hide)
        Hide();
    else
        Show();
}

// An object inactive in the hierarchy starts no fade, and its alpha stays as it was.
void VillagerHudPresenter::Show()
{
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
    return LabelAlpha(Framework::Required(TypedView())->get_villagerHudLabel());
}

void VillagerHudPresenter::SetAlpha(float alpha)
{
    VillagerHudView* view = Framework::Required(TypedView());
    SetFadeAlpha(view->get_villagerHudLabel(), view->get_spritesToFade(), alpha);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CurrencyHudView)
{
    SCRIPT_FIELD(m_coinQuantity);
    SCRIPT_FIELD(m_spritesToFade);
    SCRIPT_METHOD(get_coinQuantity);
    SCRIPT_METHOD(get_spritesToFade);
}

// Only the roll time is left serialized; the marked fields are running state. The two sequences
// are registered because RestartFade starts them by name.
SCRIPT_MEMBERS(Corvane::Speck::CurrencyHudPresenter)
{
    SCRIPT_FIELD(m_quantityUpdateTime);
    SCRIPT_FIELD(newCoinQuantity).NotSerialized();
    SCRIPT_FIELD(m_bound).NotSerialized();
    SCRIPT_FIELD(m_lastQuantityChangeTime).NotSerialized();
    SCRIPT_FIELD(m_originalQuantity).NotSerialized();
    SCRIPT_FIELD(isHidden).NotSerialized();
    SCRIPT_FIELD(displayedCoinQuantity).NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(ShowSequence);
    SCRIPT_METHOD(HideSequence);
    SCRIPT_METHOD(GetAlpha);
    SCRIPT_METHOD(SetAlpha);
    SCRIPT_METHOD(SetSpritesActive);
    SCRIPT_METHOD(get_isHidden);
    SCRIPT_METHOD(get_displayedCoinQuantity);
}

SCRIPT_MEMBERS(Corvane::Speck::VillagerHudView)
{
    SCRIPT_FIELD(m_villagerHudLabel);
    SCRIPT_FIELD(m_spritesToFade);
    SCRIPT_METHOD(get_villagerHudLabel);
    SCRIPT_METHOD(get_spritesToFade);
}

// All the fields here are running state, so none is serialized.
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
