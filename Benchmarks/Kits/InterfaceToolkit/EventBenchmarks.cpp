// The interface toolkit's event half against plain loops over the same calls: a list of 1,000
// resolved callbacks, each passing one argument read from its parameter, against invoking the
// same methods through the runtime with one reused argument array; and the event camera's frame
// of ten dragging touches over 200 widgets in 5 depths against the same ray casts, depth look-ups,
// sort, panel tests and messages in one loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Benchmarks/Kits/InterfaceToolkit/ToolkitBenchmarkEngine.h"
#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/handheld/TouchInput.h"
#include "ScriptEngine/EngineAssembly.h"

namespace SE = RevazErevav;

// What each callback calls.
class ToolkitBenchmarkTarget : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitBenchmarkTarget, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitBenchmarkTarget")
public:
    void Take(float value) { total += value; }
    float total = 0.0f;
};

SCRIPT_MEMBERS(ToolkitBenchmarkTarget)
{
    SCRIPT_FIELD(total);
    // Both callback benchmarks reach Take by its text name: the list's entries are built from the
    // string "Take", and the invoke loop scans the class for it. Renaming the method means
    // changing both strings.
    SCRIPT_METHOD(Take);
}

// A widget that draws nothing; the touches only need its depth, panel and collider.
class ToolkitBenchmarkWidget : public UIWidget
{
    SCRIPT_CLASS(ToolkitBenchmarkWidget, UIWidget, kGameAssemblyName, "", "ToolkitBenchmarkWidget")
};

// Hears the drags, as a control would.
class ToolkitBenchmarkReceiver : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitBenchmarkReceiver, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitBenchmarkReceiver")
public:
    void OnDrag(SE::Vector2 delta) { total += delta.x; }
    float total = 0.0f;
};

SCRIPT_MEMBERS(ToolkitBenchmarkWidget) {}
SCRIPT_MEMBERS(ToolkitBenchmarkReceiver)
{
    SCRIPT_FIELD(total);
    SCRIPT_METHOD(OnDrag);
}

namespace ToolkitBenchmarks
{
namespace
{
constexpr int kEntries = 1000;

// State shared by the two callback benchmarks. Entry i of the list was built on targets[i], so
// both work on the same objects with the same boxed argument.
struct CallbackList
{
    EventDelegate::List* list = nullptr;
    std::vector<ToolkitBenchmarkTarget*> targets;
    ScriptObject* argument = nullptr;
};

// Made once: 1,000 entries on 1,000 components, each resolved by a first run.
CallbackList& Callbacks()
{
    static CallbackList callbacks = [] {
        StartToolkitForBenchmarks();
        CallbackList made;
        float one = 1.0f;
        made.argument = ScriptRuntime::BoxValue(ScriptClassOf<float>(), &one);
        made.list = ScriptNew<EventDelegate::List>();
        ScriptString* name = ScriptRuntime::StringNewUTF8("Take");
        for (int i = 0; i < kEntries; ++i)
        {
            auto* holder = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Target"));
            auto* target = holder->AddComponent<ToolkitBenchmarkTarget>();
            auto* entry = ScriptNew<EventDelegate>(target, name);
            (*entry->get_parameters())[0]->set_value(made.argument);
            made.list->Add(entry);
            made.targets.push_back(target);
        }
        // Run before anything is timed, so the work of resolving stays out of the measured
        // iterations. It comes after the parameters are set, since the entries pass what their
        // parameter holds.
        EventDelegate::Execute(made.list);
        return made;
    }();
    return callbacks;
}
}

void BM_EventDelegateListExecute1000(benchmark::State& state)
{
    CallbackList& callbacks = Callbacks();
    for (auto _ : state)
        EventDelegate::Execute(callbacks.list);
}
BENCHMARK(BM_EventDelegateListExecute1000);

void BM_RuntimeInvokeWithArgumentArray1000(benchmark::State& state)
{
    CallbackList& callbacks = Callbacks();
    ScriptClass* klass = ScriptClassOf<ToolkitBenchmarkTarget>();
    const ScriptMethod* take = nullptr;
    // A linear scan by name. Wrapping the name in std::string makes == compare characters and not
    // pointers. There is no early exit, so a later method of the same name would replace an
    // earlier match. The timed loop needs take to be found.
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == "Take")
            take = ScriptRuntime::ClassGetMethod(klass, i);
    ScriptArrayOf<ScriptObject*>* args = ScriptNewArray<ScriptObject*>(1);
    for (auto _ : state)
        for (ToolkitBenchmarkTarget* target : callbacks.targets)
        {
            (*args)[0] = callbacks.argument;
            // A float parameter is passed by the address of its raw value, so the slot gets the
            // pointer from unboxing the argument, not the boxed object.
            void* slots[1] = {ScriptRuntime::ObjectUnbox((*args)[0])};
            ScriptObject* exception = nullptr;
            ScriptRuntime::Invoke(take, target, slots, &exception);
            (*args)[0] = nullptr;
        }
}
BENCHMARK(BM_RuntimeInvokeWithArgumentArray1000);

namespace
{
constexpr int kFingers = 10;
constexpr int kColumns = 8;
constexpr int kRows = 5;
constexpr int kDepths = 5;

// A 320x240 screen seen by an orthographic camera at (0, 0, -10) with the event camera (pixel
// (160 + x, 120 + y) is world (x, y)); one panel holding, at each of 40 places on an 8x5 grid, five
// 40x40 widgets of depths 0 to 4, each with a collider and a receiver; ten fingers held down on
// ten of the places, and a drag threshold of 0 so that every move drags.
struct TouchScene
{
    TouchScene()
    {
        StartToolkitForBenchmarks();
        if (GetManagerFromContext(kPhysicsManagerSlot) == nullptr)
            SetManagerInContext(kPhysicsManagerSlot, CreateObjectOfType<PhysicsManager>(kMemManager));
        if (GetInputManagerPointer() == nullptr)
            SetManagerInContext(kInputManagerSlot, CreateObjectOfType<InputManager>(kMemManager));
        if (GetScreenManagerPtr() == nullptr)
            CreateScreenManager();
        GetScreenState().currentWidth = 320;
        GetScreenState().currentHeight = 240;
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 320.0f, 240.0f});
        view.bounds = {320, 240};
        InitInput();

        auto* cameraObject = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Camera"));
        cameraObject->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
        camera = cameraObject->AddComponent<SE::Camera>();
        camera->set_orthographic(true);
        // The size is half the view's height, so 240 pixels span 240 units and a pixel is one
        // world unit.
        camera->set_orthographicSize(120.0f);
        events = cameraObject->AddComponent<UICamera>();
        events->touchDragThreshold = 0.0f;

        auto* panelObject = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Panel"));
        panelObject->AddComponent<UIPanel>();
        // Columns run from x -140 to 140 and rows from y -80 to 80 in steps of 40, the widget
        // size, so neighbours meet edge to edge. The five widgets at a place share position and z,
        // which leaves depth to tell them apart.
        for (int depth = 0; depth < kDepths; ++depth)
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column)
                {
                    auto* go = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("Widget"));
                    go->get_transform()->set_parent(panelObject->get_transform());
                    go->get_transform()->set_localPosition(
                        SE::Vector3(-140.0f + 40.0f * column, -80.0f + 40.0f * row, 0.0f));
                    // Inactive while the widget is added and given its depth and size, so it is
                    // enabled with its final values.
                    go->SetActive(false);
                    auto* widget = go->AddComponent<ToolkitBenchmarkWidget>();
                    widget->set_depth(depth);
                    widget->SetDimensions(40, 40);
                    go->SetActive(true);
                    RIRITools::AddWidgetCollider(go);
                    go->AddComponent<ToolkitBenchmarkReceiver>();
                }
        for (int i = 0; i < kFingers; ++i)
        {
            // Held by unique_ptr because batch keeps raw pointers to the touches, which have to
            // stay valid when the vector grows.
            auto& touch = *fingers.emplace_back(std::make_unique<PlatformTouch>());
            touch.view = &view;
            // Finger 0 starts at (20, 60), finger 7 at (300, 60), and fingers 8 and 9 wrap to (20,
            // 100) and (60, 100). Pixel x 20 is world x -140, the centre of the first column.
            const double x = 20.0 + 40.0 * (i % kColumns);
            const double y = 60.0 + 40.0 * (i / kColumns);
            touch.windowLocation = touch.previousWindowLocation = {x, y};
            batch.push_back(&touch);
        }
        // The press frame, in the order later frames use: the touches are handed over, the input
        // frame takes them in, then the event camera reads them. Doing it here keeps the presses
        // out of the timed loops.
        SendTouches(batch, batch);
        UpdateInputFrame();
        events->ProcessTouches();
        // MoveFingers leaves the phase alone, so setting it once makes later batches arrive as
        // moves of fingers already down.
        for (auto& touch : fingers)
            touch->phase = kPlatformTouchMoved;
    }

    // Every finger one pixel to the side and back, as the next frame's input.
    void MoveFingers()
    {
        // The sign flips before use: step starts at 1, so finger 0 goes from x 20 to 19, then back
        // to 20. The fingers do not drift, however many iterations run.
        step = -step;
        for (auto& touch : fingers)
        {
            touch->previousWindowLocation = touch->windowLocation;
            touch->windowLocation.x += step;
        }
        SendTouches(batch, batch);
        UpdateInputFrame();
    }

    // The touches point at this member and batch points at the touches, so the scene must stay at
    // the address where it was built.
    HostView view;
    std::vector<std::unique_ptr<PlatformTouch>> fingers;
    PlatformTouchSet batch;
    SE::Camera* camera = nullptr;
    UICamera* events = nullptr;
    double step = 1.0;
};

TouchScene& Touches()
{
    static TouchScene scene;
    return scene;
}

struct PlainHit
{
    int32_t depth;
    SE::GameObject* go;
    SE::Vector3 point;
};
}

void BM_EventCameraProcessTouches10Over200Widgets(benchmark::State& state)
{
    TouchScene& scene = Touches();
    for (auto _ : state)
    {
        // Both touch benchmarks time this same input step, so it weighs equally on the two
        // results.
        scene.MoveFingers();
        scene.events->ProcessTouches();
    }
}
BENCHMARK(BM_EventCameraProcessTouches10Over200Widgets);

void BM_PlainRaycastSortAndDrag10Over200Widgets(benchmark::State& state)
{
    TouchScene& scene = Touches();
    ScriptString* onDrag = ScriptRuntime::StringNewUTF8("OnDrag");
    std::vector<PlainHit> hits;
    hits.reserve(16);
    // One previous position per touch index, which relies on at most kFingers touches in a steady
    // order. It starts at zero, so a finger's first delta is its full position; later ones are one
    // pixel in x.
    std::vector<SE::Vector2> last(kFingers);
    for (auto _ : state)
    {
        scene.MoveFingers();
        const int32_t count = SE::Input::get_touchCount();
        for (int32_t i = 0; i < count; ++i)
        {
            const SE::Touch touch = SE::Input::GetTouch(i);
            const SE::Vector2 position = touch.get_position();
            const SE::Vector3 point(position.x, position.y, 0.0f);
            const SE::Ray ray = scene.camera->ScreenPointToRay(point);
            // The camera is at z -10 and the widgets at z 0, so a range of 20 reaches them. A mask
            // of -1 has all bits set and leaves no layer out.
            ScriptArrayOf<SE::RaycastHit>* found = SE::Physics::RaycastAll(ray, 20.0f, -1);
            hits.clear();
            for (int32_t h = 0; h < found->GetLength(); ++h)
            {
                SE::GameObject* go = (*found)[h].get_collider()->get_gameObject();
                hits.push_back({RIRITools::CalculateRaycastDepth(go), go, (*found)[h].get_point()});
            }
            // Highest depth first, so depths 0, 4, 2 become 4, 2, 0. The stable sort keeps equal
            // depths in the order the ray cast returned them.
            std::stable_sort(hits.begin(), hits.end(), [](const PlainHit& a, const PlainHit& b) { return a.depth > b.depth; });
            for (const PlainHit& hit : hits)
            {
                // A hit with no panel above it is accepted as it is; one whose point the panel
                // does not show is passed over for the next in depth order.
                UIPanel* panel = UIPanel::Find(hit.go->get_transform());
                if (panel != nullptr && !panel->IsVisible(hit.point))
                    continue;
                SE::Vector2 delta = position - last[static_cast<std::size_t>(i)];
                last[static_cast<std::size_t>(i)] = position;
                hit.go->SendMessage(onDrag, ScriptRuntime::BoxValue(ScriptClassOf<SE::Vector2>(), &delta),
                                    SE::SendMessageOptions::DontRequireReceiver);
                // The topmost visible hit takes the drag, so there is at most one message per
                // finger and frame.
                break;
            }
        }
    }
}
BENCHMARK(BM_PlainRaycastSortAndDrag10Over200Widgets);
}
