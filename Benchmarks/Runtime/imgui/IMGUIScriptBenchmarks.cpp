// A repaint and a mouse-move pass of 200 script controls (buttons, labels and toggles in turn)
// through the GUI manager's dispatch and the script side's GUI, on the recording device, against
// a loop making the same engine calls for both events directly: the layout and event passes'
// clip and state frames, the control ids, the event filters and the style draws.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/imgui/GUIControlIDList.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIClipState.h"
#include "Runtime/imgui/gui/GUIContent.h"
#include "Runtime/imgui/gui/GUIControls.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace IMGUIBenchmarks
{
// The same grid of controls is driven along two paths: ControlPanel goes through the dispatch and
// the script GUI, and EngineEvent calls the engine functions directly. Both take rectangles from
// ControlRect and read one shared scene, including the toggle states that they write back.
// EngineEvent wraps EngineControls in the clip and state frames, once for a layout pass and once
// for the event itself. The benchmarks create the managers if needed and remove only those they
// created.
constexpr int kControls = 200;

namespace SE = RevazErevav;

SE::Rect ControlRect(int i)
{
    // Ten columns 40 apart and rows 20 apart, with a gap of 2. Control 23 is in column 3, row 2,
    // so it sits at (120, 40). The integer division is done before the cast, which keeps a row on
    // one y.
    return SE::Rect(static_cast<float>(i % 10) * 40.0f, static_cast<float>(i / 10) * 20.0f, 38.0f, 18.0f);
}

// Built once by MakeScene and used by both benchmarks; toggles carries its states from one event
// to the next and from one benchmark to the other.
struct Scene
{
    SE::GUISkin* skin = nullptr;
    ScriptArrayOf<SE::GUIContent*>* contents = nullptr;
    std::vector<bool> toggles = std::vector<bool>(kControls, false);
};
Scene gScene;

class ControlPanel : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ControlPanel, SE::ScriptBehaviour, kGameAssemblyName, "IMGUIBenchmarks", "ControlPanel")
public:
    void OnGUI()
    {
        SE::GUI::set_skin(gScene.skin);
        for (int i = 0; i < kControls; ++i)
        {
            SE::GUIContent* content = (*gScene.contents)[i];
            switch (i % 3)
            {
            case 0:
                benchmark::DoNotOptimize(SE::GUI::Button(ControlRect(i), content, gScene.skin->get_button()));
                break;
            case 1:
                SE::GUI::Label(ControlRect(i), content, gScene.skin->get_label());
                break;
            default:
                // Toggle returns the state after the event, so it has to be stored and passed in
                // again the next time.
                gScene.toggles[i] = SE::GUI::Toggle(ControlRect(i), gScene.toggles[i], content, gScene.skin->get_toggle());
                break;
            }
        }
    }
};

SCRIPT_MEMBERS(ControlPanel)
{
    SCRIPT_METHOD(OnGUI);
}

::GUIStyle& EngineStyle(SE::GUIStyle* style)
{
    // m_Ptr of the script style points to the engine's style, so the direct path draws with the
    // same style objects as the script path.
    return *static_cast<::GUIStyle*>(style->m_Ptr);
}

void MakeScene()
{
    // The first caller builds the scene; later calls return at once and keep the toggle states.
    if (gScene.skin != nullptr)
        return;
    gScene.skin = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
    gScene.skin->Apply();
    gScene.contents = ScriptNewArray<SE::GUIContent*>(kControls);
    for (int i = 0; i < kControls; ++i)
        (*gScene.contents)[i] = ScriptNew<SE::GUIContent>(ScriptRuntime::StringNewUTF8(""));
}

InputEvent MakeEvent(InputEvent::Type type)
{
    InputEvent event;
    event.type = type;
    // (55, 25) lies inside control 11, which covers x 40 to 78 and y 20 to 38. As 11 % 3 is 2, the
    // pointer rests on a toggle.
    event.mousePosition = Vector2f{55.0f, 25.0f};
    return event;
}

// What the script side's controls ask of the engine for one event, called directly.
void EngineControls(GUIState& state)
{
    for (int i = 0; i < kControls; ++i)
    {
        const SE::Rect rect = ControlRect(i);
        const Rectf position{rect.m_XMin, rect.m_YMin, rect.m_Width, rect.m_Height};
        // The reference is used up within this iteration, before the next control asks for
        // temporary content again.
        GUIContent& content = GetTemporaryGUIContent((*gScene.contents)[i]);
        switch (i % 3)
        {
        case 0:
            benchmark::DoNotOptimize(GUIDoButton(position, content, EngineStyle(gScene.skin->get_button())));
            break;
        case 1:
            GUIDoLabel(position, content, EngineStyle(gScene.skin->get_label()));
            break;
        default:
        {
            // GUIDoToggle takes its control id from the caller, unlike the button and label calls
            // here. The id is requested with the script GUI's own toggle hash and in both passes,
            // so the sequence of requests stays the same.
            const int32_t id = state.GetControlIDWithRect(SE::GUI::toggleHash, 0, position);
            gScene.toggles[i] = GUIDoToggle(position, id, gScene.toggles[i], content, EngineStyle(gScene.skin->get_toggle()));
            break;
        }
        }
    }
}

// One event as the dispatch runs it for one layout-using behaviour: a layout pass, then the event.
void EngineEvent(GUIState& state, GUIControlIDList& ids, InputEvent::Type type)
{
    // Both passes issue the same controls in the same order against the same id list.
    for (InputEvent::Type pass : {InputEvent::kLayout, type})
    {
        state.SetEvent(MakeEvent(pass));
        // The clip state must work on the event held by state, not on the temporary passed to
        // SetEvent, so the reference is taken after SetEvent. Clip and OnGUI frames nest: what
        // begins first ends last.
        InputEvent& event = state.GetCurrentEvent();
        state.GetClipState().Begin(event);
        state.BeginOnGUI(ids);
        EngineControls(state);
        state.EndOnGUI();
        state.GetClipState().End(event);
    }
}
}

static void BM_ScriptGUIRepaintAndMove200(benchmark::State& state)
{
    using namespace IMGUIBenchmarks;
    StartScriptingForBenchmarks();
    // Checked before CreateGUIManager, since afterwards a manager that was already there could not
    // be told from a new one.
    const bool madeManager = GetGUIManagerPointer() == nullptr;
    CreateGUIManager();
    // The automatic layout reads the screen's size after the layout pass.
    const bool madeScreen = GetScreenManagerPtr() == nullptr;
    if (madeScreen)
        CreateScreenManager();
    ScopedRecordingGfxDevice device;
    MakeScene();
    SE::GUI::EnsureInitialized();
    GameObject* holder = CreateGameObjectWithTransform("panel");
    AddComponent(*holder, ScriptBehaviour::kClassID, ScriptClassOf<ControlPanel>(), nullptr);
    for (auto _ : state)
    {
        InputEvent repaint = MakeEvent(InputEvent::kRepaint);
        GetGUIManager().DispatchEvent(repaint, false);
        InputEvent move = MakeEvent(InputEvent::kMouseMove);
        GetGUIManager().DispatchEvent(move, true);
    }
    // The panel is destroyed before the managers that dispatch to it are taken down.
    DestroyObjectImmediate(holder, true);
    if (madeScreen)
        ReleaseScreenManager();
    if (madeManager)
        DestroyGUIManager();
}
BENCHMARK(BM_ScriptGUIRepaintAndMove200);

static void BM_EngineGUIRepaintAndMove200(benchmark::State& state)
{
    using namespace IMGUIBenchmarks;
    StartScriptingForBenchmarks();
    const bool madeManager = GetGUIManagerPointer() == nullptr;
    // No screen manager is made here, because the direct path runs no automatic layout.
    CreateGUIManager();
    ScopedRecordingGfxDevice device;
    MakeScene();
    SE::GUI::EnsureInitialized();
    // Lives outside the loop so that the id list carries over between events instead of starting
    // empty each time.
    GUIControlIDList ids;
    GUIState& gui = GetGUIState();
    for (auto _ : state)
    {
        EngineEvent(gui, ids, InputEvent::kRepaint);
        EngineEvent(gui, ids, InputEvent::kMouseMove);
    }
    if (madeManager)
        DestroyGUIManager();
}
BENCHMARK(BM_EngineGUIRepaintAndMove200);
