// A frame of 500 running interface tweens (alpha, position and scale in turn, eased in and out,
// a pass far longer than the run so none finishes) against a plain loop doing the same work per
// tween: the factor advanced by the real frame time, the same easing and default curve, and the
// same alpha, position or scale written.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Kits/InterfaceToolkit/ToolkitBenchmarkEngine.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Tweens/TweenAlpha.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

// A plain widget whose alpha the tweens drive, outside any panel.
class BenchTweenWidget : public UIWidget
{
    SCRIPT_CLASS(BenchTweenWidget, UIWidget, kGameAssemblyName, "", "BenchTweenWidget")
protected:
    void OnStart() override {}
    void OnUpdate() override {}
};

SCRIPT_MEMBERS(BenchTweenWidget)
{
}

namespace TweenerBenchmarks
{
namespace
{
constexpr int kTweens = 500;
// Long enough that no pass ends while the benchmark runs.
constexpr float kPassTime = 1.0e6f;

double s_BenchClock = 0.0;

// Made once: the toolkit's shared start, a 60 frames a second clock, and 500 objects
// with a widget, each running one tween of the three kinds in turn.
std::vector<UITweener*>& Tweens()
{
    static std::vector<UITweener*> tweens = [] {
        StartToolkitForBenchmarks();
        SetTimeSinceStartupFunction([] { return s_BenchClock; });
        TimeManager& time = GetTimeManager();
        time.ResetTime();
        std::vector<UITweener*> made;
        for (int i = 0; i < kTweens; ++i)
        {
            auto* go = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Tweened"));
            go->AddComponent<BenchTweenWidget>()->Start();
            UITweener* tween = nullptr;
            if (i % 3 == 0)
                tween = TweenAlpha::Begin(go, kPassTime, 0.0f);
            else if (i % 3 == 1)
                tween = TweenPosition::Begin(go, kPassTime, SE::Vector3(static_cast<float>(i % 10), 2.0f, 0.0f));
            else
                tween = TweenScale::Begin(go, kPassTime, SE::Vector3(2.0f, 2.0f, 1.0f));
            tween->method = UITweener::Method::EaseInOut;
            made.push_back(tween);
        }
        // Three frames give a steady frame time; the first step arms every tween.
        for (int frame = 0; frame < 3; ++frame)
        {
            s_BenchClock += 1.0 / 60.0;
            time.Update();
        }
        for (UITweener* tween : made)
            tween->Update();
        return made;
    }();
    return tweens;
}

// What the baseline keeps per tween.
struct PlainTween
{
    int kind;
    UIWidget* widget;
    SE::Transform* transform;
    SE::Vector3 from;
    SE::Vector3 to;
    float factor;
    float amountPerDelta;
    SE::AnimationCurve* curve;
};
}

void BM_InterfaceTweensFrame500(benchmark::State& state)
{
    std::vector<UITweener*>& tweens = Tweens();
    for (auto _ : state)
        for (UITweener* tween : tweens)
            tween->Update();
}
BENCHMARK(BM_InterfaceTweensFrame500);

void BM_PlainEasedTweens500(benchmark::State& state)
{
    std::vector<PlainTween> plain;
    int index = 0;
    for (UITweener* tween : Tweens())
    {
        const int kind = index++ % 3;
        SE::Transform* transform = tween->get_transform();
        SE::Vector3 from = kind == 1 ? transform->get_localPosition() : transform->get_localScale();
        SE::Vector3 to = kind == 1 ? SE::Vector3(static_cast<float>(index % 10), 2.0f, 0.0f) : SE::Vector3(2.0f, 2.0f, 1.0f);
        plain.push_back({kind, tween->GetComponent<UIWidget>(), transform, from, to, tween->get_tweenFactor(),
                         tween->get_amountPerDelta(), tween->animationCurve});
    }
    constexpr float kTwoPi = 6.2831855f;
    for (auto _ : state)
        for (PlainTween& t : plain)
        {
            t.factor += t.amountPerDelta * SE::Time::get_unscaledDeltaTime();
            float v = SE::Mathf::Clamp01(t.factor);
            v -= SE::Mathf::Sin(v * kTwoPi) / kTwoPi;
            v = t.curve->Evaluate(v);
            if (t.kind == 0)
                t.widget->set_alpha(SE::Mathf::Lerp(1.0f, 0.0f, v));
            else if (t.kind == 1)
                t.transform->set_localPosition(t.from * (1.0f - v) + t.to * v);
            else
                t.transform->set_localScale(t.from * (1.0f - v) + t.to * v);
        }
}
BENCHMARK(BM_PlainEasedTweens500);
}
