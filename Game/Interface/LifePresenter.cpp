/*
 * Keeps a row of heart objects in step with a life model. Binding subscribes
 * HandleHealthChangedEvent, which first lets UpdateMaxHearts match the number of hearts to the
 * maximum and then spreads the health over them from the left. A maximum that rises during a pause
 * is left to a waiting routine, which later runs the same two steps. The fades share one step
 * function and write their alpha to every living heart. Go must build the row before GoWithLife
 * can reuse it for another model.
 */
#include "Game/Interface/LifePresenter.h"

#include <algorithm>
#include <string>

#include "Game/Characters/CharacterVFX.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Interface/HudFades.h"
#include "Game/Interface/LifeSupport.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// A save may hold any count of heart pieces: the row shows at most this many hearts, or a damaged
// count (or an endless maximum) would have it make hearts without end.
constexpr float kMostHearts = 100.0f;

// Only the hearts' two fades stop (other routines of the presenter run on) before the named one starts.
void RestartHeartFade(SE::ScriptBehaviour* self, const char* sequence)
{
    // Both names are stopped, whichever is to start: two fades running together would each write
    // the row's alpha every frame.
    self->StopCoroutine(Framework::Text("HideSequence"));
    self->StopCoroutine(Framework::Text("ShowSequence"));
    self->StartCoroutine(Framework::Text(sequence));
}

// Without a living manager or its pause data the game counts as running, so the row is updated at
// once.
bool GamePaused()
{
    GameplayManager* manager = GameplayManager::get_instance();
    if (!Framework::IsAlive(manager))
        return false;
    PauseEvent* pause = manager->get_pauseData();
    return pause != nullptr && pause->get_paused();
}

// The cast relies on HealthHandler, which sets the presenter as the callback's target.
void CallHandleHealthChanged(const CvCallback& callback, float health, float maxHealth)
{
    static_cast<LifePresenter*>(callback.target)->HandleHealthChangedEvent(health, maxHealth);
}

// The cast holds because the routines here are made with a LifePresenter as their self.
LifePresenter& PresenterOf(FrameworkRoutine& routine)
{
    return *static_cast<LifePresenter*>(routine.self);
}

// The length of a whole fade, whatever alpha it starts from: going from 0.5 to 1 takes as long as
// going from 0 to 1.
constexpr float kFadeSeconds = 0.33333334f;

// One frame of a fade toward `target` (0 or 1); the last step sets the target itself.
bool HeartFadeStep(FrameworkRoutine& routine, float target)
{
    LifePresenter& self = PresenterOf(routine);
    HudFadeState& fade = FadeStateOf(routine);
    if (fade.elapsed < kFadeSeconds)
    {
        fade.elapsed += SE::Time::get_deltaTime();
        // The elapsed time is capped so that a long frame cannot carry alpha past the target.
        // Fading from 1 to 0, 0.1 s gives progress 0.3 and alpha 0.7.
        const float progress = std::min(fade.elapsed, kFadeSeconds) / kFadeSeconds;
        self.SetAlpha(fade.startAlpha + (target - fade.startAlpha) * progress);
        return routine.Yield(0, ScriptNew<SE::WaitForEndOfFrame>());
    }
    // Reached one step after the time has run out; returning false ends the routine.
    self.SetAlpha(target);
    return false;
}

bool HeartShowStep(FrameworkRoutine& routine)
{
    return HeartFadeStep(routine, 1.0f);
}

bool HeartHideStep(FrameworkRoutine& routine)
{
    return HeartFadeStep(routine, 0.0f);
}

// Waits out the pause by running again from the top at each frame's end, then grows the row, fills
// it and lets the hero celebrate.
bool DelayedHeartStep(FrameworkRoutine& routine)
{
    if (GamePaused())
        return routine.Yield(0, ScriptNew<SE::WaitForEndOfFrame>());
    LifePresenter& self = PresenterOf(routine);
    // Set before the row grows, so that the added hearts bounce in even if no earlier call had
    // turned the effect on.
    self.m_tweenHearts = true;
    self.UpdateMaxHearts();
    HealthController* health = HeroHealth();
    // Without a living hero the row has its new hearts, but there is no health to fill them by and
    // nobody to celebrate.
    if (!Framework::IsAlive(health))
        return false;
    self.HandleHealthChangedEvent(health->get_currentHealth(), health->get_maxHealth());
    // The hero needs no check of his own: HeroHealth gives a controller only while he is alive.
    Tobbin* hero = Tobbin::get_instance();
    if (TobbinMovementController* movement = hero->get_tobbinMovementController(); Framework::IsAlive(movement))
        movement->Celebrate();
    if (CharacterVFX* effects = hero->get_characterVfx(); Framework::IsAlive(effects))
        effects->Healed();
    return false;
}

HudRoutine HeartFade(LifePresenter* self, FrameworkRoutine::Step step)
{
    auto* fade = ScriptNew<HudFadeState>();
    fade->startAlpha = self->GetAlpha();
    return {FrameworkRoutine::Make(step, self, fade)};
}
}

// Subscribing and unsubscribing both build their callback here, so the two carry the same function
// and target.
CvCallback* LifePresenter::HealthHandler()
{
    return CvCallback::Make(&CallHandleHealthChanged, this);
}

void LifePresenter::Go()
{
    if (m_hudHeartsMade)
        Framework::LogWarning(Framework::RealTimeStamp() + " Why are we attempting to make a new hudHearts when one already exists?");
    else
    {
        m_hudHearts.clear();
        m_hudHeartsMade = true;
    }
    ILifeModel* model = Framework::Required(TypedModel());
    HandleHealthChangedEvent(model->get_currentHealth(), model->get_maxHealth());
    // Set only after the first fill, so the hearts of a newly built row appear at full size and in
    // silence; later ones bounce in.
    m_tweenHearts = true;
}

// The order matters: unbinding comes before the model is replaced, and binding after it, because
// DoBind subscribes to whatever model is set at that moment.
void LifePresenter::GoWithLife(ScriptObject* model)
{
    Presenter* self = this;
    self->Unbind();
    if (!m_hudHeartsMade)
    {
        GoWith(model);
        return;
    }
    self->Reset();
    // An object of the wrong type becomes a null model, which the Required calls that follow then
    // meet.
    set_Model(ScriptRuntime::ObjectIsInstanceOf(model, ModelType()) ? model : nullptr);
    self->Bind();
    ILifeModel* life = Framework::Required(TypedModel());
    // Binding only subscribes, so the new model's present health has to be shown by hand.
    HandleHealthChangedEvent(life->get_currentHealth(), life->get_maxHealth());
}

// The maximum passed in is ignored; UpdateMaxHearts asks the model itself.
void LifePresenter::HandleHealthChangedEvent(float health, float /*maxHealth*/)
{
    // Comes first because the fill below needs the final number of hearts. If growth is put off by
    // a pause, the hearts already there still show the new health.
    UpdateMaxHearts();
    // A heart joins the row full; a row that grew or shrank is filled again, or a higher maximum
    // with the same health would show hearts the hero does not have.
    if (health != displayedHealth || m_hudHearts.size() != m_filledHeartCount)
    {
        m_filledHeartCount = m_hudHearts.size();
        displayedHealth = health;
        // The health left to hand out, from left to right. With 2.5 over four hearts the row reads
        // full, full, half, empty; a rest below 0.5 shows nothing, so 2.7 looks the same as 2.5.
        float remainder = health;
        for (LifeHeart* heart : m_hudHearts)
        {
            // A destroyed heart is passed over without using up health, so its share goes to the
            // next one.
            if (!Framework::IsAlive(heart))
                continue;
            if (remainder >= 1.0f)
            {
                heart->set_pctFilled(1.0f);
                remainder -= 1.0f;
            }
            else if (remainder >= 0.5f)
            {
                heart->set_pctFilled(0.5f);
                remainder -= 0.5f;
            }
            else
                heart->set_pctFilled(0.0f);
        }
    }
    if (m_hudHearts.empty() || !Framework::IsAlive(m_hudHearts.front()))
        return;
    auto* animator = m_hudHearts.front()->GetComponent<SE::Animator>();
    // Low means above 0 and up to one heart, with a small margin for rounding: 0.5 and 1 give 1,
    // while 1.5 and 0 give 0. It is set even when the hearts were not filled again.
    if (Framework::IsAlive(animator))
        animator->SetInteger(Framework::Text("lowHealth"), health > 0.0f && health <= 1.0001f ? 1 : 0);
}

// Brings the number of hearts to the model's maximum, capped at kMostHearts. New hearts join full,
// and filling them by the actual health is left to HandleHealthChangedEvent.
void LifePresenter::UpdateMaxHearts()
{
    ILifeModel* model = Framework::Required(TypedModel());
    const float maxHealth = model->get_maxHealth();
    // Only growth waits for the pause to end; a lower maximum removes hearts at once.
    if (maxHealth > static_cast<float>(m_hudHearts.size()) && GamePaused())
    {
        // The row is named by the object that shows it: a name reads the same on every run.
        Framework::LogInfo(std::to_string(SE::Time::get_frameCount()) + " Model.maxHealth: " +
                           ScriptRuntime::FormatFloat(maxHealth, "") +
                           ", hudHearts.Count: " + std::to_string(m_hudHearts.size()) +
                           ", hudHearts of: " + Framework::Utf8(get_gameObject()->get_name()));
        // This routine has neither of the names that RestartHeartFade stops, so a fade in the
        // meantime leaves it waiting.
        StartCoroutine(DelayedHeartUpdate().Get());
        return;
    }
    // Both loops test against this one limit, so they agree on fractions too: a maximum of 3.5
    // keeps or makes four hearts, since index 3 is below 3.5.
    const auto shown = [model] { return std::min(model->get_maxHealth(), kMostHearts); };
    if (maxHealth > kMostHearts)
        Framework::LogWarning("The life row shows " + ScriptRuntime::FormatFloat(kMostHearts, "") + " hearts of a maximum of " +
                              ScriptRuntime::FormatFloat(maxHealth, "") + ": it holds no more.");
    // Runs from the right so that erasing does not shift hearts still to be checked. With five
    // hearts and a maximum of 3, indexes 4 and 3 go and 2 stays.
    for (int32_t e = static_cast<int32_t>(m_hudHearts.size()) - 1; e >= 0 && static_cast<float>(e) >= shown(); --e)
    {
        LifeHeart* heart = m_hudHearts[static_cast<size_t>(e)];
        // The heart leaves the row before its object is destroyed, and it leaves even if the
        // object is already dead.
        m_hudHearts.erase(m_hudHearts.begin() + e);
        if (Framework::IsAlive(heart))
            SE::Object::Destroy(heart->get_gameObject());
    }
    LifeView* view = Framework::Required(TypedView());
    for (int32_t i = static_cast<int32_t>(m_hudHearts.size()); static_cast<float>(i) < shown(); ++i)
    {
        auto* heart = FrameworkViewAs<LifeHeart>(SE::Object::Instantiate(view->get_hudHeartPrefab()));
        // The index still advances when a copy yields no heart, so a bad prefab ends in a shorter
        // row and not in an endless loop.
        if (heart == nullptr)
            continue;
        m_hudHearts.push_back(heart);
        SE::Transform* transform = heart->get_transform();
        transform->set_parent(view->get_heartGrid()->get_transform());
        // Place and scale are set after the parent, as they are relative to it.
        transform->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
        transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
        // The copy takes the presenter's layer, children included, so that it is drawn with the
        // rest of the display.
        TobbinLayers::SetAllChildrenToLayer(transform, get_gameObject()->get_layer());
        heart->set_pctFilled(1.0f);
        if (m_tweenHearts)
        {
            // Starts almost at nothing and grows to full size in 1.5 s.
            transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f) * 0.00001f);
            TweenScale::Begin(heart->get_gameObject(), 1.5f, SE::Vector3(1.0f, 1.0f, 1.0f))->method =
                UITweener::Method::BounceIn;
            if (m_newHeartSfx != nullptr)
                Corvane::Audio::AudioManager::PlayOneShot(m_newHeartSfx);
        }
        view->get_heartGrid()->Reposition();
    }
    // Follows both loops because the scale depends on the final count; a row that shrank may get
    // its full size back.
    FitRow();
}

// The last of n hearts stands n - 1 cells from the first; further than the view's room and the
// whole grid is scaled down about the first heart's centre, so the hearts shrink rather than run
// over what stands beside them.
void LifePresenter::FitRow()
{
    LifeView* view = Framework::Required(TypedView());
    UIGrid* grid = view->get_heartGrid();
    if (view->get_maxRowWidth() <= 0.0f || !Framework::IsAlive(grid) || grid->cellWidth <= 0.0f)
        return;
    // Without a line limit the whole row counts as one line; with one, only the longest line has
    // to fit. Eleven hearts at eight per line are measured as eight.
    const size_t perLine = grid->maxPerLine > 0 ? static_cast<size_t>(grid->maxPerLine) : m_hudHearts.size();
    const auto cells = static_cast<float>(std::min(m_hudHearts.size(), perLine));
    const float reach = grid->cellWidth * (cells - 1.0f);
    // With cells of 50 and room for 400, eleven hearts reach 500 and are scaled to 0.8. An empty
    // row has a negative reach and keeps scale 1.
    const float scale = reach > view->get_maxRowWidth() ? view->get_maxRowWidth() / reach : 1.0f;
    grid->get_transform()->set_localScale(SE::Vector3(scale, scale, 1.0f));
}

void LifePresenter::Hide(bool hide)
{
    if (hide)
        Hide();
    else
        Show();
    // Records what was asked for, not that the fade has finished. Calling Hide() or Show()
    // directly leaves it unchanged.
    isHidden = hide;
}

void LifePresenter::Hide()
{
    RestartHeartFade(this, "HideSequence");
}

void LifePresenter::Show()
{
    RestartHeartFade(this, "ShowSequence");
}

HudRoutine LifePresenter::ShowSequence()
{
    return HeartFade(this, &HeartShowStep);
}

HudRoutine LifePresenter::HideSequence()
{
    return HeartFade(this, &HeartHideStep);
}

HudRoutine LifePresenter::DelayedHeartUpdate()
{
    return {FrameworkRoutine::Make(&DelayedHeartStep, this)};
}

// The first heart speaks for the row, since SetAlpha gives all living hearts the same value. With
// no living first heart it is 0, so a fade in starts from nothing.
float LifePresenter::GetAlpha()
{
    return m_hudHearts.empty() || !Framework::IsAlive(m_hudHearts.front()) ? 0.0f : m_hudHearts.front()->get_alpha();
}

void LifePresenter::SetAlpha(float alpha)
{
    for (LifeHeart* heart : m_hudHearts)
        if (Framework::IsAlive(heart))
            heart->set_alpha(alpha);
}

void LifePresenter::DoBind()
{
    // m_bound allows one subscription at a time; a second bind warns and changes nothing.
    if (m_bound)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "LifePresenter is not binding because it is already bound.");
        return;
    }
    Framework::Required(TypedModel())->add_HealthChangedEvent(HealthHandler());
    m_bound = true;
}

void LifePresenter::DoUnbind()
{
    // Unbinding twice warns but does not stop here; m_bound ends up false either way.
    if (!m_bound)
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "LifePresenter is attempting to unbind even though it is not bound.");
    if (HealthController* health = HeroHealth(); Framework::IsAlive(health))
        health->remove_HealthChangedEvent(HealthHandler());
    m_bound = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::LifePresenter)
{
    SCRIPT_FIELD(m_newHeartSfx);
    // The fields marked NotSerialized are running state, which starts from the defaults in the
    // class.
    SCRIPT_FIELD(m_tweenHearts).NotSerialized();
    SCRIPT_FIELD(m_bound).NotSerialized();
    SCRIPT_FIELD(isHidden).NotSerialized();
    SCRIPT_FIELD(displayedHealth).NotSerialized();
    // Show and Hide start these two by string, so renaming one means changing the string as well.
    SCRIPT_METHOD(ShowSequence);
    SCRIPT_METHOD(HideSequence);
    SCRIPT_METHOD(DelayedHeartUpdate);
    SCRIPT_METHOD(GetAlpha);
    SCRIPT_METHOD(SetAlpha);
    SCRIPT_METHOD(UpdateMaxHearts);
    SCRIPT_METHOD(FitRow);
    SCRIPT_METHOD(HandleHealthChangedEvent);
    SCRIPT_METHOD(get_displayedHealth);
    SCRIPT_METHOD(set_displayedHealth);
    SCRIPT_METHOD(get_isHidden);
}
