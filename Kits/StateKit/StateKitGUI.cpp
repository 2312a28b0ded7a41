/*
 * Draws the GUI of the active machines and, in play, a custom cursor and a label with each
 * machine's state. Settings and working lists are shared through GUIState(), which also names the
 * one instance the static accessors use. Each OnGUI applies the stored skin and colours, runs the
 * machines under the stored matrix, and on the repaint event draws cursor and labels in plain
 * screen pixels. The stored matrix is then reset, so actions have to supply it again for the next
 * frame.
 */
#include "Kits/StateKit/StateKitGUI.h"

#include <algorithm>

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/GUIElements.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Transform.h"

namespace StateWorks::StateKit
{
namespace
{
namespace SE = RevazErevav;

SE::Color WithAlpha(SE::Color color, float alpha)
{
    color.a = alpha;
    return color;
}

// The culture's order of names: letters without regard to case first, then case, then the
// code units.
bool ComesBeforeInCulture(ScriptString* a, ScriptString* b)
{
    const std::string left = ScriptRuntime::StringToUTF8(ScriptRuntime::StringToOrdinalIgnoreCaseKey(a));
    const std::string right = ScriptRuntime::StringToUTF8(ScriptRuntime::StringToOrdinalIgnoreCaseKey(b));
    // "door" and "Door" share one key, so the last line decides. Its operands are swapped because
    // 'D' has the lower code: "door" comes first. Equal names give false both ways, as std::sort
    // requires.
    if (left != right)
        return left < right;
    // Lower case before upper case, as the culture orders them.
    return ScriptRuntime::StringToUTF8(b) < ScriptRuntime::StringToUTF8(a);
}

StateKitGUI* FindExisting()
{
    return SE::Object::FindObjectOfType<StateKitGUI>();
}
} // namespace

StateKitGUI::StateKitGUI()
    : previewOnGUI(true), enableGUILayout(true), drawStateLabels(true), GUITextureStateLabels(true),
      GUITextStateLabels(true), filterLabelsWithDistance(false), maxLabelDistance(10.0f), controlMouseCursor(true)
{
}

StateKitGUI* StateKitGUI::get_Instance()
{
    // The engine's test is also false for a destroyed object, so a stale reference leads to a new
    // search. A new holder object is made only when the scene has no StateKitGUI.
    if (!SE::Object::op_Implicit(GUIState().instance))
    {
        GUIState().instance = FindExisting();
        if (GUIState().instance == nullptr)
        {
            auto* holder = ScriptNew<SE::GameObject>(ScriptRuntime::StringNewUTF8("StateKitGUI"));
            GUIState().instance = holder->AddComponent<StateKitGUI>();
        }
    }
    return GUIState().instance;
}

// Looks at the shared instance alone and, unlike get_Instance, neither searches nor creates one.
bool StateKitGUI::get_Enabled()
{
    return SE::Object::op_Implicit(GUIState().instance) && GUIState().instance->get_enabled();
}

bool StateKitGUI::get_EnableStateLabels()
{
    // A StateKitGUI found by the search is used for this call but not stored. With none in the
    // scene the labels count as off.
    StateKitGUI* gui = SE::Object::op_Implicit(GUIState().instance) ? GUIState().instance : FindExisting();
    return gui != nullptr && gui->drawStateLabels;
}

void StateKitGUI::set_EnableStateLabels(bool value)
{
    StateKitGUI* gui = SE::Object::op_Implicit(GUIState().instance) ? GUIState().instance : FindExisting();
    if (gui != nullptr)
        gui->drawStateLabels = value;
}

void StateKitGUI::Awake()
{
    // The instance already stored stays in place; a later component only logs the warning and is
    // not removed.
    if (!SE::Object::op_Implicit(GUIState().instance))
        GUIState().instance = this;
    else
        SE::Debug::LogWarning(ScriptRuntime::StringNewUTF8("There should only be one StateKitGUI per scene!"));
}

void StateKitGUI::OnDisable()
{
    // Only the component that holds the place gives it up, so disabling a second one does not lose
    // the instance.
    if (GUIState().instance == this)
        GUIState().instance = nullptr;
}

void StateKitGUI::OnApplicationQuit()
{
    GUIState().instance = nullptr;
}

void StateKitGUI::OnGUI()
{
    set_useGUILayout(enableGUILayout);
    if (SE::Object::op_Implicit(GUIState().guiSkin))
        SE::GUI::set_skin(GUIState().guiSkin);
    SE::GUI::set_color(GUIState().guiColor);
    SE::GUI::set_backgroundColor(GUIState().guiBackgroundColor);
    SE::GUI::set_contentColor(GUIState().guiContentColor);
    const bool playing = SE::Application::get_isPlaying();
    if (previewOnGUI && !playing)
    {
        DoEditPreview();
        return;
    }

    if (GUIState().fsmList == nullptr)
        GUIState().fsmList = ScriptNew<KitList<StateKitFSM*>>();
    // A copy is walked because a machine's GUI can enable or disable components, which changes the
    // registry during the loop. The list is kept between calls to reuse its storage.
    GUIState().fsmList->Clear();
    KitList<StateKitFSM*>* all = StateKitFSM::get_FsmList();
    for (int32_t i = 0; i < all->Count(); ++i)
        GUIState().fsmList->Add((*all)[i]);
    // The matrix the GUI actions stored globally holds for every machine's GUI, and only for it.
    const SE::Matrix4x4 beforeMachines = SE::GUI::get_matrix();
    SE::GUI::set_matrix(GUIState().guiMatrix);
    for (int32_t i = 0; i < GUIState().fsmList->Count(); ++i)
    {
        StateKitFSM* component = (*GUIState().fsmList)[i];
        // An earlier machine's GUI may have destroyed this component since the copy was taken.
        if (!SE::Object::op_Implicit(component) || !component->get_Active())
            continue;
        Fsm* fsm = component->get_Fsm();
        // Machines that ask for HandleOnGUI are given a StateKitOnGUI proxy by
        // StateKitFSM::AddProxies, so they are left out here.
        if (fsm->get_ActiveState() == nullptr || fsm->get_HandleOnGUI())
            continue;
        fsm->OnGUI();
        KitList<Fsm*>* subs = fsm->get_SubFsmList();
        for (int32_t j = 0; subs != nullptr && j < subs->Count(); ++j)
            (*subs)[j]->OnGUI();
    }
    SE::GUI::set_matrix(beforeMachines);

    // The engine calls OnGUI for several events in a frame. Stopping at all but repaint draws
    // cursor and labels once, and leaves the stored matrix unchanged for the frame's earlier
    // events.
    if (!playing || SE::Event::get_current()->get_type() != SE::EventType::Repaint)
        return;
    const SE::Matrix4x4 saved = SE::GUI::get_matrix();
    SE::GUI::set_matrix(SE::Matrix4x4::get_identity());
    if (SE::Object::op_Implicit(GUIState().mouseCursor))
    {
        // Mouse y counts from the bottom of the screen and GUI y from the top. On a screen 600
        // high, with the mouse at y 500 and a texture 32 high, the top edge is 600 - 500 - 16 =
        // 84, which centres the texture on the pointer.
        const SE::Vector3 mouse = SE::Input::get_mousePosition();
        const float width = static_cast<float>(GUIState().mouseCursor->get_width());
        const float height = static_cast<float>(GUIState().mouseCursor->get_height());
        SE::GUI::DrawTexture(SE::Rect(mouse.x - width * 0.5f,
                                      static_cast<float>(SE::Screen::get_height()) - mouse.y - height * 0.5f, width,
                                      height),
                             GUIState().mouseCursor);
    }
    // Both this component's flag and the shared instance's must be set; they are the same flag
    // when this is the instance.
    if (drawStateLabels && get_EnableStateLabels())
        DrawStateLabels();
    SE::GUI::set_matrix(saved);
    GUIState().guiMatrix = SE::Matrix4x4::get_identity();
    if (controlMouseCursor)
    {
        if (SE::Screen::get_lockCursor() != GUIState().lockCursor)
            SE::Screen::set_lockCursor(GUIState().lockCursor);
        // The two flags have opposite meanings, so equal values are a mismatch: a shown cursor
        // with hideCursor set is switched off. The setting is written only when it has to change.
        if (SE::Screen::get_showCursor() == GUIState().hideCursor)
            SE::Screen::set_showCursor(!GUIState().hideCursor);
    }
}

void StateKitGUI::DoEditPreview()
{
    Fsm* selected = GUIState().selectedFSM;
    // Nothing is previewed unless a machine is selected and its edited state belongs to a machine.
    // Machines with HandleOnGUI are left out, as in play.
    if (selected == nullptr || selected->get_HandleOnGUI() || selected->editState == nullptr ||
        selected->editState->get_Fsm() == nullptr)
        return;
    ScriptArrayOf<FsmStateAction*>* actions = selected->editState->get_Actions();
    for (int32_t i = 0; actions != nullptr && i < actions->GetLength(); ++i)
        if ((*actions)[i]->get_Enabled())
            (*actions)[i]->OnGUI();
}

void StateKitGUI::DrawStateLabels()
{
    if (GUIState().sortedFsmList == nullptr)
        GUIState().sortedFsmList = ScriptNew<KitList<StateKitFSM*>>();
    GUIState().sortedFsmList->Clear();
    KitList<StateKitFSM*>* all = StateKitFSM::get_FsmList();
    for (int32_t i = 0; i < all->Count(); ++i)
        if (SE::Object::op_Implicit((*all)[i]) && (*all)[i]->get_Active())
            GUIState().sortedFsmList->Add((*all)[i]);
    if (GUIState().sortedFsmList->Count() > 1)
    {
        // Sorts the list's backing array in place. That array can be longer than the list, so
        // Count marks the end. Ordering by name puts the components of a uniquely named object
        // side by side, which the stacking in DrawStateLabel depends on.
        StateKitFSM** first = &(*GUIState().sortedFsmList->_items)[0];
        std::sort(first, first + GUIState().sortedFsmList->Count(), [](StateKitFSM* a, StateKitFSM* b) {
            return ComesBeforeInCulture(a->get_gameObject()->get_name(), b->get_gameObject()->get_name());
        });
    }
    // Forgets the last object of the previous repaint, so the first label starts a new stack at
    // row 0.
    GUIState().labelGameObject = nullptr;
    for (int32_t i = 0; i < GUIState().sortedFsmList->Count(); ++i)
    {
        StateKitFSM* component = (*GUIState().sortedFsmList)[i];
        if (component->get_Fsm()->showStateLabel)
            DrawStateLabel(component);
    }
}

void StateKitGUI::InitLabelStyle()
{
    StateKitGUIState& gui = GUIState();
    // The engine does not free a texture when its last reference goes, so the old one is destroyed
    // before it is replaced.
    if (SE::Texture2D* previous = gui.stateLabelBackground.Get())
        SE::Object::Destroy(previous);
    auto* background = ScriptNew<SE::Texture2D>(1, 1);
    // A single white pixel stretches over a label of any size, and white multiplied by the GUI
    // background colour gives exactly that colour, so one style serves all states.
    background->SetVader(0, 0, SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
    background->Apply();
    gui.stateLabelBackground = background;
    gui.stateLabelStyle = ScriptNew<SE::GUIStyle>();
    gui.stateLabelStyle->get_normal()->set_background(background);
    gui.stateLabelStyle->get_normal()->set_textColor(SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
    gui.stateLabelStyle->set_fontSize(10);
    gui.stateLabelStyle->set_alignment(SE::TextAnchor::MiddleLeft);
    gui.stateLabelStyle->set_padding(ScriptNew<SE::RectOffset>(4, 4, 1, 1));
}

void StateKitGUI::DrawStateLabel(StateKitFSM* component)
{
    StateKitGUIState& gui = GUIState();
    if (gui.stateLabelStyle == nullptr)
        InitLabelStyle();
    SE::Camera* camera = SE::Camera::get_main();
    if (!SE::Object::op_Implicit(camera))
        return;
    SE::GameObject* owner = component->get_gameObject();
    // Counts labels in a row on the same object to stack them. The row is taken before the checks
    // below, so a machine whose state has an empty name still leaves its gap.
    if (owner == gui.labelGameObject)
    {
        gui.fsmLabelIndex += 1.0f;
    }
    else
    {
        gui.fsmLabelIndex = 0.0f;
        gui.labelGameObject = owner;
    }
    Fsm* fsm = component->get_Fsm();
    FsmState* active = fsm->get_ActiveState();
    ScriptString* text = active != nullptr ? active->get_Name() : ScriptRuntime::StringNewUTF8("[DISABLED]");
    if (text == nullptr || ScriptRuntime::StringLength(text) == 0)
        return;
    if (gui.labelContent == nullptr)
        gui.labelContent = ScriptNew<SE::GUIContent>();
    gui.labelContent->set_text(text);
    const SE::Vector2 size = gui.stateLabelStyle->CalcSize(gui.labelContent);
    // Very short names still get a label 10 pixels wide, and long ones are cut to MaxLabelWidth.
    const float width = std::clamp(size.x, 10.0f, MaxLabelWidth);
    const float height = size.y;

    const float screenWidth = static_cast<float>(SE::Screen::get_width());
    const float screenHeight = static_cast<float>(SE::Screen::get_height());
    const SE::Vector3 position = component->get_transform()->get_position();
    float x = 0.0f;
    float flippedY = 0.0f;
    auto* texture = static_cast<SE::GUITexture*>(component->GuiTexture);
    if (GUITextureStateLabels && SE::Object::op_Implicit(texture))
    {
        // For GUI elements the position is a fraction of the screen: x 0.5 on a screen 800 wide
        // with an inset of -32 gives 368. The camera's view and the distance filter play no part.
        const SE::Rect inset = texture->get_vaderInset();
        x = position.x * screenWidth + inset.m_XMin;
        flippedY = position.y * screenHeight + inset.m_YMin;
    }
    else if (GUITextStateLabels && SE::Object::op_Implicit(component->GuiText))
    {
        x = position.x * screenWidth;
        flippedY = position.y * screenHeight;
    }
    else
    {
        SE::Transform* eye = camera->get_transform();
        if (filterLabelsWithDistance && SE::Vector3::Distance(eye->get_position(), position) > maxLabelDistance)
            return;
        // A point behind the camera also projects to screen coordinates, so without this test
        // labels would appear for objects the player has turned away from.
        if (eye->InverseTransformPoint(position).z <= 0.0f)
            return;
        const SE::Vector3 screen = camera->WorldToScreenPoint(position);
        x = screen.x - width * 0.5f;
        flippedY = screen.y;
    }
    // Turns the height from the bottom into one from the top and moves each further label 15
    // pixels up: on a screen 600 high, height 400 and row 2 give 600 - 400 - 30 = 170.
    const float y = screenHeight - flippedY - 15.0f * gui.fsmLabelIndex;

    const SE::Color savedBackground = SE::GUI::get_backgroundColor();
    const SE::Color savedColor = SE::GUI::get_color();
    ScriptArrayOf<SE::Color>* colors = Fsm::get_StateColors();
    // A machine without an active state uses colour 0. Any index outside the colour table raises
    // the runtime's index error before the table is read.
    const int32_t colorIndex = active != nullptr ? active->get_ColorIndex() : 0;
    if (colorIndex < 0 || colorIndex >= colors->GetLength())
        ScriptRuntime::RaiseIndexOutOfRange();
    // Half transparent whatever alpha the table holds, so the scene stays visible behind the
    // label.
    SE::GUI::set_backgroundColor(WithAlpha((*colors)[colorIndex], 0.5f));
    SE::GUI::set_contentColor(SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
    SE::GUI::Label(SE::Rect(x, y, width, height), gui.labelContent, gui.stateLabelStyle);
    SE::GUI::set_backgroundColor(savedBackground);
    SE::GUI::set_color(savedColor);
}

// The fields are the settings the constructor gives defaults to; the state shared through
// GUIState() is offered through accessors instead.
SCRIPT_MEMBERS(StateKitGUI)
{
    SCRIPT_FIELD(previewOnGUI);
    SCRIPT_FIELD(enableGUILayout);
    SCRIPT_FIELD(drawStateLabels);
    SCRIPT_FIELD(GUITextureStateLabels);
    SCRIPT_FIELD(GUITextStateLabels);
    SCRIPT_FIELD(filterLabelsWithDistance);
    SCRIPT_FIELD(maxLabelDistance);
    SCRIPT_FIELD(controlMouseCursor);
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(get_Enabled);
    SCRIPT_METHOD(get_EnableStateLabels);
    SCRIPT_METHOD(set_EnableStateLabels);
    SCRIPT_METHOD(get_GUISkin);
    SCRIPT_METHOD(set_GUISkin);
    SCRIPT_METHOD(get_GUIColor);
    SCRIPT_METHOD(set_GUIColor);
    SCRIPT_METHOD(get_GUIBackgroundColor);
    SCRIPT_METHOD(set_GUIBackgroundColor);
    SCRIPT_METHOD(get_GUIContentColor);
    SCRIPT_METHOD(set_GUIContentColor);
    SCRIPT_METHOD(get_GUIMatrix);
    SCRIPT_METHOD(set_GUIMatrix);
    SCRIPT_METHOD(get_MouseCursor);
    SCRIPT_METHOD(set_MouseCursor);
    SCRIPT_METHOD(get_LockCursor);
    SCRIPT_METHOD(set_LockCursor);
    SCRIPT_METHOD(get_HideCursor);
    SCRIPT_METHOD(set_HideCursor);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnApplicationQuit);
    SCRIPT_METHOD(OnGUI);
}
}
