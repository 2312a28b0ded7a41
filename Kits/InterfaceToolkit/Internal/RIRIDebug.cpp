/*
 * Shows debug text on screen while the game plays, through one component that is created on
 * demand. Log joins its arguments and LogString keeps the latest lines in a static list, which
 * OnGUI draws on each call. When there are no lines and ray debugging is on, OnGUI shows the
 * hierarchy of the hovered object instead. Outside play mode text goes to the engine's log, and no
 * object is made by LogString or the ray switch.
 */
#include "Kits/InterfaceToolkit/Internal/RIRIDebug.h"

#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/IMGUI/GUILayout.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"

using RevazErevav::Application;
using RevazErevav::Color;
using RevazErevav::Vector3;

namespace
{
System::Collections::Generic::List<ScriptString*>* NewLineList()
{
    return ScriptNew<System::Collections::Generic::List<ScriptString*>>();
}
}

void RIRIDebug::set_debugRaycast(bool value)
{
    // Outside play mode the call is ignored and the flag keeps its value.
    if (!Application::get_isPlaying())
        return;
    mRayDebug = value;
    if (value)
        CreateInstance();
}

void RIRIDebug::CreateInstance()
{
    if (mInstance)
        return;
    auto* go = ScriptNew<RevazErevav::GameObject>(ScriptRuntime::StringNewUTF8("_RIRI Debug"));
    mInstance = go->AddComponent<RIRIDebug>();
    // Keeps the object alive over scene changes, so the lines stay visible.
    Object::DontDestroyOnLoad(go);
}

// Joins the values with commas, so 1 and "a" are logged as "1, a". A null element raises the error
// before anything is logged.
void RIRIDebug::Log(ScriptArrayOf<ScriptObject*>* objs)
{
    if (objs == nullptr)
        ScriptRuntime::RaiseNullReference();
    std::string text;
    for (int32_t i = 0, imax = objs->GetLength(); i < imax; ++i)
    {
        ScriptObject* value = (*objs)[i];
        if (value == nullptr)
            ScriptRuntime::RaiseNullReference();
        if (i > 0)
            text += ", ";
        text += ScriptRuntime::ObjectToStringUTF8(value, "");
    }
    LogString(ScriptRuntime::StringNewUTF8(text.c_str()));
}

void RIRIDebug::LogString(ScriptString* text)
{
    if (!Application::get_isPlaying())
    {
        RevazErevav::Debug::Log(text);
        return;
    }
    if (mLines == nullptr)
        mLines = NewLineList();
    // The test comes before the add, so the list holds at most 21 lines: at 21 the oldest is
    // dropped, leaving 20, and the new one is added.
    if (mLines->Count() > 20)
    {
        // Removes the first line by hand: the others move down one place, the last slot is cleared
        // while it is still within the count so that it holds no string, then the size shrinks.
        // Raising the version lets running enumerations notice the change.
        for (int32_t i = 1; i < mLines->Count(); ++i)
            (*mLines)[i - 1] = (*mLines)[i];
        (*mLines)[mLines->Count() - 1] = nullptr;
        --mLines->_size;
        ++mLines->_version;
    }
    mLines->Add(text);
    CreateInstance();
}

// Once the lines are gone, OnGUI can show the hovered object again; the component stays.
void RIRIDebug::Clear()
{
    if (mLines != nullptr)
        mLines->Clear();
}

// Draws only a flat rectangle in the plane of the centre's z; the depth is not shown. Centre (5,
// 5, 2) with extents (1, 2, 3) gives corners (4, 3) and (6, 7) at z = 2.
void RIRIDebug::DrawBounds(RevazErevav::Bounds b)
{
    const Vector3 c = b.get_center();
    const Vector3 v0 = b.get_center() - b.get_extents();
    const Vector3 v1 = b.get_center() + b.get_extents();
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    RevazErevav::Debug::DrawLine(Vector3(v0.x, v0.y, c.z), Vector3(v1.x, v0.y, c.z), red);
    RevazErevav::Debug::DrawLine(Vector3(v0.x, v0.y, c.z), Vector3(v0.x, v1.y, c.z), red);
    RevazErevav::Debug::DrawLine(Vector3(v1.x, v0.y, c.z), Vector3(v1.x, v1.y, c.z), red);
    RevazErevav::Debug::DrawLine(Vector3(v0.x, v1.y, c.z), Vector3(v1.x, v1.y, c.z), red);
}

void RIRIDebug::OnGUI()
{
    // Kept for reuse, as the engine may call OnGUI several times a frame.
    if (mNoOptions == nullptr)
        mNoOptions = ScriptNewArray<RevazErevav::GUILayoutOption*>(0);
    // Logged lines take precedence: while there is even one, the hover text is not drawn.
    if (mLines != nullptr && mLines->Count() > 0)
    {
        for (int32_t i = 0, imax = mLines->Count(); i < imax; ++i)
            RevazErevav::GUILayout::Label((*mLines)[i], mNoOptions);
        return;
    }
    if (!mRayDebug || !UICamera::hoveredObject || !Application::get_isPlaying())
        return;
    std::string text = ScriptRuntime::StringToUTF8(RIRITools::GetHierarchy(UICamera::hoveredObject.Get()));
    std::erase(text, '"');
    RevazErevav::GUILayout::Label(ScriptRuntime::StringNewUTF8(("Last Hit: " + text).c_str()), mNoOptions);
}

SCRIPT_MEMBERS(RIRIDebug)
{
    SCRIPT_STATIC_FIELD(mRayDebug).Private();
    SCRIPT_STATIC_FIELD(mLines).Private();
    SCRIPT_STATIC_FIELD(mInstance).Private();
    SCRIPT_STATIC_FIELD(mNoOptions).Private();
    SCRIPT_METHOD(get_debugRaycast);
    SCRIPT_METHOD(set_debugRaycast);
    SCRIPT_METHOD(CreateInstance);
    SCRIPT_METHOD(Log);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(DrawBounds);
    SCRIPT_METHOD(OnGUI);
}
