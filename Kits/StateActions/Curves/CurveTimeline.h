// What the curve-driven families share: the curves of up to four components with their end
// times and key offsets, and the animation time with its delay, speed and real-time clock.
#pragma once

#include <array>

#include "Kits/StateKit/FsmAnimationCurve.h"
#include "Kits/StateKit/NamedVariable.h"

namespace StateWorks::StateKit::Actions
{
class CurveTimeline
{
public:
    static constexpr int kMaxComponents = 4;

    // The state of a new entry: the clock read, no time gone, the delay to wait.
    void Enter(FsmFloat* delay);
    // Takes the curves of the components (none for a parameter without one) and works out
    // their end times, key offsets, the start time and whether any curve loops.
    void Init(int count, FsmAnimationCurve* const* parameters, FsmFloat* time, FsmBool* ignoreCurveOffset);
    // Counts the delay down; true once it has run out (then the clock is read again when asked).
    bool CountDelay(bool realTime, bool restartClock);
    // Moves the animation time on by the frame's time (real or scaled) times the speed.
    void Advance(bool realTime, FsmFloat* speed);
    bool ReachedEveryEndTime() const;

    bool HasKeys(int index) const { return curves[index] != nullptr; }
    // The curve's value at the animation time (stretched to the duration when one is set).
    float Sample(int index, bool timeIsNone, float duration) const;

    int count = 0;
    std::array<RevazErevav::AnimationCurve*, kMaxComponents> curves{};
    std::array<float, kMaxComponents> endTimes{};
    std::array<float, kMaxComponents> keyOffsets{};
    std::array<float, kMaxComponents> lastKeyTimes{};
    float largestEndTime = 0.0f;
    float startTime = 0.0f;
    float lastTime = 0.0f;
    float deltaTime = 0.0f;
    float currentTime = 0.0f;
    float delayTime = 0.0f;
    bool finishAction = false;
    bool isRunning = false;
    bool looping = false;
    bool start = false;
};

// The largest finite single-precision value, which the divisions store instead of dividing by 0.
inline constexpr float kLargestFloat = 3.40282347e38f;
}
