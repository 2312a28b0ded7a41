/*
 * Draws an immediate-mode GUI and logs what its controls return. OnGUI can run several times in a
 * frame, so each control's value lives in a field that is passed in and overwritten with the
 * result. The toolbar's labels and the window's delegate are made on the first call and kept. The
 * layout calls WindowContents through that delegate to fill the window.
 */
#include "Assets/Demos/GUI/Scripts/GUIDemo.h"

#include <initializer_list>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace gui_demo
{
using RevazErevav::GUI;
using RevazErevav::Rect;

void Write(GUIDemo* self, const std::string& text)
{
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// The layout calls take their options as a script array, so the list is copied in order into one
// of exactly its length.
RevazErevav::GUILayoutOptions* Options(std::initializer_list<RevazErevav::GUILayoutOption*> options)
{
    auto* array = ScriptNewArray<RevazErevav::GUILayoutOption*>(static_cast<int32_t>(options.size()));
    int32_t i = 0;
    for (RevazErevav::GUILayoutOption* option : options)
        (*array)[i++] = option;
    return array;
}

const ScriptMethod* MethodNamed(const char* name)
{
    ScriptClass* klass = ScriptClassOf<GUIDemo>();
    // The lookup is by name alone, so the string "WindowContents" must stay equal to the method's
    // name.
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}
}

void GUIDemo::OnGUI()
{
    using namespace gui_demo;
    RevazErevav::GUISkin* skin = GUI::get_skin();
    if (toolbarContents == nullptr)
    {
        toolbarContents = ScriptNewArray<RevazErevav::GUIContent*>(3);
        const char* const labels[] = {"A", "B", "C"};
        for (int32_t i = 0; i < 3; ++i)
            (*toolbarContents)[i] = ScriptNew<RevazErevav::GUIContent>(Text(labels[i]));
    }

    GUI::Box(Rect(10.0f, 10.0f, 200.0f, 220.0f), RevazErevav::GUIContent::GetNone());
    if (GUI::Button(Rect(20.0f, 40.0f, 100.0f, 30.0f), Text("")))
        Write(this, "button pressed");

    // The changed flag is shared by the controls, so it is cleared before each one that is tested;
    // otherwise a click on the button above would be logged as a toggle too.
    GUI::set_changed(false);
    toggled = GUI::Toggle(Rect(130.0f, 40.0f, 70.0f, 30.0f), toggled, RevazErevav::GUIContent::GetNone(),
                          skin->get_toggle());
    if (GUI::get_changed())
        Write(this, std::string("toggle ") + (toggled ? "True" : "False"));

    GUI::set_changed(false);
    // The index starts at 0, so choosing "C" logs "toolbar 2".
    selected = GUI::Toolbar(Rect(20.0f, 90.0f, 180.0f, 20.0f), selected, toolbarContents, skin->get_button());
    if (GUI::get_changed())
        Write(this, "toolbar " + std::to_string(selected));

    GUI::set_changed(false);
    sliderValue = GUI::HorizontalSlider(Rect(20.0f, 130.0f, 110.0f, 20.0f), sliderValue, 0.0f, 10.0f,
                                        skin->get_horizontalSlider(), skin->get_horizontalSliderThumb());
    if (GUI::get_changed())
        Write(this, "slider " + ScriptRuntime::FormatFloat(sliderValue, ""));

    GUI::DrawTexture(Rect(160.0f, 180.0f, 40.0f, 40.0f), picture);

    using RevazErevav::GUILayout;
    GUILayout::BeginArea(Rect(220.0f, 10.0f, 170.0f, 140.0f));
    if (GUILayout::Button(Text("Layout"), Options({GUILayout::Height(30.0f)})))
        Write(this, "layout pressed");
    GUILayout::BeginHorizontal(nullptr);
    // The results of "L" and "R" are dropped, so pressing them logs nothing; the flexible space
    // between them takes up the rest of the row.
    GUILayout::Button(Text("L"), Options({GUILayout::Width(40.0f), GUILayout::Height(30.0f)}));
    GUILayout::FlexibleSpace();
    GUILayout::Button(Text("R"), Options({GUILayout::Width(40.0f), GUILayout::Height(30.0f)}));
    // Begin and End calls must pair and nest, so the row closes before the area around it.
    GUILayout::EndHorizontal();
    GUILayout::EndArea();

    if (windowFunction == nullptr)
    {
        windowFunction = ScriptDelegateCreate<GUI::WindowFunction>(this, MethodNamed("WindowContents"));
        // Only a starting size: the layout grows the window until it holds its contents.
        windowRect = Rect(220.0f, 160.0f, 10.0f, 10.0f);
    }
    const Rect placed = GUILayout::Window(1, windowRect, windowFunction, Text(""), nullptr);
    // Only the size is compared, so a move alone logs nothing. Storing the new rectangle
    // afterwards means a settled size is logged once.
    if (placed.m_Width != windowRect.m_Width || placed.m_Height != windowRect.m_Height)
        Write(this, "window " + ScriptRuntime::FormatFloat(placed.m_Width, "") + "x" +
                        ScriptRuntime::FormatFloat(placed.m_Height, ""));
    windowRect = placed;
}

void GUIDemo::WindowContents(int32_t)
{
    using RevazErevav::GUILayout;
    GUILayout::Box(RevazErevav::GUIContent::GetNone(),
                   gui_demo::Options({GUILayout::Width(100.0f), GUILayout::Height(40.0f)}));
}

SCRIPT_MEMBERS(GUIDemo)
{
    SCRIPT_FIELD(picture);
    SCRIPT_FIELD(toggled).Private();
    SCRIPT_FIELD(selected).Private();
    SCRIPT_FIELD(sliderValue).Private();
    SCRIPT_FIELD(toolbarContents).Private().NotSerialized();
    SCRIPT_FIELD(windowRect).Private().NotSerialized();
    SCRIPT_FIELD(windowFunction).Private().NotSerialized();
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(WindowContents);
}
