// The easing family's base: the timing of one ease (a delay, a duration, a speed factor, scaled
// or real time, forwards or reversed) and one of twenty-eight curves evaluated every running frame
// on up to four float components that the concrete action fills on entry and reads back.
#pragma once

#include <array>

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
class EaseFsmAction : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(EaseFsmAction)
public:
    // The curves, stored as their numbers; this family's own list (the tween kit has another).
    enum class EaseType : int32_t
    {
        easeInQuad = 0,
        easeOutQuad = 1,
        easeInOutQuad = 2,
        easeInCubic = 3,
        easeOutCubic = 4,
        easeInOutCubic = 5,
        easeInQuart = 6,
        easeOutQuart = 7,
        easeInOutQuart = 8,
        easeInQuint = 9,
        easeOutQuint = 10,
        easeInOutQuint = 11,
        easeInSine = 12,
        easeOutSine = 13,
        easeInOutSine = 14,
        easeInExpo = 15,
        easeOutExpo = 16,
        easeInOutExpo = 17,
        easeInCirc = 18,
        easeOutCirc = 19,
        easeInOutCirc = 20,
        linear = 21,
        spring = 22,
        bounce = 23,
        easeInBack = 24,
        easeOutBack = 25,
        easeInOutBack = 26,
        elastic = 27,
        punch = 28
    };

    // (start, end, value) to the eased value.
    using EasingFunction = float (*)(float start, float end, float value);
    static constexpr int kMaxComponents = 4;

    EaseFsmAction();

    FsmFloat* time;
    FsmFloat* speed;
    FsmFloat* delay;
    int32_t easeType;
    FsmBool* reverse;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

    // The operation an ease type selects; none for punch and any number outside 0-27.
    static EasingFunction EasingOf(int32_t type);

protected:
    // Binds ease from easeType; a type without an operation keeps the earlier binding, and with
    // none bound yet the ease runs linear.
    void SetEasingFunction();
    void UpdatePercentage();
    bool IsReversed() const { return reverse != nullptr && !reverse->get_IsNone() && reverse->get_Value(); }

    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float linear(float start, float end, float value);
    static float spring(float start, float end, float value);
    static float bounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float elastic(float start, float end, float value);

    EasingFunction ease = nullptr;
    float runningTime = 0.0f;
    float lastTime = 0.0f;
    float startTime = 0.0f;
    float deltaTime = 0.0f;
    float delayTime = 0.0f;
    float percentage = 0.0f;
    // The components the concrete action fills on entry (componentCount of each array in use).
    int componentCount = 0;
    std::array<float, kMaxComponents> fromFloats{};
    std::array<float, kMaxComponents> toFloats{};
    std::array<float, kMaxComponents> resultFloats{};
    bool finishAction = false;
    bool start = false;
    bool finished = false;
    bool isRunning = false;
};

// A family class template on this base: the script name from Traits::kClassName.
#define EASE_ACTION_TEMPLATE_CLASS(Self, Traits)                                                                  \
    SCRIPT_CLASS(Self, ::StateWorks::StateKit::Actions::EaseFsmAction, kStateKitAssemblyName,                     \
                 kStateActionsNamespace, Traits::kClassName)
}
