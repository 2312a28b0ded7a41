// A repaint and a mouse-move event (each after its layout pass) through the GUI manager's
// dispatch for one machine whose state holds 20 GUILayoutLabel and GUILayoutButton actions in
// turn, run by its own GUI proxy, against a script component whose OnGUI makes the same 20
// GUILayout calls with the same texts and no options, on the recording device, the texts measured
// in the benchmarks' font. Each side sets
// the one skin first (the machine by a SetGUISkin action), as a pass starts without one here.
#include <benchmark/benchmark.h>

#include <string>

#include "Benchmarks/Kits/StateActions/StateActionsBenchmarkEngine.h"
#include "Benchmarks/Runtime/Support/BenchmarkFont.h"
#include "Kits/StateActions/GUI/GUILayoutControlActions.h"
#include "Kits/StateActions/GUI/GUIStateActions.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/text/Font.h"
#include "ScriptEngine/Font.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUILayout.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace StateWorks::StateKit;
using namespace StateWorks::StateKit::Actions;

namespace StateActionsBenchmarks
{
namespace
{
namespace SE = RevazErevav;

constexpr int kControls = 20;

// The skin both sides draw with, made once, in the benchmarks' font; none without the font.
SE::GUISkin* Skin()
{
    static SE::GUISkin* skin = []() -> SE::GUISkin* {
        Font* font = BenchmarkFont();
        if (font == nullptr)
            return nullptr;
        SE::GUISkin* made = SE::ScriptableObject::CreateInstance<SE::GUISkin>();
        made->set_font(ScriptViewAs<SE::Font>(GetScriptingWrapper(font)));
        made->Apply();
        return made;
    }();
    return skin;
}

// The texts both sides draw, made once.
ScriptArrayOf<ScriptString*>* Texts()
{
    static ScriptArrayOf<ScriptString*>* texts = [] {
        auto* made = ScriptNewArray<ScriptString*>(kControls);
        for (int i = 0; i < kControls; ++i)
            (*made)[i] =
                ScriptRuntime::StringNewUTF8(((i % 2 == 0 ? "label " : "button ") + std::to_string(i)).c_str());
        return made;
    }();
    return texts;
}
}

// The same calls in a script's own OnGUI.
class LayoutPanel : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(LayoutPanel, SE::ScriptBehaviour, kGameAssemblyName, "StateActionsBenchmarks", "LayoutPanel")
public:
    void OnGUI()
    {
        static SE::GUILayoutOptions* const noOptions = ScriptNewArray<SE::GUILayoutOption*>(0);
        SE::GUI::set_skin(Skin());
        ScriptArrayOf<ScriptString*>* texts = Texts();
        for (int i = 0; i < kControls; ++i)
        {
            if (i % 2 == 0)
                SE::GUILayout::Label((*texts)[i], noOptions);
            else
                benchmark::DoNotOptimize(SE::GUILayout::Button((*texts)[i], noOptions));
        }
    }
};

SCRIPT_MEMBERS(LayoutPanel)
{
    SCRIPT_METHOD(OnGUI);
}

namespace
{
// The machine as stored: one state of the 20 actions, its GUI run by its own proxy.
Fsm* LayoutMachine()
{
    auto* machine = ScriptNew<Fsm>();
    auto* actions = ScriptNewArray<FsmStateAction*>(kControls + 1);
    auto* skin = ScriptNew<SetGUISkin>();
    skin->Reset();
    skin->skin = Skin();
    // Set in every pass, as the script does.
    skin->applyGlobally = FsmBool::op_Implicit(false);
    (*actions)[0] = skin;
    for (int i = 0; i < kControls; ++i)
    {
        if (i % 2 == 0)
        {
            auto* label = ScriptNew<GUILayoutLabel>();
            label->Reset();
            label->text = FsmString::op_Implicit((*Texts())[i]);
            (*actions)[i + 1] = label;
        }
        else
        {
            auto* button = ScriptNew<GUILayoutButton>();
            button->Reset();
            button->text = FsmString::op_Implicit((*Texts())[i]);
            (*actions)[i + 1] = button;
        }
    }
    auto* state = ScriptNew<FsmState>(machine);
    state->name = ScriptRuntime::StringNewUTF8("Show");
    state->actionData->SaveActions(actions);
    (*machine->states)[0] = state;
    machine->startState = state->name;
    machine->set_HandleOnGUI(true);
    return machine;
}

// The GUI manager and screen the dispatch needs, for the benchmark's length.
class GUIScene
{
public:
    GUIScene()
    {
        StartStateKitForBenchmarks();
        m_MadeManager = GetGUIManagerPointer() == nullptr;
        CreateGUIManager();
        // The automatic layout reads the screen's size after the layout pass.
        m_MadeScreen = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreen)
            CreateScreenManager();
        SE::GUI::EnsureInitialized();
    }
    ~GUIScene()
    {
        if (m_MadeScreen)
            ReleaseScreenManager();
        if (m_MadeManager)
            DestroyGUIManager();
    }
    GUIScene(const GUIScene&) = delete;
    GUIScene& operator=(const GUIScene&) = delete;

    static void RepaintAndMove()
    {
        InputEvent repaint;
        repaint.type = InputEvent::kRepaint;
        repaint.mousePosition = Vector2f{55.0f, 25.0f};
        GetGUIManager().DispatchEvent(repaint, false);
        InputEvent move = repaint;
        move.type = InputEvent::kMouseMove;
        GetGUIManager().DispatchEvent(move, true);
    }

private:
    ScopedRecordingGfxDevice m_Device;
    bool m_MadeManager = false;
    bool m_MadeScreen = false;
};
}

void BM_StateGUILayout20Actions(benchmark::State& state)
{
    GUIScene scene;
    if (Skin() == nullptr)
    {
        state.SkipWithError("DejaVuSans.ttf is not installed");
        return;
    }
    ::GameObject* holder = CreateGameObjectWithHideFlags("Layout", false, 0, "Transform", nullptr);
    std::string error;
    Component* added = AddComponent(*holder, ScriptBehaviour::kClassID, ScriptClassOf<StateKitFSM>(), &error);
    auto* component = static_cast<StateKitFSM*>(static_cast<ScriptBehaviour*>(added)->GetInstance());
    component->fsm = LayoutMachine();
    holder->SetActive(true);
    component->Start();
    for (auto _ : state)
        GUIScene::RepaintAndMove();
    DestroyObjectImmediate(holder, true);
}
BENCHMARK(BM_StateGUILayout20Actions);

void BM_ScriptGUILayout20Calls(benchmark::State& state)
{
    GUIScene scene;
    if (Skin() == nullptr)
    {
        state.SkipWithError("DejaVuSans.ttf is not installed");
        return;
    }
    ::GameObject* holder = CreateGameObjectWithTransform("Panel");
    AddComponent(*holder, ScriptBehaviour::kClassID, ScriptClassOf<LayoutPanel>(), nullptr);
    for (auto _ : state)
        GUIScene::RepaintAndMove();
    DestroyObjectImmediate(holder, true);
}
BENCHMARK(BM_ScriptGUILayout20Calls);
}
