/*
 * Frames an OnGUI pass and gives controls the ids and state objects that carry them from one pass
 * to the next, forwarding the rest to the engine through CallEngine. BeginGUI stores the instance
 * id and resets the skin and the changed flag; the pass then closes through EndGUI, or through
 * EndGUIFromException when it ended in an exception. Both drop the shared contents, and EndGUI
 * uses the stored id to select the layout list again. State objects sit in a separate cache keyed
 * by control id, while the pivot methods build on the current GUI matrix.
 */
#include "ScriptEngine/IMGUI/GUIUtility.h"

#include "Platform/ScriptRuntime/InternalCalls/GUIUtilityCalls.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUIContent.h"
#include "ScriptEngine/IMGUI/GUILayoutUtility.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace RevazErevav
{
namespace
{
using StateCache = System::Collections::Generic::Dictionary<int32_t, ScriptObject*>;
StateCache* s_StateCache = nullptr;

// The cache is made on the first request, not during static initialisation, so no script object is
// created before a control asks for state.
StateCache* StateObjects()
{
    if (s_StateCache == nullptr)
        s_StateCache = ScriptNew<StateCache>();
    return s_StateCache;
}

// Accepts null, so a caller can pass an inner exception without testing it first. The exact class
// is compared before the subclass test, so exceptions derived from ExitGUIException count too.
bool IsExitGUI(System::Exception* exception)
{
    if (exception == nullptr)
        return false;
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(exception);
    return klass == ScriptClassOf<ExitGUIException>() ||
           ScriptRuntime::ClassIsSubclassOf(klass, ScriptClassOf<ExitGUIException>(), false);
}
} // namespace

void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout)
{
    // Both values are static and overwritten by the next BeginGUI; EndGUI reads s_OriginalID, so
    // the two calls must come in pairs.
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    GUI::set_skin(nullptr);
    // With useGUILayout at 0 the pass neither selects nor begins a layout list here.
    if (useGUILayout != 0)
    {
        GUILayoutUtility::SelectIDList(instanceID, false);
        GUILayoutUtility::Begin(instanceID);
    }
    GUI::set_changed(false);
}

void GUIUtility::EndGUI(int32_t layoutType)
{
    // The destructor makes Internal_ExitGUI the last step of EndGUI, on a normal return and also
    // when a C++ exception unwinds out of the layout code below. Calling it at the end of the body
    // instead would miss the second case.
    struct ExitOnLeave
    {
        ~ExitOnLeave() { Internal_ExitGUI(); }
    } exitOnLeave;
    // Layout is computed in the Layout event alone. Type 1 runs Layout, type 2 runs
    // LayoutFromEditorWindow, and another value, such as 0, computes nothing but still goes
    // through the cleanup below.
    if (Event::get_current()->get_type() == EventType::Layout)
    {
        if (layoutType == 1)
            GUILayoutUtility::Layout();
        else if (layoutType == 2)
            GUILayoutUtility::LayoutFromEditorWindow();
    }
    // Code run during the pass may have selected another list, so the one belonging to the id from
    // BeginGUI is selected again, after the layout above has finished with the current one.
    GUILayoutUtility::SelectIDList(s_OriginalID, false);
    GUIContent::ClearStaticCache();
}

bool GUIUtility::EndGUIFromException(System::Exception* exception)
{
    // The shared contents may hold what the pass showed (a password among them): every way out
    // of OnGUI drops them.
    GUIContent::ClearStaticCache();
    if (exception == nullptr)
        return false;
    // One level of wrapping is looked through: an ExitGUIException directly inside another
    // exception still counts, one nested two levels down does not. A false result means the
    // exception was not consumed and Internal_ExitGUI was not called here.
    if (!IsExitGUI(exception) && !IsExitGUI(exception->_innerException))
        return false;
    Internal_ExitGUI();
    return true;
}

// Leaves by raising, so code after the call does not run; EndGUIFromException recognises the
// exception and turns it into an ordinary end of the pass.
void GUIUtility::ExitGUI()
{
    ScriptRuntime::Raise(ScriptNew<ExitGUIException>());
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus)
{
    return CallEngine<InternalCalls::GUIUtility::GetControlID>(hint, focus);
}

// Uses 0 as the hint when the caller has none, as does the overload taking a focus type and a
// rectangle.
int32_t GUIUtility::GetControlID(FocusType focus)
{
    return GetControlID(0, focus);
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus, Rect position)
{
    return Internal_GetNextControlID2(hint, focus, position);
}

int32_t GUIUtility::GetControlID(FocusType focus, Rect position)
{
    return Internal_GetNextControlID2(0, focus, position);
}

int32_t GUIUtility::Internal_GetNextControlID2(int32_t hint, FocusType focusType, Rect rect)
{
    return CallEngine<InternalCalls::GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2>(hint, focusType, rect);
}

int32_t GUIUtility::get_hotControl()
{
    return CallEngine<InternalCalls::GUIUtility::Internal_GetHotControl>();
}

void GUIUtility::set_hotControl(int32_t value)
{
    CallEngine<InternalCalls::GUIUtility::Internal_SetHotControl>(value);
}

int32_t GUIUtility::get_keyboardControl()
{
    return CallEngine<InternalCalls::GUIUtility::get_keyboardControl>();
}

void GUIUtility::set_keyboardControl(int32_t value)
{
    CallEngine<InternalCalls::GUIUtility::set_keyboardControl>(value);
}

ScriptObject* GUIUtility::GetStateObject(System::Type* t, int32_t controlID)
{
    return GUIStateObjects::GetStateObject(t, controlID);
}

ScriptString* GUIUtility::get_systemCopyBuffer()
{
    return CallEngine<InternalCalls::GUIUtility::get_systemCopyBuffer>();
}

void GUIUtility::set_systemCopyBuffer(ScriptString* value)
{
    CallEngine<InternalCalls::GUIUtility::set_systemCopyBuffer>(value);
}

GUISkin* GUIUtility::GetDefaultSkin()
{
    return ScriptCastTo<GUISkin>(CallEngine<InternalCalls::GUIUtility::Internal_GetDefaultSkin>());
}

// A depth of 0 or less means that no OnGUI call is running; a depth of 1 already passes.
void GUIUtility::CheckOnGUI()
{
    if (Internal_GetGUIDepth() <= 0)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "You can only call GUI functions from inside OnGUI.");
}

int32_t GUIUtility::Internal_GetGUIDepth()
{
    return CallEngine<InternalCalls::GUIUtility::Internal_GetGUIDepth>();
}

void GUIUtility::Internal_ExitGUI()
{
    CallEngine<InternalCalls::GUIUtility::Internal_ExitGUI>();
}

bool GUIUtility::get_mouseUsed()
{
    return CallEngine<InternalCalls::GUIUtility::get_mouseUsed>();
}

void GUIUtility::set_mouseUsed(bool value)
{
    CallEngine<InternalCalls::GUIUtility::set_mouseUsed>(value);
}

void GUIUtility::RotateAroundPivot(float angle, Vector2 pivotPoint)
{
    const Matrix4x4 matrix = GUI::get_matrix();
    // The pivot is unclipped while the GUI matrix is identity, so the caller's matrix, saved
    // above, does not enter that conversion. It is multiplied back in below.
    GUI::set_matrix(Matrix4x4::get_identity());
    const Vector2 pivot = GUIClip::Unclip(pivotPoint);
    const Quaternion rotation = Quaternion::Euler(0.0f, 0.0f, angle);
    // The rightmost factor applies first: the old matrix, then the move of the pivot to the
    // origin, the turn about z, and the move back. With pivot (10, 20) and 90 degrees, (13, 20)
    // becomes (3, 0), then (0, 3), then (10, 23).
    GUI::set_matrix(Matrix4x4::TRS(Vector3(pivot.x, pivot.y, 0.0f), rotation, Vector3::get_one()) *
                    Matrix4x4::TRS(Vector3(-pivot.x, -pivot.y, 0.0f), Quaternion::get_identity(), Vector3::get_one()) *
                    matrix);
}

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
{
    const Matrix4x4 matrix = GUI::get_matrix();
    const Vector2 pivot = GUIClip::Unclip(pivotPoint);
    // Same order as in the rotation. With pivot (10, 20) and scale (2, 2), (13, 20) becomes (3,
    // 0), then (6, 0), then (16, 20), while the pivot itself stays put. The z scale stays 1.
    GUI::set_matrix(
        Matrix4x4::TRS(Vector3(pivot.x, pivot.y, 0.0f), Quaternion::get_identity(), Vector3(scale.x, scale.y, 1.0f)) *
        Matrix4x4::TRS(Vector3(-pivot.x, -pivot.y, 0.0f), Quaternion::get_identity(), Vector3::get_one()) * matrix);
}

// The id alone is the key, so an id holds one object at a time. Asking for id 7 as type A, then B,
// then A again makes three objects, and the first A's state is not brought back.
ScriptObject* GUIStateObjects::GetStateObject(System::Type* t, int32_t controlID)
{
    StateCache* cache = StateObjects();
    ScriptClass* klass = ScriptRuntime::SystemTypeGetClass(t);
    ScriptObject* existing = nullptr;
    if (cache->TryGetValue(controlID, &existing) && existing != nullptr && ScriptRuntime::ObjectGetClass(existing) == klass)
        return existing;
    ScriptObject* made = ScriptRuntime::ObjectNew(klass);
    ScriptObject* exception = nullptr;
    // A constructor's exception comes back through the out parameter and is raised before the
    // cache is written, so a failed construction leaves the earlier entry in place.
    ScriptRuntime::ObjectRunConstructor(made, &exception);
    if (exception != nullptr)
        ScriptRuntime::Raise(exception);
    cache->set_Item(controlID, made);
    return made;
}

SCRIPT_ENUM_MEMBERS_AT(FocusType, DeclareMembersOfFocusType)
{
    SCRIPT_ENUM_MEMBER(Native);
    SCRIPT_ENUM_MEMBER(Keyboard);
    SCRIPT_ENUM_MEMBER(Passive);
}

SCRIPT_MEMBERS(ExitGUIException) {}

SCRIPT_MEMBERS(GUIUtility)
{
    using IDHintFocus = int32_t (*)(int32_t, FocusType);
    using IDFocus = int32_t (*)(FocusType);
    using IDHintFocusRect = int32_t (*)(int32_t, FocusType, Rect);
    using IDFocusRect = int32_t (*)(FocusType, Rect);
    builder.Sealed();
    SCRIPT_STATIC_FIELD(s_SkinMode).Private();
    SCRIPT_STATIC_FIELD(s_OriginalID).Private();
    SCRIPT_METHOD(BeginGUI);
    SCRIPT_METHOD(EndGUI);
    SCRIPT_METHOD(EndGUIFromException);
    SCRIPT_METHOD(ExitGUI);
    // GetControlID has four overloads, so its plain address would be ambiguous; each cast picks
    // one signature, and all four are registered under the same script name.
    builder.Method<static_cast<IDHintFocus>(&GUIUtility::GetControlID)>("GetControlID");
    builder.Method<static_cast<IDFocus>(&GUIUtility::GetControlID)>("GetControlID");
    builder.Method<static_cast<IDHintFocusRect>(&GUIUtility::GetControlID)>("GetControlID");
    builder.Method<static_cast<IDFocusRect>(&GUIUtility::GetControlID)>("GetControlID");
    SCRIPT_METHOD(Internal_GetNextControlID2).Private();
    SCRIPT_METHOD(get_hotControl);
    SCRIPT_METHOD(set_hotControl);
    SCRIPT_METHOD(get_keyboardControl);
    SCRIPT_METHOD(set_keyboardControl);
    SCRIPT_METHOD(GetStateObject);
    SCRIPT_METHOD(get_systemCopyBuffer);
    SCRIPT_METHOD(set_systemCopyBuffer);
    SCRIPT_METHOD(GetDefaultSkin);
    SCRIPT_METHOD(CheckOnGUI);
    SCRIPT_METHOD(Internal_GetGUIDepth);
    SCRIPT_METHOD(Internal_ExitGUI);
    SCRIPT_METHOD(get_mouseUsed);
    SCRIPT_METHOD(set_mouseUsed);
    SCRIPT_METHOD(RotateAroundPivot);
    SCRIPT_METHOD(ScaleAroundPivot);
}

SCRIPT_MEMBERS(GUIStateObjects)
{
    // Abstract and sealed together is how .NET metadata describes a static class.
    builder.Abstract().Sealed();
    SCRIPT_METHOD(GetStateObject);
}
}
