/*
 * Keeps the clock and curve data for one run of a curve-driven action. Enter comes first because
 * it clears currentTime and looping, which Init then sets from the curves. On later frames
 * CountDelay holds the run back until the delay is used up, Advance moves currentTime on, and
 * Sample and ReachedEveryEndTime read it against the lengths Init worked out.
 */
#include "Kits/StateActions/Curves/CurveTimeline.h"

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/FsmTime.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
float TimelineClock()
{
    return FsmTime::RealtimeSinceStartup();
}

bool IsFlagSetAndTrue(FsmBool* flag)
{
    return flag != nullptr && !flag->get_IsNone() && flag->get_Value();
}
}

void CurveTimeline::Enter(FsmFloat* delay)
{
    startTime = TimelineClock();
    lastTime = TimelineClock() - startTime;
    deltaTime = 0.0f;
    currentTime = 0.0f;
    finishAction = false;
    isRunning = false;
    looping = false;
    delayTime = IsNone(delay) ? 0.0f : ReadValue(delay);
    start = true;
}

void CurveTimeline::Init(int componentCount, FsmAnimationCurve* const* parameters, FsmFloat* time,
                         FsmBool* ignoreCurveOffset)
{
    count = componentCount;
    largestEndTime = 0.0f;
    const bool timeIsNone = IsNone(time);
    for (int i = 0; i < count; ++i)
    {
        SE::AnimationCurve* curve = parameters[i] != nullptr ? parameters[i]->curve : nullptr;
        const int32_t keyCount = curve != nullptr ? curve->get_length() : 0;
        curves[i] = keyCount > 0 ? curve : nullptr;
        keyOffsets[i] = 0.0f;
        if (curves[i] == nullptr)
        {
            // Marks a component without keys; the second loop replaces it once all real end times
            // are known.
            endTimes[i] = -1.0f;
            continue;
        }
        ScriptArrayOf<SE::Keyframe>* keys = curve->get_keys();
        const float firstKeyTime = (*keys)[0].get_time();
        lastKeyTimes[i] = (*keys)[keyCount - 1].get_time();
        // The offset is the first key's place on the played time scale. With keys from 1 to 4 and
        // a time of 2 it is 1 * (2 / 4) = 0.5, and Sample maps 0.5 back to 4 * (0.5 / 2) = 1, the
        // first key.
        if (timeIsNone)
            keyOffsets[i] = firstKeyTime;
        else if (lastKeyTimes[i] != 0.0f)
            keyOffsets[i] = firstKeyTime * (ReadValue(time) / lastKeyTimes[i]);
        // A curve whose keys all sit at 0 has no lead-in to stretch.
        currentTime = IsFlagSetAndTrue(ignoreCurveOffset) ? keyOffsets[i] : 0.0f;
        endTimes[i] = timeIsNone ? lastKeyTimes[i] : ReadValue(time);
        if (endTimes[i] > largestEndTime)
            largestEndTime = endTimes[i];
        if (!looping)
            looping = ActionHelpers::IsLoopingWrapMode(curve->get_postWrapMode());
    }
    // Components without keys borrow the longest end time, so they never hold up the finish. If
    // that is 0, as when no component has keys, they take the set time, or 1 when it is None.
    for (int i = 0; i < count; ++i)
    {
        if (endTimes[i] != -1.0f)
            continue;
        if (largestEndTime > 0.0f)
            endTimes[i] = largestEndTime;
        else if (largestEndTime == 0.0f)
            endTimes[i] = timeIsNone ? 1.0f : ReadValue(time);
    }
}

bool CurveTimeline::CountDelay(bool realTime, bool restartClock)
{
    if (!start)
        return isRunning;
    // The test comes before the countdown and is strict, so a delay of 0 is first counted below 0
    // and the run starts on a later call.
    if (delayTime < 0.0f)
    {
        isRunning = true;
        start = false;
        if (restartClock)
        {
            startTime = TimelineClock();
            lastTime = TimelineClock() - startTime;
        }
    }
    else if (realTime)
    {
        deltaTime = (TimelineClock() - startTime) - lastTime;
        lastTime = TimelineClock() - startTime;
        delayTime -= deltaTime;
    }
    else
    {
        delayTime -= SE::Time::get_deltaTime();
    }
    return isRunning;
}

void CurveTimeline::Advance(bool realTime, FsmFloat* speed)
{
    const float factor = IsNone(speed) ? 1.0f : ReadValue(speed);
    if (realTime)
    {
        deltaTime = (TimelineClock() - startTime) - lastTime;
        lastTime = TimelineClock() - startTime;
        currentTime += deltaTime * factor;
    }
    else
    {
        currentTime += SE::Time::get_deltaTime() * factor;
    }
}

// True at once when count is 0.
bool CurveTimeline::ReachedEveryEndTime() const
{
    for (int i = 0; i < count; ++i)
        if (currentTime < endTimes[i])
            return false;
    return true;
}

// Call only for a component with keys, as its curve pointer is null otherwise; duration is the
// divisor when a time is set.
float CurveTimeline::Sample(int index, bool timeIsNone, float duration) const
{
    const float at = timeIsNone ? currentTime : lastKeyTimes[index] * (currentTime / duration);
    return curves[index]->Evaluate(at);
}
}
