// One frame of ten moving fingers (the Moved batch, UpdateInputFrame with the mouse emulation)
// against what a script-side reader would pay anyway: copying the 128-slot table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/imgui/InputEventQueue.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/MouseEmulation.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/handheld/TouchInput.h"

namespace
{
// The frame benchmark keeps ten touch objects alive in a scope, moves them a little per iteration,
// sends them as one batch and runs the input update on them. The scope puts the fingers down
// before timing starts, so the loop measures moves and not first contacts. Touch slots, mouse
// emulation and the event queue are global state, which is why the scope resets them when it ends.
// The copy benchmark needs none of this and works on two plain vectors.
constexpr int kBenchmarkFingers = 10;

// The engine with an input manager, a 640x1136 screen and ten fingers down.
struct TouchFrameBenchmarkScope
{
    TouchFrameBenchmarkScope()
    {
        StartEngineForBenchmarks();
        // The managers are made only when absent and are left in place by the destructor, so a
        // later scope finds them ready.
        if (GetInputManagerPointer() == nullptr)
            SetManagerInContext(kInputManagerSlot, CreateObjectOfType<InputManager>());
        if (GetScreenManagerPtr() == nullptr)
            CreateScreenManager();
        GetScreenState().currentWidth = 640;
        GetScreenState().currentHeight = 1136;
        view.bounds = {320, 568};
        InitInput();
        ResetMouseEmulation();
        for (int i = 0; i < kBenchmarkFingers; ++i)
        {
            // Touches are held through unique_ptr because batch keeps raw pointers to them, and
            // these must stay valid while the vector grows.
            auto& touch = *fingers.emplace_back(std::make_unique<PlatformTouch>());
            touch.view = &view;
            touch.windowLocation = touch.previousWindowLocation = {20.0 * i, 100.0};
            batch.push_back(&touch);
        }
        // The batch goes out once before the phase is switched to Moved, so the timed frames
        // continue touches that have already been through an input update.
        SendTouches(batch, batch);
        UpdateInputFrame();
        for (auto& touch : fingers)
            touch->phase = kPlatformTouchMoved;
    }
    ~TouchFrameBenchmarkScope()
    {
        ResetTouches();
        ResetMouseEmulation();
        GetInputEventQueue().Clear();
    }

    HostView view;
    std::vector<std::unique_ptr<PlatformTouch>> fingers;
    PlatformTouchSet batch;
};
} // namespace

static void BM_TouchFrame10Fingers(benchmark::State& state)
{
    TouchFrameBenchmarkScope scope;
    double time = 0.0;
    for (auto _ : state)
    {
        time += 1.0 / 60.0;
        for (auto& touch : scope.fingers)
        {
            // The old location has to be saved before y changes, or the move would have no
            // distance.
            touch->previousWindowLocation = touch->windowLocation;
            // y climbs by 1 a frame from 100 to 401, then returns to 100, which keeps the fingers
            // within the 568-point height of the view however many iterations run.
            touch->windowLocation.y = touch->windowLocation.y > 400.0 ? 100.0 : touch->windowLocation.y + 1.0;
            touch->timestamp = time;
        }
        SendTouches(scope.batch, scope.batch);
        UpdateInputFrame();
        // The end of the player loop.
        GetInputManager().ClearFrameState();
        // Whatever the frame queued is dropped, so the queue does not grow with the iteration
        // count.
        GetInputEventQueue().Clear();
    }
}
BENCHMARK(BM_TouchFrame10Fingers);

static void BM_CopyTouchTable128(benchmark::State& state)
{
    std::vector<TouchSlot> live(kTouchSlotCount);
    std::vector<TouchSlot> snapshot(kTouchSlotCount);
    for (auto _ : state)
    {
        // One slot changes per pass, so the source is not constant, and the clobber below makes
        // the compiler treat the copied memory as used.
        live[0].m_Position.x += 1.0f;
        std::copy(live.begin(), live.end(), snapshot.begin());
        benchmark::DoNotOptimize(snapshot.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyTouchTable128);
