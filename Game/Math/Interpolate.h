// Interpolate: the easing curves the game's tweens and state-machine actions share. Each takes
// the start value, the distance to travel, the time elapsed and the total duration, and gives
// the start value at time 0 and start + distance at the duration exactly (the exponential ones
// by their end cases); past the duration each curve carries on.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class Interpolate : public ScriptObject
{
    SCRIPT_CLASS(Interpolate, ScriptObject, kGameAssemblyName, "", "Interpolate")
public:
    static float Linear(float start, float distance, float elapsedTime, float duration);
    static float EaseInQuad(float start, float distance, float elapsedTime, float duration);
    static float EaseOutQuad(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutQuad(float start, float distance, float elapsedTime, float duration);
    static float EaseInExpo(float start, float distance, float elapsedTime, float duration);
    static float EaseOutExpo(float start, float distance, float elapsedTime, float duration);
    static float EaseInOutExpo(float start, float distance, float elapsedTime, float duration);
    // Half a cosine wave: start + distance * (1 - cos(pi * elapsed / duration)) / 2.
    static float EaseInOutSine(float start, float distance, float elapsedTime, float duration);
    // A quarter circle, slow at first: start - distance * (sqrt(1 - (elapsed / duration)^2) - 1).
    static float EaseInCirc(float start, float distance, float elapsedTime, float duration);
};
