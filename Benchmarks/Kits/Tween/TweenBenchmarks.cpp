// A frame of 1,000 running MoveTo tweens (linear, a pass far longer than the run, so no message
// is ever due) against a plain loop doing the same work per object: the frame time added to a
// running time, the eased fraction, the point between the two ends, and the position written
// through Transform.position.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/Tween/TweenArguments.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;

namespace TweenBenchmarks
{
namespace
{
constexpr int kTweens = 1000;
// Long enough that no pass ends while the benchmark runs.
constexpr float kPassTime = 1.0e6f;

double s_BenchClock = 0.0;

// The module's wake-up reports the engine classes this player lacks; not here.
int SwallowWakeConsole(int, const char*, va_list)
{
    return 0;
}

SE::Vector3 Target(int index)
{
    return SE::Vector3(static_cast<float>(index % 10), 2.0f, static_cast<float>(index % 7));
}

// Made once: the engine with the game's module, a 60 frames a second clock, and 1,000 objects,
// each with a MoveTo tween past its first step.
std::vector<iTween*>& Tweens()
{
    static std::vector<iTween*> tweens = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
        SetConsolePrinterHook(&SwallowWakeConsole);
        scripting.AwakeFromLoad(kAwakeDefault);
        SetConsolePrinterHook(nullptr);
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetTimeSinceStartupFunction([] { return s_BenchClock; });
        TimeManager& time = GetTimeManager();
        time.ResetTime();
        std::vector<iTween*> made;
        for (int i = 0; i < kTweens; ++i)
        {
            auto* mover = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Mover"));
            System::Collections::Hashtable* table = TweenArguments::NewTable();
            TweenArguments::Set(table, "position", Target(i));
            TweenArguments::Set(table, "time", kPassTime);
            TweenArguments::Set(table, "easetype", iTween::EaseType::linear);
            iTween::MoveTo(mover, table);
            made.push_back(mover->GetComponent<iTween>());
        }
        // Three frames give a steady frame time; the first step begins every pass.
        for (int frame = 0; frame < 3; ++frame)
        {
            s_BenchClock += 1.0 / 60.0;
            time.Update();
        }
        for (iTween* tween : made)
            tween->Update();
        return made;
    }();
    return tweens;
}

// What the baseline keeps per object.
struct PlainMove
{
    SE::Transform* transform;
    SE::Vector3 from;
    SE::Vector3 to;
    float time;
    double runningTime;
};
}

void BM_TweenFrame1000MoveTo(benchmark::State& state)
{
    std::vector<iTween*>& tweens = Tweens();
    for (auto _ : state)
        for (iTween* tween : tweens)
            tween->Update();
}
BENCHMARK(BM_TweenFrame1000MoveTo);

void BM_PlainEasedPositions1000(benchmark::State& state)
{
    std::vector<PlainMove> moves;
    int index = 0;
    for (iTween* tween : Tweens())
    {
        SE::Transform* transform = tween->get_transform();
        moves.push_back({transform, transform->get_position(), Target(index++), kPassTime, 0.0});
    }
    for (auto _ : state)
        for (PlainMove& move : moves)
        {
            move.runningTime += SE::Time::get_deltaTime();
            const float eased = iTween::Ease(iTween::EaseType::linear, static_cast<float>(move.runningTime / move.time));
            move.transform->set_position(move.from + (move.to - move.from) * eased);
        }
}
BENCHMARK(BM_PlainEasedPositions1000);
}
