/*
 * Runs the random and timed actions: single draws stored on entry, a value scaled by frame time,
 * and the two actions that switch an object on and off. Blink and Flicker share ShowTarget and
 * keep time in the same way, with a start time for the real clock and a running sum for game time,
 * both restarted at each switch or draw. Neither of them finishes itself, so they work for as long
 * as their state is updated. RandomItemIndex serves the weighted choice template in the header.
 */
#include "Kits/StateActions/Random/RandomActions.h"

#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/FsmTime.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(SelectRandomColor);
STATE_ACTION_INSTANCE(SelectRandomGameObject);
STATE_ACTION_INSTANCE(SelectRandomString);
STATE_ACTION_INSTANCE(SelectRandomVector3);

namespace
{
// The renderer alone when asked (an object without one is left alone), else the whole object.
void ShowTarget(RevazErevav::GameObject* target, bool rendererOnly, bool on)
{
    if (!rendererOnly)
    {
        target->SetActive(on);
        return;
    }
    if (auto* renderer = target->GetComponent<RevazErevav::Renderer>())
        renderer->set_enabled(on);
}
}

int32_t RandomItemIndex(ScriptArrayOf<FsmFloat*>* weights, int32_t itemCount)
{
    // The draw covers all the weights before the items are considered. With four weights of 1 and
    // three items, index 3 becomes -1, so about one draw in four selects nothing.
    const int32_t index = ActionHelpers::GetRandomWeightedIndex(Required(weights));
    return index < itemCount ? index : -1;
}

void RandomBool::OnEnter()
{
    WriteValue(storeResult, RevazErevav::Random::Range(0, 100) < 50);
    Finish();
}

void RandomFloat::Reset()
{
    min = FsmFloat::op_Implicit(0.0f);
    max = FsmFloat::op_Implicit(1.0f);
    storeResult = nullptr;
}

void RandomFloat::OnEnter()
{
    WriteValue(storeResult, RevazErevav::Random::Range(ReadValue(min), ReadValue(max)));
    Finish();
}

void RandomInt::Reset()
{
    min = FsmInt::op_Implicit(0);
    // The integer range leaves out its upper bound, so with inclusiveMax false the defaults draw 0
    // to 99.
    max = FsmInt::op_Implicit(100);
    storeResult = nullptr;
    inclusiveMax = false;
}

void RandomInt::OnEnter()
{
    // The inclusive bound is one past max, wrapping as the script's integers do.
    const int32_t upper = ReadValue(max);
    // With min 1 and max 6, the bound 7 lets 6 be drawn. The sum is made unsigned because signed
    // overflow is undefined in C++; the largest int wraps to the smallest.
    const int32_t bound = inclusiveMax ? static_cast<int32_t>(static_cast<uint32_t>(upper) + 1u) : upper;
    WriteValue(storeResult, RevazErevav::Random::Range(ReadValue(min), bound));
    Finish();
}

void PerSecond::Reset()
{
    floatValue = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void PerSecond::OnEnter()
{
    DoPerSecond();
    if (!everyFrame)
        Finish();
}

void PerSecond::DoPerSecond()
{
    // Turns a rate per second into this frame's share: 10 over a frame of 0.02 seconds stores 0.2.
    if (storeResult != nullptr)
        WriteValue(storeResult, ReadValue(floatValue) * RevazErevav::Time::get_deltaTime());
}

void Blink::Reset()
{
    gameObject = nullptr;
    timeOff = FsmFloat::op_Implicit(0.5f);
    timeOn = FsmFloat::op_Implicit(0.5f);
    startOn = FsmBool::op_Implicit(false);
    rendererOnly = true;
    realTime = false;
}

void Blink::OnEnter()
{
    // Both clocks are set before the first switch, because UpdateBlinkState returns without
    // touching them when there is no target.
    m_StartTime = FsmTime::RealtimeSinceStartup();
    m_Timer = 0.0f;
    UpdateBlinkState(ReadValue(startOn));
}

void Blink::OnUpdate()
{
    // Real time is measured from the last switch, so it ignores the game's time scale; game time
    // is summed frame by frame.
    m_Timer = realTime ? FsmTime::RealtimeSinceStartup() - m_StartTime : m_Timer + RevazErevav::Time::get_deltaTime();
    if (m_BlinkOn && m_Timer > ReadValue(timeOn))
        UpdateBlinkState(false);
    // Still on, so the off time does not apply. After a switch to off in this same frame the timer
    // is 0, and the test below fails for any timeOff of 0 or more.
    if (m_BlinkOn)
        return;
    if (m_Timer > ReadValue(timeOff))
        UpdateBlinkState(true);
}

void Blink::UpdateBlinkState(bool state)
{
    // Without a target the phase stays while the timer runs on.
    RevazErevav::GameObject* target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!RevazErevav::Object::op_Implicit(target))
        return;
    ShowTarget(target, rendererOnly, state);
    // Recorded only once the target has really been switched, so the flag matches what was last
    // shown.
    m_BlinkOn = state;
    // Time past the limit is dropped, not carried over: with frames of 0.2 seconds and timeOn 0.5,
    // the switch comes at 0.6 and the next phase starts from 0.
    m_StartTime = FsmTime::RealtimeSinceStartup();
    m_Timer = 0.0f;
}

void Flicker::Reset()
{
    gameObject = nullptr;
    frequency = FsmFloat::op_Implicit(0.1f);
    amountOn = FsmFloat::op_Implicit(0.5f);
    rendererOnly = true;
    realTime = false;
}

void Flicker::OnEnter()
{
    // Entry shows nothing new; the first draw waits until more than `frequency` seconds have
    // passed.
    m_StartTime = FsmTime::RealtimeSinceStartup();
    m_Timer = 0.0f;
}

void Flicker::OnUpdate()
{
    RevazErevav::GameObject* target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    // Without a target the game-time sum stands still, while real time goes on counting from
    // m_StartTime.
    if (!RevazErevav::Object::op_Implicit(target))
        return;
    m_Timer = realTime ? FsmTime::RealtimeSinceStartup() - m_StartTime : m_Timer + RevazErevav::Time::get_deltaTime();
    if (m_Timer <= ReadValue(frequency))
        return;
    // Each draw is independent, so the same phase may come several times in a row. An amountOn of
    // 0 never switches on, since no draw is below 0.
    ShowTarget(target, rendererOnly, RevazErevav::Random::Range(0.0f, 1.0f) < ReadValue(amountOn));
    m_StartTime = FsmTime::RealtimeSinceStartup();
    m_Timer = 0.0f;
}

SCRIPT_MEMBERS(RandomBool)
{
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(RandomFloat)
{
    SCRIPT_FIELD(min);
    SCRIPT_FIELD(max);
    SCRIPT_FIELD(storeResult);
}

SCRIPT_MEMBERS(RandomInt)
{
    SCRIPT_FIELD(min);
    SCRIPT_FIELD(max);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(inclusiveMax);
}

SCRIPT_MEMBERS(PerSecond)
{
    SCRIPT_FIELD(floatValue);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(Blink)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(timeOff);
    SCRIPT_FIELD(timeOn);
    SCRIPT_FIELD(startOn);
    SCRIPT_FIELD(rendererOnly);
    SCRIPT_FIELD(realTime);
}

SCRIPT_MEMBERS(Flicker)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(frequency);
    SCRIPT_FIELD(amountOn);
    SCRIPT_FIELD(rendererOnly);
    SCRIPT_FIELD(realTime);
}
}
