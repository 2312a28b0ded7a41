// EasingFunction: float(const CvCallback&, float start, float distance, float elapsedTime,
// float duration).
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
// Inherits virtually so that a class built on both TransitionBase and this interface has a single
// Transition inside it.
struct TimedTransition : virtual Transition
{
    SCRIPT_VIRTUAL_INTERFACE(TimedTransition, kGameAssemblyName, "Corvane.Anim", "TimedTransition")
public:
    virtual float get_timeIn() = 0;
    // The share of the time, from 0 to 1, before easing; the fraction shown on screen may differ.
    virtual float get_pctComplete() = 0;
    virtual float get_dur() = 0;
    virtual void set_dur(float value) = 0;
    virtual float get_delay() = 0;
    virtual void set_delay(float value) = 0;
    // The With methods return the transition, so settings chain: WithDelay(0.5f)->WithDur(2.0f)
    // starts moving after half a second and ends at 2.5.
    virtual TimedTransition* WithDelay(float delay) = 0;
    virtual TimedTransition* WithEasingFunction(CvCallback* easing) = 0;
    virtual TimedTransition* WithDur(float duration) = 0;
};
}
