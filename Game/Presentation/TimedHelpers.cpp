/*
 * Drives small timed effects on scales, a material, depth, text and clips. Some components
 * recompute their effect in Update from summed frame times or a clock reading; others start a
 * routine whose step function does one piece of work, yields a wait and is called again with the
 * state it yielded. A step function reaches its component through routine.self. The clock differs
 * between components: GameTime, the engine's frame time, or real time for random clips. The member
 * tables at the end list the fields and methods registered with the script engine.
 */
#include "Game/Presentation/TimedHelpers.h"

#include <cmath>
#include <string>

#include "Game/Framework/RoutineState.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Mathf;
using RevazErevav::Time;
using RevazErevav::Vector3;

// The loading caption's four texts, a quarter second each, while the label lives.
bool CaptionStep(FrameworkRoutine& routine)
{
    static const char* const kCaptions[] = {"Loading", "Loading.", "Loading..", "Loading..."};
    auto* loading = static_cast<Loading*>(routine.self);
    // Checked on each step, since the label may be destroyed during a wait; returning false ends
    // the routine.
    if (!Framework::IsAlive(loading->m_loadingLabel))
        return false;
    // The state counts up without being reset and the remainder picks the text: state 5 shows
    // "Loading." again.
    loading->m_loadingLabel->set_text(Framework::Text(kCaptions[routine.state % 4]));
    return routine.Yield(routine.state + 1, ScriptNew<RevazErevav::WaitForSeconds>(0.25f));
}

// Puts the remembered depth back at the end of every frame.
bool RestoreZStep(FrameworkRoutine& routine)
{
    // On the first call no late update has stored a depth through this routine yet, so there is
    // nothing to put back.
    if (routine.state > 0)
        static_cast<ForceZRendering*>(routine.self)->RestoreZ();
    return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
}
}

void OscillateScale::OnEnable()
{
    // Without the reset the pulse resumes from the phase it had when disabled.
    if (m_resetOnEnable)
        m_timer = 0.0f;
}

void OscillateScale::Update()
{
    m_timer += GameTime::get_deltaTime();
    // PingPong moves one unit a second between 0 and the size range. With sizes 0.8 and 1.2, a
    // timer of 0.5 has turned back to 0.3, giving 1.1; a full cycle takes 0.8 seconds.
    const float scale = Mathf::PingPong(m_timer, maximumScale - minimumScale) + minimumScale;
    get_transform()->set_localScale(Vector3(scale, scale, scale));
}

void DestroyAfterXSeconds::Update()
{
    // Sums frame times instead of comparing clock readings, so only frames in which Update runs
    // count towards the life.
    m_elapsed += useGameTime ? GameTime::get_deltaTime() : Time::get_deltaTime();
    if (m_elapsed >= lifeDuration)
        Destroy(get_gameObject());
}

void TweenMaterialFloat::Awake()
{
    RevazErevav::Renderer* renderer = Framework::Required(get_gameObject()->GetComponent<RevazErevav::Renderer>());
    // The copy keeps the animated value away from other renderers that share the original
    // material.
    m_tweeningMaterial = ScriptNew<RevazErevav::Material>(renderer->get_sharedMaterial());
    renderer->set_sharedMaterial(m_tweeningMaterial);
}

void TweenMaterialFloat::Update()
{
    // The sine is moved from -1..1 to 0..1. At 0.5 hertz a cycle lasts two seconds: 0.5 at time 0,
    // 1 at 0.5 seconds, 0 at 1.5.
    const float value = std::sin(GameTime::get_gameTime() * 6.2831855f * m_hertz) * 0.5f + 0.5f;
    Framework::Required(m_tweeningMaterial)->SetFloat(m_floatPropertyName, value);
}

void TweenGameObjectScale::Start()
{
    lerpStart = GameTime::get_gameTime();
}

// The immediate Update applies minScale at once, so a restarted object does not show its previous
// size first.
void TweenGameObjectScale::OnEnable()
{
    if (!m_restartOnEnable)
        return;
    lerpStart = GameTime::get_gameTime();
    Update();
}

void TweenGameObjectScale::Update()
{
    // SmoothStep clamps, so the scale stays at maxScale after `duration`. A quarter of the way
    // through, t is about 0.156; halfway it is 0.5.
    const float t = Mathf::SmoothStep(0.0f, 1.0f, (GameTime::get_gameTime() - lerpStart) / duration);
    get_transform()->set_localScale(Vector3::Lerp(minScale, maxScale, t));
}

// Keeps the number, its serialized mirror and the text in step; counterText must have been found
// first.
void Counter::set_current(int32_t value)
{
    m_current = value;
    m_debugCurrent = value;
    Framework::Required(counterText)->set_text(Framework::Text(std::to_string(value)));
}

// Looks up the text before set_current needs it, and restarts the elapsed time so that a new count
// replaces a running one.
void Counter::Count(int32_t startValue, int32_t finalValue)
{
    counterText = get_gameObject()->GetComponent<CvUITxt>();
    elapsedTime = 0.0f;
    set_current(startValue);
    start = startValue;
    final = finalValue;
    // Update returns early when there is nothing to count, so an equal start and final must raise
    // Finished here.
    if (final == m_current)
        RaiseEvent<int32_t>(Finished, final);
}

void Counter::Update()
{
    if (m_current == final)
        return;
    elapsedTime += Time::get_deltaTime();
    // The cap makes progress end at exactly 1 when a long frame overshoots the counting time.
    const float progress = std::min(elapsedTime, m_countingTime) / m_countingTime;
    // Works downwards too, as the difference is then negative. From 10 to 20 over one second, 0.3
    // seconds shows 13.
    set_current(Mathf::RoundToInt(static_cast<float>(start) + static_cast<float>(final - start) * progress));
    // Rounding can reach the final number a little early: in that count 0.96 seconds gives 19.6,
    // shown as 20. Later updates return at the top, so Finished is raised once per count.
    if (m_current == final)
        RaiseEvent<int32_t>(Finished, final);
}

void AutoplayAnimation::PlayRandomClip()
{
    const int32_t count = Framework::Required(m_clipsToPlay)->GetLength();
    // The integer Range excludes its upper bound, so `count` itself is never drawn; the same clip
    // may come up twice running.
    ScriptString* clip = (*m_clipsToPlay)[RevazErevav::Random::Range(0, count)];
    m_startTime = Time::get_realtimeSinceStartup();
    m_clipLength = Framework::Required(m_anim)->GetLength(clip);
    m_anim->Play(clip);
}

void AutoplayAnimation::Update()
{
    // Real time ignores the engine's time scale, so the next clip is chosen on schedule even when
    // that scale changes.
    if (Time::get_realtimeSinceStartup() - m_startTime > m_clipLength)
        PlayRandomClip();
}

void AutoplayZiruvoZedezAnimation::Start()
{
    Framework::Required(m_boneAnimation)->Play(m_animationName);
}

void ForceZRendering::Start()
{
    StartCoroutine(FrameworkRoutine::Make(&RestoreZStep, this));
}

// Remembers the world depth before overwriting it. The end-of-frame step must run before the next
// late update, or `z` itself would be remembered as the object's own depth.
void ForceZRendering::LateUpdate()
{
    Vector3 position = get_transform()->get_position();
    m_originalZ = position.z;
    position.z = z;
    get_transform()->set_position(position);
}

void ForceZRendering::RestoreZ()
{
    // Reads the position afresh so that only the depth is undone and any change to x or y since
    // the late update survives.
    Vector3 position = get_transform()->get_position();
    position.z = m_originalZ;
    get_transform()->set_position(position);
}

void Loading::Awake()
{
    Framework::Required(m_camera)->get_gameObject()->SetActive(false);
}

void Loading::Show()
{
    Framework::LogInfo(std::to_string(Time::get_frameCount()) + " Showing loading text.");
    DontDestroyOnLoad(get_gameObject());
    Framework::Required(m_camera)->get_gameObject()->SetActive(true);
    StartCoroutine(FrameworkRoutine::Make(&CaptionStep, this));
}
}

namespace
{
// Start scale, a wait, end scale, a wait, for as long as the component runs.
bool FlipStep(FrameworkRoutine& routine)
{
    auto* flipper = static_cast<TwoScaleFlipper*>(routine.self);
    const bool atStart = routine.state == 0;
    flipper->get_transform()->set_localScale(atStart ? flipper->m_startScale : flipper->m_endScale);
    // The state names the scale to apply next, so 0 and 1 alternate and each wait belongs to the
    // scale just set.
    return routine.Yield(atStart ? 1 : 0,
                         ScriptNew<RevazErevav::WaitForSeconds>(atStart ? flipper->m_timeInStart : flipper->m_timeInEnd));
}
}

void TwoScaleFlipper::OnEnable()
{
    StartCoroutine(FrameworkRoutine::Make(&FlipStep, this));
}

void TwoScaleFlipper::OnDisable()
{
    // Disabling a component does not by itself stop its coroutines; without this the next OnEnable
    // would add a second flipping loop. Stopping first also keeps the start scale from being
    // overwritten.
    StopAllCoroutines();
    get_transform()->set_localScale(m_startScale);
}

SCRIPT_MEMBERS(Corvane::Speck::OscillateScale)
{
    SCRIPT_FIELD(maximumScale);
    SCRIPT_FIELD(minimumScale);
    SCRIPT_FIELD(m_resetOnEnable);
    SCRIPT_FIELD(m_timer).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::DestroyAfterXSeconds)
{
    SCRIPT_FIELD(lifeDuration);
    SCRIPT_FIELD(useGameTime);
    SCRIPT_FIELD(m_elapsed).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::TweenMaterialFloat)
{
    SCRIPT_FIELD(m_floatPropertyName);
    SCRIPT_FIELD(m_hertz);
    SCRIPT_FIELD(m_tweeningMaterial).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::TweenGameObjectScale)
{
    SCRIPT_FIELD(minScale);
    SCRIPT_FIELD(maxScale);
    SCRIPT_FIELD(m_restartOnEnable);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(lerpStart);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::Counter)
{
    SCRIPT_FIELD(m_countingTime);
    SCRIPT_FIELD(m_debugCurrent);
    SCRIPT_FIELD(m_current).Private().NotSerialized();
    SCRIPT_FIELD(counterText).Private().NotSerialized();
    SCRIPT_FIELD(start).Private().NotSerialized();
    SCRIPT_FIELD(final).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_METHOD(Count);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::AutoplayAnimation)
{
    SCRIPT_FIELD(m_anim);
    SCRIPT_FIELD(m_clipsToPlay);
    SCRIPT_FIELD(m_startTime).Private().NotSerialized();
    SCRIPT_FIELD(m_clipLength).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::AutoplayZiruvoZedezAnimation)
{
    SCRIPT_FIELD(m_animationName);
    SCRIPT_FIELD(m_boneAnimation);
    SCRIPT_METHOD(Start);
}

// RestoreZ is absent because the routine calls it directly in C++.
SCRIPT_MEMBERS(Corvane::Speck::ForceZRendering)
{
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(m_originalZ).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
}

SCRIPT_MEMBERS(Corvane::Speck::Loading)
{
    SCRIPT_FIELD(m_camera);
    SCRIPT_FIELD(m_loadingLabel);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Show);
}

SCRIPT_MEMBERS(TwoScaleFlipper)
{
    SCRIPT_FIELD(m_startScale);
    SCRIPT_FIELD(m_endScale);
    SCRIPT_FIELD(m_timeInStart);
    SCRIPT_FIELD(m_timeInEnd);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
