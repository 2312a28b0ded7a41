// A layout and a repaint pass of 500 automatic-layout buttons and labels in 50 horizontal
// groups through the GUI manager's dispatch, against a behaviour that does the same work by
// hand: the same size measures, the margins collapsed, the rows shared out and rounded, then the
// same GUI calls with those rectangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace GUILayoutBenchmarks
{
// Two panel behaviours issue the same controls from one shared scene; they differ in who computes
// the rectangles. LayoutPanel leaves that to the automatic layout calls, while PlainPanel fills
// its own table in the layout event and reads it in the next event, so a layout event has to come
// first. Bench starts the engine, builds the scene, attaches one panel to a game object, and on
// exit takes down the managers it had to create. The scene itself is built once and reused by
// later benchmarks.
constexpr int kGroups = 50;
constexpr int kPerGroup = 10;
constexpr float kScreenWidth = 640.0f;

namespace SE = RevazErevav;

// Skin and contents shared by both panels, so they measure and draw the very same styles and
// content objects.
struct Scene
{
    SE::GUISkin* skin = nullptr;
    ScriptArrayOf<SE::GUIContent*>* contents = nullptr;
};
Scene gScene;

SE::GUIStyle* StyleOf(int i)
{
    // Even indices are buttons and odd ones labels. With ten controls to a group, a row starts
    // with a button and holds five of each.
    return i % 2 == 0 ? gScene.skin->get_button() : gScene.skin->get_label();
}

void MakeScene()
{
    // A set skin marks the scene as built, so a second Bench keeps the existing objects.
    if (gScene.skin != nullptr)
        return;
    gScene.skin = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
    gScene.skin->Apply();
    // Known margins on both styles make the collapsed gaps predictable: max(4, 4) = 4 between
    // neighbours in a row and max(2, 2) = 2 between rows.
    for (SE::GUIStyle* style : {gScene.skin->get_button(), gScene.skin->get_label()})
    {
        SE::RectOffset* margin = style->get_margin();
        margin->set_left(4);
        margin->set_right(4);
        margin->set_top(2);
        margin->set_bottom(2);
    }
    gScene.contents = ScriptNewArray<SE::GUIContent*>(kGroups * kPerGroup);
    for (int i = 0; i < kGroups * kPerGroup; ++i)
        (*gScene.contents)[i] = ScriptNew<SE::GUIContent>(ScriptRuntime::StringNewUTF8(""));
}

class LayoutPanel : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(LayoutPanel, SE::ScriptBehaviour, kGameAssemblyName, "GUILayoutBenchmarks", "LayoutPanel")
public:
    void OnGUI()
    {
        SE::GUI::set_skin(gScene.skin);
        for (int g = 0; g < kGroups; ++g)
        {
            // Each BeginHorizontal needs its EndHorizontal within the same event, since the groups
            // are siblings and not nested.
            SE::GUILayout::BeginHorizontal(nullptr);
            for (int c = 0; c < kPerGroup; ++c)
            {
                const int i = g * kPerGroup + c;
                SE::GUIContent* content = (*gScene.contents)[i];
                if (i % 2 == 0)
                    benchmark::DoNotOptimize(SE::GUILayout::Button(content, StyleOf(i), nullptr));
                else
                    SE::GUILayout::Label(content, StyleOf(i), nullptr);
            }
            SE::GUILayout::EndHorizontal();
        }
    }
};

// The same controls placed by hand: in the layout event each is measured and its row shared
// out (margins collapsed, stretching controls given the extra width, positions rounded); the
// next event draws them in those rectangles.
class PlainPanel : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(PlainPanel, SE::ScriptBehaviour, kGameAssemblyName, "GUILayoutBenchmarks", "PlainPanel")
public:
    void OnGUI()
    {
        SE::GUI::set_skin(gScene.skin);
        if (SE::Event::get_current()->get_type() == SE::EventType::Layout)
            Measure();
        else
            Draw();
    }

    // Kept as a member because the rectangles measured in the layout event must survive until the
    // following event draws with them.
    std::vector<SE::Rect> rects = std::vector<SE::Rect>(kGroups * kPerGroup);

private:
    void Measure()
    {
        // Works row by row in two passes, since the extra width is known only once the whole row
        // is measured. If ten controls measured 20 wide and all stretched, natural would be 200 +
        // 9 * 4 = 236 and extra (640 - 236) / 10 = 40.4. The first control would get x 0 and width
        // 60, the second x 64.4, stored as 64.
        float y = 0.0f;
        int32_t lastBottom = 0;
        std::vector<float> widths(kPerGroup);
        for (int g = 0; g < kGroups; ++g)
        {
            float natural = 0.0f;
            float height = 0.0f;
            int32_t last = 0;
            int32_t stretching = 0;
            int32_t top = 0;
            for (int c = 0; c < kPerGroup; ++c)
            {
                const int i = g * kPerGroup + c;
                SE::GUIStyle* style = StyleOf(i);
                const SE::Vector2 size = style->CalcSize((*gScene.contents)[i]);
                SE::RectOffset* margin = style->get_margin();
                // Margins collapse: the gap is the larger of the previous right and the current
                // left margin, not their sum. The first control has no gap before it.
                natural += (c == 0 ? 0.0f : static_cast<float>(std::max(last, margin->get_left()))) + size.x;
                last = margin->get_right();
                // The smallest top margin in the row stands for the row as a whole.
                top = c == 0 ? margin->get_top() : std::min(top, margin->get_top());
                stretching += style->get_stretchWidth() ? 1 : 0;
                widths[c] = size.x;
                height = std::max(height, size.y);
            }
            // A row wider than the screen gets no extra and is not shrunk; a row without
            // stretching controls avoids the division by zero.
            const float extra = stretching > 0 ? std::max(kScreenWidth - natural, 0.0f) / stretching : 0.0f;
            float x = 0.0f;
            last = 0;
            // lastBottom still holds the bottom margin of the last control in the row above, and
            // the first row starts at 0 without a margin.
            y += g == 0 ? 0.0f : static_cast<float>(std::max(lastBottom, top));
            for (int c = 0; c < kPerGroup; ++c)
            {
                const int i = g * kPerGroup + c;
                SE::GUIStyle* style = StyleOf(i);
                SE::RectOffset* margin = style->get_margin();
                const float width = widths[c] + (style->get_stretchWidth() ? extra : 0.0f);
                x += c == 0 ? 0.0f : static_cast<float>(std::max(last, margin->get_left()));
                last = margin->get_right();
                lastBottom = margin->get_bottom();
                // Only the stored rectangle is rounded. x and y keep their fractions, so rounding
                // errors do not add up along a row or down the panel.
                rects[i] = SE::Rect(std::round(x), std::round(y), std::round(width), std::round(height));
                x += width;
            }
            y += height;
        }
    }

    void Draw()
    {
        // Relies on Measure having filled rects, and uses the same even and odd choice so that a
        // rectangle meets the style it was measured with.
        for (int i = 0; i < kGroups * kPerGroup; ++i)
        {
            SE::GUIContent* content = (*gScene.contents)[i];
            if (i % 2 == 0)
                benchmark::DoNotOptimize(SE::GUI::Button(rects[i], content, StyleOf(i)));
            else
                SE::GUI::Label(rects[i], content, StyleOf(i));
        }
    }
};

SCRIPT_MEMBERS(LayoutPanel)
{
    SCRIPT_METHOD(OnGUI);
}

SCRIPT_MEMBERS(PlainPanel)
{
    SCRIPT_METHOD(OnGUI);
}

InputEvent MakeEvent(InputEvent::Type type)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f{5.0f, 5.0f};
    return event;
}

// The engine, the GUI manager, a screen, the recording device and one panel of the class, for
// the length of a benchmark.
class Bench
{
public:
    Bench(ScriptClass* panel, bool useGUILayout)
    {
        StartScriptingForBenchmarks();
        // Whether a manager existed is recorded before creation, so the destructor removes only
        // what this object brought in.
        m_MadeManager = GetGUIManagerPointer() == nullptr;
        CreateGUIManager();
        m_MadeScreen = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreen)
            CreateScreenManager();
        MakeScene();
        m_Holder = CreateGameObjectWithTransform("panel");
        auto* behaviour = static_cast<::ScriptBehaviour*>(
            AddComponent(*m_Holder, ::ScriptBehaviour::kClassID, panel, nullptr));
        // Decides whether the dispatch runs its own layout pass for the panel: on for LayoutPanel,
        // off for PlainPanel, which is sent its layout event by the benchmark.
        behaviour->SetUseGUILayout(useGUILayout);
    }
    ~Bench()
    {
        // The panel goes first, while the managers still exist. The recording device is a member,
        // so it outlasts this whole body.
        DestroyObjectImmediate(m_Holder, true);
        if (m_MadeScreen)
            ReleaseScreenManager();
        if (m_MadeManager)
            DestroyGUIManager();
    }

private:
    ScopedRecordingGfxDevice m_Device;
    GameObject* m_Holder = nullptr;
    bool m_MadeManager = false;
    bool m_MadeScreen = false;
};
}

static void BM_ScriptGUILayout500(benchmark::State& state)
{
    using namespace GUILayoutBenchmarks;
    Bench bench(ScriptClassOf<LayoutPanel>(), true);
    for (auto _ : state)
    {
        // The dispatch runs the layout pass before the repaint.
        InputEvent repaint = MakeEvent(InputEvent::kRepaint);
        GetGUIManager().DispatchEvent(repaint, false);
    }
}
BENCHMARK(BM_ScriptGUILayout500);

static void BM_PlainGUILayout500(benchmark::State& state)
{
    using namespace GUILayoutBenchmarks;
    Bench bench(ScriptClassOf<PlainPanel>(), false);
    for (auto _ : state)
    {
        // With the panel's automatic layout off, the layout event is sent by hand; without it the
        // repaint would draw with rectangles that were never measured.
        InputEvent layout = MakeEvent(InputEvent::kLayout);
        GetGUIManager().DispatchEvent(layout, true);
        InputEvent repaint = MakeEvent(InputEvent::kRepaint);
        GetGUIManager().DispatchEvent(repaint, false);
    }
}
BENCHMARK(BM_PlainGUILayout500);
