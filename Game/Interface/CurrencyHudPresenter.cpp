/*
 * Turns inventory events into a rolling coin label and fades that label with its pictures. An
 * event only makes HandleInventoryChange read the model and store a new target with a start value
 * and time; Update then moves the displayed count toward it each frame. Go has to come first, as
 * it gives the counts a common value and writes the first text. Show and Hide start their
 * sequences by name, and these hand CoinShowStep or CoinHideStep to a routine that calls the step
 * until it returns false.
 */
#include "Game/Interface/CurrencyHudPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Interface/CounterHudSupport.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Interface/HudFades.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/CvSprite.h"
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

bool InGameplaySceneNow()
{
    return SE::Application::get_loadedLevel() == SpeckPlaces::get_GAMEPLAY()->sceneIx;
}

// The unchecked cast relies on InventoryHandler, which passes a CurrencyHudPresenter as the
// target.
void CallInventoryChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<CurrencyHudPresenter*>(target)->HandleInventoryChange(record);
}

// Used for adding and for removing the listener, so both calls carry the same function and target.
EventBusHandler* InventoryHandler(CurrencyHudPresenter* self)
{
    return EventBusHandler::Make(&CallInventoryChange, self);
}

constexpr float kCoinFadeSeconds = 0.33f;

float CoinFadeDelta()
{
    return InGameplaySceneNow() ? GameTime::get_deltaTime() : SE::Time::get_deltaTime();
}

// The first call only waits for the end of the frame. The resumed call, in state 2, switches the
// objects on and draws the first fade frame at once; later calls just fade.
bool CoinShowStep(FrameworkRoutine& routine)
{
    auto* self = static_cast<CurrencyHudPresenter*>(routine.self);
    if (routine.state == 0)
        return routine.Yield(2, ScriptNew<SE::WaitForEndOfFrame>());
    if (routine.state == 2)
    {
        self->SetSpritesActive(true);
        // Overrides the start value given by ShowSequence, so a show that cuts off a hide at 0.4
        // rises from 0.4.
        FadeStateOf(routine).startAlpha = self->GetAlpha();
    }
    if (FadeFrame<CurrencyHudPresenter>(routine, kCoinFadeSeconds, 1.0f, CoinFadeDelta()))
        return true;
    self->SetAlpha(1.0f);
    return false;
}

bool CoinHideStep(FrameworkRoutine& routine)
{
    auto* self = static_cast<CurrencyHudPresenter*>(routine.self);
    if (FadeFrame<CurrencyHudPresenter>(routine, kCoinFadeSeconds, 0.0f, CoinFadeDelta()))
        return true;
    self->SetAlpha(0.0f);
    // Only after the alpha has reached 0, or the counter would vanish in the middle of its fade.
    self->SetSpritesActive(false);
    return false;
}
}

void CurrencyHudPresenter::Go()
{
    const int32_t quantity = Framework::Required(TypedModel())->get_currentVaderQuantity();
    // Equal values mean no roll is pending, so UpdateCoinQuantityLabel would return early and the
    // text must be set here.
    newCoinQuantity = displayedCoinQuantity = m_originalQuantity = quantity;
    Framework::Required(TypedView())->get_coinQuantity()->set_text(CoinText(quantity));
    Show();
}

void CurrencyHudPresenter::DoBind()
{
    // Warns and leaves, so that the listener is not added twice.
    if (m_bound)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "CurrencyHudPresenter is trying to bind even though it is already bound.");
        return;
    }
    EventBus::get_instance()->AddListener<InventoryEvent>(InventoryHandler(this));
    m_bound = true;
}

void CurrencyHudPresenter::DoUnbind()
{
    // Only warns; the removal below runs even when the flag was not set.
    if (!m_bound)
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "CurrencyHudPresenter is trying to unbind even though it is not bound.");
    EventBus::get_instance()->RemoveListener<InventoryEvent>(InventoryHandler(this));
    m_bound = false;
}

void CurrencyHudPresenter::HandleInventoryChange(ScriptObject* /*inventoryEvent*/)
{
    ICurrencyHudModel* model = TypedModel();
    if (model == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " CurrencyHudPresenter is missing a Model.");
        return;
    }
    const int32_t quantity = model->get_currentVaderQuantity();
    // Compared with the target, not with the displayed count, so an unrelated change during a roll
    // does not restart it.
    if (quantity == newCoinQuantity)
        return;
    m_lastQuantityChangeTime = SE::Time::get_time();
    // Starting from what is on screen keeps the label from jumping when the total changes in
    // mid-roll.
    m_originalQuantity = displayedCoinQuantity;
    newCoinQuantity = quantity;
}

void CurrencyHudPresenter::UpdateCoinQuantityLabel()
{
    if (displayedCoinQuantity == newCoinQuantity)
        return;
    // A double holds every int32_t exactly, whereas a float starts to skip whole numbers above
    // 16,777,216, which would shift large totals.
    const double original = m_originalQuantity;
    const double target = newCoinQuantity;
    const float elapsed = SE::Time::get_time() - m_lastQuantityChangeTime;
    // A roll time of 0 or one that is no finite number has no easing to follow (0 / 0 gives NaN, an
    // endless time a share that never grows, and either leaves the count creeping one a frame):
    // the count lands at once.
    const bool timed = std::isfinite(m_quantityUpdateTime) && m_quantityUpdateTime > 0.0f;
    // Capped at 1 when the time is up; a share of 1 makes the sine 1 and the eased value the
    // target itself.
    const float share = timed ? std::min(elapsed, m_quantityUpdateTime) / m_quantityUpdateTime : 1.0f;
    // Fast at first, then slowing: a share of 0.5 gives about 0.707, so 100 to 200 stands at 171
    // halfway.
    const float curve = std::sin(share * static_cast<float>(M_PI) / 2.0f);
    const int32_t eased = RoundCount(original + (target - original) * curve);
    // The smallest move allowed in a frame, one coin toward the target in either direction.
    const int32_t stepped = RoundCount(MoveCountTowards(displayedCoinQuantity, target, 1.0));
    // The distance between two int32_t values may not fit in 32 bits: from -2,000,000,000 to
    // 2,000,000,000 is 4,000,000,000. Widening before the subtraction keeps it exact.
    const int64_t easedOff = std::abs(static_cast<int64_t>(eased) - newCoinQuantity);
    const int64_t steppedOff = std::abs(static_cast<int64_t>(stepped) - newCoinQuantity);
    // The candidate nearer the target wins, the eased one on a tie. Near the end of a roll from 0
    // to 10 the curve may round to 9 again, and the step then brings the 10.
    displayedCoinQuantity = easedOff > steppedOff ? stepped : eased;
    Framework::Required(TypedView())->get_coinQuantity()->set_text(CoinText(displayedCoinQuantity));
}

void CurrencyHudPresenter::Hide(bool hide)
{
    if (hide)
        Hide();
    else
        Show();
    // Set as soon as the fade is started, not when it ends.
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
    return FadeRoutine(this, &CoinShowStep, 0.0f);
}

HudRoutine CurrencyHudPresenter::HideSequence()
{
    // Read as the routine is made, so a hide that interrupts a show fades down from the alpha
    // reached so far.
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

// Acts on the label's object and on each living picture's; a view without a picture array is
// accepted.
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
}

// The roll time alone stays serialized, while the counts, flags and start time are running state.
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
