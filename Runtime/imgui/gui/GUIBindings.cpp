/*
 * Backs the script classes of the immediate-mode GUI with engine code. Each function converts the
 * script records it is given into engine types, acts on the shared GUI state or on the engine
 * record whose address the script wrapper holds in m_Ptr, and converts the answer back. Style,
 * style state and rect offset wrappers need Init before their other calls, since Init puts the
 * record there and Cleanup takes it away. Clip calls also pass the current event, because moving
 * the clip rewrites its mouse position. The tables at the end list the functions by script class,
 * and the last function hands them out for registration.
 */
#include "Runtime/imgui/gui/GUIBindings.h"

#include <cstring>
#include <new>

#include "Platform/ScriptRuntime/InternalCalls/EventCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUICalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUIClipCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUILayoutUtilityCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUIStyleCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUIStyleStateCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUIUtilityCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RectOffsetCalls.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/gui/GUIContent.h"
#include "Runtime/imgui/gui/GUIControls.h"
#include "Runtime/imgui/gui/GUIMaterials.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/imgui/gui/GUIWindow.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/settings/BuiltinResourceManager.h"
#include "Runtime/text/Font.h"
#include "Runtime/textures/Texture2D.h"

namespace immediate_gui_bindings
{
// Both sides hold a corner and a size, so the four numbers go over in order. m_Width and m_Height
// are extents, not the right and bottom edges.
Rectf ToRect(const ScriptRecords::Rect& rect)
{
    return Rectf{rect.m_XMin, rect.m_YMin, rect.m_Width, rect.m_Height};
}

ScriptRecords::Rect FromRect(const Rectf& rect)
{
    return ScriptRecords::Rect{rect.x, rect.y, rect.width, rect.height};
}

ColorRGBAf ToColor(const ScriptRecords::Color& color)
{
    return ColorRGBAf{color.r, color.g, color.b, color.a};
}

void FromColor(const ColorRGBAf& color, ScriptRecords::Color* out)
{
    *out = ScriptRecords::Color{color.r, color.g, color.b, color.a};
}

Vector2f ToVector(const ScriptRecords::Vector2& vector)
{
    return Vector2f{vector.x, vector.y};
}

Matrix4x4f ToMatrix(const ScriptRecords::Matrix4x4& matrix)
{
    // The copy below moves raw bytes, so both sides must be sixteen floats in the same order. The
    // assertion stops the build if the script record gains a field or padding, and
    // GUIClip_GetMatrix, which copies the other way, leans on it too.
    static_assert(sizeof(ScriptRecords::Matrix4x4) == sizeof(float) * 16, "sixteen floats, column by column");
    Matrix4x4f result;
    std::memcpy(result.GetPtr(), &matrix, sizeof(matrix));
    return result;
}

GUIState& State()
{
    return GetGUIState();
}

// Gives a reference, not a copy, because the clip calls write the converted mouse position and
// delta back into the event they are given.
InputEvent& CurrentEvent()
{
    return GetGUIState().GetCurrentEvent();
}

// The engine records behind the script wrappers' m_Ptr fields; each class's field offset is
// looked up by name once (every control call reaches its style this way).
template <class Record>
Record& RecordAt(ScriptingObjectPtr self, int32_t offset)
{
    // The field holds a bare address with no type, and the cast believes the caller. Record and
    // the class whose offset is passed must therefore belong together, as they do in the four
    // functions below.
    return *static_cast<Record*>(ScriptingRawPointerOrThrow(self, offset));
}

GUIStyle& StyleOf(ScriptingObjectPtr self)
{
    // A function-local static is filled on the first call and only read afterwards. Each wrapper
    // class has its own function and so its own static; sharing one would apply the first class's
    // offset to the others.
    static const int32_t offset = ScriptingEngineFieldOffset("GUIStyle", "m_Ptr");
    return RecordAt<GUIStyle>(self, offset);
}

GUIStyleState& StyleStateOf(ScriptingObjectPtr self)
{
    static const int32_t offset = ScriptingEngineFieldOffset("GUIStyleState", "m_Ptr");
    return RecordAt<GUIStyleState>(self, offset);
}

RectOffset& RectOffsetOf(ScriptingObjectPtr self)
{
    static const int32_t offset = ScriptingEngineFieldOffset("RectOffset", "m_Ptr");
    return RecordAt<RectOffset>(self, offset);
}

InputEvent& EventOf(ScriptingObjectPtr self)
{
    static const int32_t offset = ScriptingEngineFieldOffset("Event", "m_Ptr");
    return RecordAt<InputEvent>(self, offset);
}

// A record made for a script wrapper: in engine memory, given back by Cleanup or the
// wrapper's finalizer, out of the leak checker's sight.
template <class Record>
void InitRecord(ScriptingObjectPtr self, const char* className)
{
    // A reference into the script object itself, so the assignment further down stores the new
    // address where RecordAt later reads it. The offset is looked up on each call here, since the
    // class name is a parameter.
    Record*& field = ScriptingFieldAt<Record*>(self, ScriptingEngineFieldOffset(className, "m_Ptr"));
    // A second Init on the same wrapper replaces the record. The old one is destroyed and freed
    // first, or its address would be overwritten and its memory lost.
    if (field != nullptr)
    {
        field->~Record();
        FreeWithLabel(field, kMemDefault);
    }
    void* memory = AllocateWithLabel(sizeof(Record), alignof(Record), kMemDefault, 0, __FILE__, __LINE__);
    // The memory comes from the labelled allocator and the object is built in place, so it must be
    // taken down in the same two steps: an explicit destructor call, then FreeWithLabel with the
    // same label. A plain delete would not match.
    field = ::new (memory) Record();
    ScriptRuntime::MarkOwnedByCollectedObject(field);
}

template <class Record>
void CleanupRecord(ScriptingObjectPtr self, const char* className)
{
    // Cleanup accepts a null wrapper and a wrapper without a record, and returns without doing
    // anything for either.
    if (self == nullptr)
        return;
    Record*& field = ScriptingFieldAt<Record*>(self, ScriptingEngineFieldOffset(className, "m_Ptr"));
    if (field == nullptr)
        return;
    // The destructor has to run before the memory goes back, so that whatever the record owns,
    // such as the name string of a style, is released with it.
    field->~Record();
    FreeWithLabel(field, kMemDefault);
    // Clearing the field makes a second Cleanup stop at the null test above, and lets a later Init
    // start afresh without freeing the same record twice.
    field = nullptr;
}

// --- GUI ---

void GUI_INTERNAL_get_color(ScriptRecords::Color* value)
{
    FromColor(State().color, value);
}

void GUI_INTERNAL_set_color(const ScriptRecords::Color& value)
{
    State().color = ToColor(value);
}

void GUI_INTERNAL_get_backgroundColor(ScriptRecords::Color* value)
{
    FromColor(State().backgroundColor, value);
}

void GUI_INTERNAL_set_backgroundColor(const ScriptRecords::Color& value)
{
    State().backgroundColor = ToColor(value);
}

void GUI_INTERNAL_get_contentColor(ScriptRecords::Color* value)
{
    FromColor(State().contentColor, value);
}

void GUI_INTERNAL_set_contentColor(const ScriptRecords::Color& value)
{
    State().contentColor = ToColor(value);
}

bool GUI_get_changed()
{
    return State().changed != 0;
}

void GUI_set_changed(bool value)
{
    // The state keeps this flag as a number while scripts see a bool. Writing exactly 1 or 0 and
    // reading with a test against 0 keeps the two in step; enabled and mouseUsed are read in the
    // same way.
    State().changed = value ? 1 : 0;
}

bool GUI_get_enabled()
{
    return State().enabled != 0;
}

void GUI_set_depth(int32_t depth)
{
    State().depth = depth;
}

ScriptString* GUI_Internal_GetTooltip()
{
    const GUIState& state = State();
    // The tooltip found for the mouse wins over the one for the keyboard. The keyboard's is asked
    // for only when the mouse has none, and with neither the script receives null, not an empty
    // string.
    if (const UTF16String* tooltip = state.GetMouseTooltip())
        return tooltip->ToScriptString();
    if (const UTF16String* tooltip = state.GetKeyboardTooltip())
        return tooltip->ToScriptString();
    return nullptr;
}

void GUI_Internal_SetTooltip(ScriptString*) {}

bool GUI_get_usePageScrollbars()
{
    return true;
}

void GUI_InternalRepaintEditorWindow() {}

ScriptingObjectPtr GUI_get_blitMaterial()
{
    return GetScriptingWrapper(GetGUIBlitMaterial());
}

ScriptingObjectPtr GUI_get_blendMaterial()
{
    return GetScriptingWrapper(GetGUIBlendMaterial());
}

void GUI_INTERNAL_CALL_DoLabel(const ScriptRecords::Rect& position, ScriptingObjectPtr content, ScriptingObjectPtr style)
{
    // The style is resolved in a statement of its own, so a style without a record ends the call
    // before the content is converted. Within one argument list C++ leaves the order of the two
    // open. The other calls that take both a style and a content do the same.
    GUIStyle& engineStyle = StyleOf(style);
    GUIDoLabel(ToRect(position), GetTemporaryGUIContent(content), engineStyle);
}

bool GUI_INTERNAL_CALL_DoButton(const ScriptRecords::Rect& position, ScriptingObjectPtr content, ScriptingObjectPtr style)
{
    GUIStyle& engineStyle = StyleOf(style);
    return GUIDoButton(ToRect(position), GetTemporaryGUIContent(content), engineStyle);
}

bool GUI_INTERNAL_CALL_DoToggle(const ScriptRecords::Rect& position, int32_t id, bool value, ScriptingObjectPtr content,
                                ScriptingObjectPtr style)
{
    GUIStyle& engineStyle = StyleOf(style);
    // The caller passes the control id and the present value in, and the returned bool goes back
    // to the script. Nothing about the toggle's value is stored here.
    return GUIDoToggle(ToRect(position), id, value, GetTemporaryGUIContent(content), engineStyle);
}

ScriptRecords::Rect GUI_INTERNAL_CALL_DoWindow(int32_t id, const ScriptRecords::Rect& clientRect,
                                               ScriptingObjectPtr function, ScriptingObjectPtr title,
                                               ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect)
{
    // Only the title is converted here. The function, style and skin go on as script objects, so
    // unlike the label, button and toggle calls this one does not resolve the style's record
    // itself.
    const GUIContent& content = GetTemporaryGUIContent(title);
    return FromRect(GUIDoWindow(id, ToRect(clientRect), function, content, style, skin, forceRect));
}

// --- GUIUtility ---

int32_t GUIUtility_Internal_GetHotControl()
{
    // The hot control lives in the persistent state that the GUI state refers to, while the
    // keyboard control below is a field of the GUI state itself. Code that swaps or resets one of
    // them has to keep that difference in mind.
    return State().GetPersistentState().hotControl;
}

void GUIUtility_Internal_SetHotControl(int32_t id)
{
    State().GetPersistentState().hotControl = id;
}

int32_t GUIUtility_get_keyboardControl()
{
    return State().keyboardControl;
}

void GUIUtility_set_keyboardControl(int32_t id)
{
    State().keyboardControl = id;
}

bool GUIUtility_get_mouseUsed()
{
    return State().mouseUsed != 0;
}

void GUIUtility_set_mouseUsed(bool value)
{
    State().mouseUsed = value ? 1 : 0;
}

int32_t GUIUtility_Internal_GetGUIDepth()
{
    // This is onGUIDepth, a different field from the depth that GUI_set_depth writes. Setting the
    // depth from a script does not change what is returned here.
    return State().onGUIDepth;
}

void GUIUtility_Internal_ExitGUI() {}

int32_t GUIUtility_GetControlID(int32_t hint, int32_t focusType)
{
    return State().GetControlID(hint, focusType);
}

int32_t GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(int32_t hint, int32_t focusType,
                                                            const ScriptRecords::Rect& rect)
{
    // Same as GetControlID except that the control's rectangle goes along with the hint and the
    // focus type.
    return State().GetControlIDWithRect(hint, focusType, ToRect(rect));
}

// The built-in skin, looked up again whenever the one remembered is gone.
ScriptingObjectPtr GUIUtility_Internal_GetDefaultSkin()
{
    // The skin is remembered by instance ID and not by address, so a skin that has since been
    // destroyed shows up as a failed lookup instead of a dangling pointer. It starts at 0, with
    // nothing remembered.
    static InstanceID skin = 0;
    Object* object = FindObjectInMap(skin);
    if (object == nullptr)
    {
        object = GetBuiltinResourceManager().GetResource(ClassIDs::kScriptBehaviour, "GameSkin/GameSkin.guiskin");
        // A failed load puts the ID back to 0, so the next call tries the resource again. The
        // script gets null for this call.
        skin = object != nullptr ? object->GetInstanceID() : 0;
    }
    return object != nullptr ? GetScriptingWrapper(object) : nullptr;
}

// --- GUIClip ---

void GUIClip_INTERNAL_CALL_Push(const ScriptRecords::Rect& screenRect, const ScriptRecords::Vector2& scrollOffset,
                                const ScriptRecords::Vector2& renderOffset, bool resetOffset)
{
    // The order of the arguments changes here: scripts give the scroll offset before the render
    // offset, the clip state takes the render offset, the reset flag and then the scroll offset.
    // Both offsets have the same type, so swapping them would still compile and would only show as
    // misplaced content.
    State().GetClipState().Push(CurrentEvent(), ToRect(screenRect), ToVector(renderOffset), resetOffset,
                                ToVector(scrollOffset));
}

void GUIClip_Pop()
{
    // Passing the event lets the clip state convert its mouse back to the enclosing clip's
    // coordinates once the top clip is gone.
    State().GetClipState().Pop(CurrentEvent());
}

void GUIClip_INTERNAL_CALL_Unclip_Vector2(ScriptRecords::Vector2* point)
{
    // The point is both input and output. It is read and converted in full before the next line
    // overwrites it.
    const Vector2f absolute = State().GetClipState().Unclip(ToVector(*point));
    *point = ScriptRecords::Vector2{absolute.x, absolute.y};
}

ScriptRecords::Matrix4x4 GUIClip_GetMatrix()
{
    ScriptRecords::Matrix4x4 result;
    // The bytes are copied in the engine's own order, which is the order ToMatrix reads them in,
    // so a matrix that a script reads and sets again arrives unchanged.
    std::memcpy(&result, State().GetClipState().GetMatrix().GetPtr(), sizeof(result));
    return result;
}

void GUIClip_INTERNAL_CALL_SetMatrix(const ScriptRecords::Matrix4x4& matrix)
{
    // A matrix that cannot be inverted or is not finite is logged and ignored by the clip state.
    // The script gets no exception, and GetMatrix goes on returning the previous matrix.
    State().GetClipState().SetMatrix(CurrentEvent(), ToMatrix(matrix));
}

// --- GUIStyle ---

void GUIStyle_Init(ScriptingObjectPtr self)
{
    InitRecord<GUIStyle>(self, "GUIStyle");
}

void GUIStyle_Cleanup(ScriptingObjectPtr self)
{
    CleanupRecord<GUIStyle>(self, "GUIStyle");
}

ScriptString* GUIStyle_get_name(ScriptingObjectPtr self)
{
    // The engine keeps the name as UTF-8, so each read builds a new script string and each write
    // converts back. Scripts that compare names in a loop pay for a string every time.
    return ScriptingStringNewUTF8(StyleOf(self).m_Name.c_str());
}

void GUIStyle_set_name(ScriptingObjectPtr self, ScriptString* name)
{
    StyleOf(self).m_Name = ScriptingStringToUTF8(name);
}

// An index outside the eight states or four offsets is the script's argument fault: no address.
void* GUIStyle_GetStyleStatePtr(ScriptingObjectPtr self, int32_t index)
{
    GUIStyle& style = StyleOf(self);
    // The line after the raise indexes with the same number and has no test of its own, so this
    // check has to come first and the raise must not return.
    if (index < 0 || index >= kGUIStyleStateCount)
        RaiseArgumentException("Style state index %d is out of range", index);
    // The address is that of the style's own state, not of a copy: what is written through it
    // changes the style. It is of no use once the style's record has been destroyed.
    return &style.GetState(index);
}

void* GUIStyle_GetRectOffsetPtr(ScriptingObjectPtr self, int32_t index)
{
    GUIStyle& style = StyleOf(self);
    if (index < 0 || index >= kGUIStyleOffsetCount)
        RaiseArgumentException("Rect offset index %d is out of range", index);
    return &style.GetOffset(index);
}

void GUIStyle_AssignRectOffset(ScriptingObjectPtr self, int32_t index, void* offset)
{
    GUIStyle& style = StyleOf(self);
    if (index < 0 || index >= kGUIStyleOffsetCount)
        RaiseArgumentException("Rect offset index %d is out of range", index);
    // The source arrives as a raw address and not as a wrapper, so RecordAt's check does not cover
    // it and the null test is made here, before the dereference.
    if (offset == nullptr)
        RaiseNullReferenceException("GetRef");
    // The offset is copied by value into the style's own slot. The style does not keep the source
    // address, so later changes to the source do not reach the style, and the source may be
    // cleaned up afterwards.
    style.GetOffset(index) = *static_cast<const RectOffset*>(offset);
}

int32_t GUIStyle_get_imagePosition(ScriptingObjectPtr self)
{
    return StyleOf(self).m_ImagePosition;
}

void GUIStyle_set_alignment(ScriptingObjectPtr self, int32_t alignment)
{
    StyleOf(self).m_Alignment = alignment;
}

bool GUIStyle_get_wordWrap(ScriptingObjectPtr self)
{
    return StyleOf(self).m_WordWrap;
}

void GUIStyle_set_wordWrap(ScriptingObjectPtr self, bool value)
{
    StyleOf(self).m_WordWrap = value;
}

void GUIStyle_INTERNAL_set_contentOffset(ScriptingObjectPtr self, const ScriptRecords::Vector2& offset)
{
    StyleOf(self).m_ContentOffset = ToVector(offset);
}

float GUIStyle_get_fixedWidth(ScriptingObjectPtr self)
{
    return StyleOf(self).m_FixedWidth;
}

float GUIStyle_get_fixedHeight(ScriptingObjectPtr self)
{
    return StyleOf(self).m_FixedHeight;
}

// A fixed height that is not finite would lay every control of the style out at NaN: it is refused.
void GUIStyle_set_fixedHeight(ScriptingObjectPtr self, float value)
{
    GUIStyle& style = StyleOf(self);
    // On refusal the assignment is skipped and the style keeps the height it had before.
    if (FiniteScriptValueOrRefuse("GUIStyle.fixedHeight", {value}))
        style.m_FixedHeight = value;
}

bool GUIStyle_get_stretchWidth(ScriptingObjectPtr self)
{
    return StyleOf(self).m_StretchWidth;
}

void GUIStyle_set_stretchWidth(ScriptingObjectPtr self, bool value)
{
    StyleOf(self).m_StretchWidth = value;
}

bool GUIStyle_get_stretchHeight(ScriptingObjectPtr self)
{
    return StyleOf(self).m_StretchHeight;
}

void GUIStyle_set_stretchHeight(ScriptingObjectPtr self, bool value)
{
    StyleOf(self).m_StretchHeight = value;
}

void GUIStyle_set_fontSize(ScriptingObjectPtr self, int32_t size)
{
    StyleOf(self).m_FontSize = size;
}

void GUIStyle_set_fontStyle(ScriptingObjectPtr self, int32_t style)
{
    StyleOf(self).m_FontStyle = style;
}

ScriptingObjectPtr GUIStyle_GetFontInternal(ScriptingObjectPtr self)
{
    // The font is held as a reference that is resolved on each read, so the wrapper returned is
    // for the object found at this moment.
    return GetScriptingWrapper(StyleOf(self).m_Font.Get());
}

float GUIStyle_Internal_GetLineHeight(ScriptingObjectPtr self)
{
    return StyleOf(self).GetLineHeight();
}

void GUIStyle_Internal_Draw(ScriptingObjectPtr content, const ScriptRecords::Internal_DrawArguments& arguments)
{
    // This call has no style wrapper. The style's address comes inside the arguments record as an
    // untyped pointer, so it is tested here and then taken at its word as a GUIStyle.
    if (arguments.target == nullptr)
        RaiseNullReferenceException("GetRef");
    GUIStyle& style = *static_cast<GUIStyle*>(arguments.target);
    // The hover, active, on and focus flags cross the bridge as numbers, and anything other than 0
    // counts as set.
    style.Draw(ToRect(arguments.position), GetTemporaryGUIContent(content), arguments.isHover != 0,
               arguments.isActive != 0, arguments.on != 0, arguments.hasKeyboardFocus != 0);
}

void GUIStyle_INTERNAL_CALL_Internal_Draw2(ScriptingObjectPtr style, const ScriptRecords::Rect& position,
                                          ScriptingObjectPtr content, int32_t controlId, bool on)
{
    GUIStyle& engineStyle = StyleOf(style);
    // In contrast to Internal_Draw, no hover, active or focus flags are given. The style receives
    // the control id in their place, along with the on flag.
    engineStyle.DrawForControl(ToRect(position), GetTemporaryGUIContent(content), controlId, on);
}

void GUIStyle_SetDefaultFont(ScriptingObjectPtr font)
{
    // There is no self argument: the default font is set through a static function of GUIStyle and
    // does not belong to one style.
    GUIStyle::SetDefaultFont(ScriptingObjectToObject<Font>(font));
}

void GUIStyle_INTERNAL_CALL_Internal_GetCursorVaderPosition(ScriptingObjectPtr style,
                                                            const ScriptRecords::Rect& position,
                                                            ScriptingObjectPtr content, int32_t index,
                                                            ScriptRecords::Vector2* result)
{
    GUIStyle& engineStyle = StyleOf(style);
    // The result is kept in engine form first and copied field by field into the script's record,
    // the same pattern as in CalcSize below.
    const Vector2f cursor = engineStyle.GetCursorVaderPosition(ToRect(position), GetTemporaryGUIContent(content), index);
    *result = ScriptRecords::Vector2{cursor.x, cursor.y};
}

void GUIStyle_Internal_CalcSize(ScriptingObjectPtr self, ScriptingObjectPtr content, ScriptRecords::Vector2* result)
{
    GUIStyle& style = StyleOf(self);
    const Vector2f size = style.CalcSize(GetTemporaryGUIContent(content));
    *result = ScriptRecords::Vector2{size.x, size.y};
}

float GUIStyle_Internal_CalcHeight(ScriptingObjectPtr self, ScriptingObjectPtr content, float width)
{
    GUIStyle& style = StyleOf(self);
    return style.CalcHeight(GetTemporaryGUIContent(content), width);
}

void GUIStyle_Internal_CalcMinMaxWidth(ScriptingObjectPtr self, ScriptingObjectPtr content, float* minWidth,
                                       float* maxWidth)
{
    GUIStyle& style = StyleOf(self);
    // The two out pointers are turned into references for the style to write to, so both must
    // point to real floats. Neither is tested here.
    style.CalcMinMaxWidth(GetTemporaryGUIContent(content), *minWidth, *maxWidth);
}

// --- GUIStyleState ---

void GUIStyleState_Init(ScriptingObjectPtr self)
{
    InitRecord<GUIStyleState>(self, "GUIStyleState");
}

void GUIStyleState_Cleanup(ScriptingObjectPtr self)
{
    CleanupRecord<GUIStyleState>(self, "GUIStyleState");
}

void GUIStyleState_SetBackgroundInternal(ScriptingObjectPtr self, ScriptingObjectPtr texture)
{
    // The texture is stored by instance ID, so the state holds no address of it. The getter below
    // looks the object up again each time it is asked.
    StyleStateOf(self).m_Background = PPtr<Texture2D>(ScriptingObjectToInstanceID(texture));
}

ScriptingObjectPtr GUIStyleState_GetBackgroundInternal(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(StyleStateOf(self).m_Background.Get());
}

void GUIStyleState_INTERNAL_set_textColor(ScriptingObjectPtr self, const ScriptRecords::Color& color)
{
    StyleStateOf(self).m_TextColor = ToColor(color);
}

// --- RectOffset ---

void RectOffset_Init(ScriptingObjectPtr self)
{
    // Style, style state and rect offset wrappers share the same two templates for their life. The
    // class name must be that of the wrapper passed in, because it decides which field receives
    // the address.
    InitRecord<RectOffset>(self, "RectOffset");
}

void RectOffset_Cleanup(ScriptingObjectPtr self)
{
    CleanupRecord<RectOffset>(self, "RectOffset");
}

int32_t RectOffset_get_left(ScriptingObjectPtr self)
{
    return RectOffsetOf(self).m_Left;
}

void RectOffset_set_left(ScriptingObjectPtr self, int32_t value)
{
    RectOffsetOf(self).m_Left = value;
}

int32_t RectOffset_get_right(ScriptingObjectPtr self)
{
    return RectOffsetOf(self).m_Right;
}

void RectOffset_set_right(ScriptingObjectPtr self, int32_t value)
{
    RectOffsetOf(self).m_Right = value;
}

int32_t RectOffset_get_top(ScriptingObjectPtr self)
{
    return RectOffsetOf(self).m_Top;
}

void RectOffset_set_top(ScriptingObjectPtr self, int32_t value)
{
    RectOffsetOf(self).m_Top = value;
}

int32_t RectOffset_get_bottom(ScriptingObjectPtr self)
{
    return RectOffsetOf(self).m_Bottom;
}

void RectOffset_set_bottom(ScriptingObjectPtr self, int32_t value)
{
    RectOffsetOf(self).m_Bottom = value;
}

int32_t RectOffset_get_horizontal(ScriptingObjectPtr self)
{
    return RectOffsetOf(self).GetHorizontal();
}

int32_t RectOffset_get_vertical(ScriptingObjectPtr self)
{
    return RectOffsetOf(self).GetVertical();
}

void RectOffset_INTERNAL_CALL_Add(ScriptingObjectPtr self, const ScriptRecords::Rect& rect, ScriptRecords::Rect* result)
{
    // Grows the rectangle outwards. With left 2, top 4, GetHorizontal() 5 and GetVertical() 9, the
    // rectangle (10, 20, 100, 50) becomes (8, 16, 105, 59): the corner moves by left and top only,
    // while the size takes the sums for both sides.
    const RectOffset& offset = RectOffsetOf(self);
    *result = ScriptRecords::Rect{rect.m_XMin - offset.m_Left, rect.m_YMin - offset.m_Top,
                                  rect.m_Width + offset.GetHorizontal(), rect.m_Height + offset.GetVertical()};
}

void RectOffset_INTERNAL_CALL_Remove(ScriptingObjectPtr self, const ScriptRecords::Rect& rect,
                                     ScriptRecords::Rect* result)
{
    // The mirror of Add: with the same numbers (8, 16, 105, 59) goes back to (10, 20, 100, 50).
    // The size is not held at 0, so a width of 3 less 5 comes out as -2.
    const RectOffset& offset = RectOffsetOf(self);
    *result = ScriptRecords::Rect{rect.m_XMin + offset.m_Left, rect.m_YMin + offset.m_Top,
                                  rect.m_Width - offset.GetHorizontal(), rect.m_Height - offset.GetVertical()};
}

// --- GUILayoutUtility ---

ScriptRecords::Rect GUILayoutUtility_Internal_GetWindowRect(int32_t id)
{
    // The window list may not exist in this state. Asking then gives a rectangle of zeros, and the
    // move below does nothing; neither call creates the list.
    const GUIWindowList* windows = State().windowList.get();
    return FromRect(windows != nullptr ? windows->GetWindowRect(id) : Rectf{});
}

void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int32_t id, const ScriptRecords::Rect& rect)
{
    if (GUIWindowList* windows = State().windowList.get())
        windows->MoveWindow(id, ToRect(rect));
}

// --- Event ---

int32_t Event_get_type(ScriptingObjectPtr self)
{
    // The type goes through the GUI state and is not read straight from the record, so a script
    // can be told something other than the raw value. GetTypeForControl does the same with a
    // control id added.
    return State().GetEventType(EventOf(self));
}

int32_t Event_GetTypeForControl(ScriptingObjectPtr self, int32_t controlId)
{
    return State().GetTypeForControl(EventOf(self), controlId);
}

void Event_Internal_SetNativeEvent(void* record)
{
    // The address itself is handed to the state, not a copy of the event, so the record has to
    // stay alive for as long as the state uses it. The cast from the untyped pointer is not
    // checked.
    State().SetCurrentEventRecord(static_cast<InputEvent*>(record));
}

void Event_Use(ScriptingObjectPtr self)
{
    // Writes the raw type in the record. GUIClipState::End looks for this value and does not
    // report unbalanced clips for a used event.
    EventOf(self).type = InputEvent::kUsed;
}

// Each table covers one script class, and each entry names the class and the method whose function
// above is called class, underscore, method. A new function needs an entry here as well as a body,
// or scripts cannot reach it through these groups.
const InternalCallEntry kGUICalls[] = {
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_get_color),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_set_color),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_get_backgroundColor),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_set_backgroundColor),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_get_contentColor),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_set_contentColor),
    INTERNAL_CALL_ENTRY(GUI, get_changed),
    INTERNAL_CALL_ENTRY(GUI, set_changed),
    INTERNAL_CALL_ENTRY(GUI, get_enabled),
    INTERNAL_CALL_ENTRY(GUI, set_depth),
    INTERNAL_CALL_ENTRY(GUI, Internal_GetTooltip),
    INTERNAL_CALL_ENTRY(GUI, Internal_SetTooltip),
    INTERNAL_CALL_ENTRY(GUI, get_usePageScrollbars),
    INTERNAL_CALL_ENTRY(GUI, InternalRepaintEditorWindow),
    INTERNAL_CALL_ENTRY(GUI, get_blitMaterial),
    INTERNAL_CALL_ENTRY(GUI, get_blendMaterial),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_CALL_DoLabel),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_CALL_DoButton),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_CALL_DoToggle),
    INTERNAL_CALL_ENTRY(GUI, INTERNAL_CALL_DoWindow),
};

const InternalCallEntry kGUIUtilityCalls[] = {
    INTERNAL_CALL_ENTRY(GUIUtility, Internal_GetHotControl),
    INTERNAL_CALL_ENTRY(GUIUtility, Internal_SetHotControl),
    INTERNAL_CALL_ENTRY(GUIUtility, get_keyboardControl),
    INTERNAL_CALL_ENTRY(GUIUtility, set_keyboardControl),
    INTERNAL_CALL_ENTRY(GUIUtility, get_mouseUsed),
    INTERNAL_CALL_ENTRY(GUIUtility, set_mouseUsed),
    INTERNAL_CALL_ENTRY(GUIUtility, Internal_GetGUIDepth),
    INTERNAL_CALL_ENTRY(GUIUtility, Internal_ExitGUI),
    INTERNAL_CALL_ENTRY(GUIUtility, GetControlID),
    INTERNAL_CALL_ENTRY(GUIUtility, INTERNAL_CALL_Internal_GetNextControlID2),
    INTERNAL_CALL_ENTRY(GUIUtility, Internal_GetDefaultSkin),
};

const InternalCallEntry kGUIClipCalls[] = {
    INTERNAL_CALL_ENTRY(GUIClip, INTERNAL_CALL_Push),
    INTERNAL_CALL_ENTRY(GUIClip, Pop),
    INTERNAL_CALL_ENTRY(GUIClip, INTERNAL_CALL_Unclip_Vector2),
    INTERNAL_CALL_ENTRY(GUIClip, GetMatrix),
    INTERNAL_CALL_ENTRY(GUIClip, INTERNAL_CALL_SetMatrix),
};

const InternalCallEntry kGUIStyleCalls[] = {
    INTERNAL_CALL_ENTRY(GUIStyle, Init),
    INTERNAL_CALL_ENTRY(GUIStyle, Cleanup),
    INTERNAL_CALL_ENTRY(GUIStyle, get_name),
    INTERNAL_CALL_ENTRY(GUIStyle, set_name),
    INTERNAL_CALL_ENTRY(GUIStyle, GetStyleStatePtr),
    INTERNAL_CALL_ENTRY(GUIStyle, GetRectOffsetPtr),
    INTERNAL_CALL_ENTRY(GUIStyle, AssignRectOffset),
    INTERNAL_CALL_ENTRY(GUIStyle, get_imagePosition),
    INTERNAL_CALL_ENTRY(GUIStyle, set_alignment),
    INTERNAL_CALL_ENTRY(GUIStyle, get_wordWrap),
    INTERNAL_CALL_ENTRY(GUIStyle, set_wordWrap),
    INTERNAL_CALL_ENTRY(GUIStyle, INTERNAL_set_contentOffset),
    INTERNAL_CALL_ENTRY(GUIStyle, get_fixedWidth),
    INTERNAL_CALL_ENTRY(GUIStyle, get_fixedHeight),
    INTERNAL_CALL_ENTRY(GUIStyle, set_fixedHeight),
    INTERNAL_CALL_ENTRY(GUIStyle, get_stretchWidth),
    INTERNAL_CALL_ENTRY(GUIStyle, set_stretchWidth),
    INTERNAL_CALL_ENTRY(GUIStyle, get_stretchHeight),
    INTERNAL_CALL_ENTRY(GUIStyle, set_stretchHeight),
    INTERNAL_CALL_ENTRY(GUIStyle, set_fontSize),
    INTERNAL_CALL_ENTRY(GUIStyle, set_fontStyle),
    INTERNAL_CALL_ENTRY(GUIStyle, GetFontInternal),
    INTERNAL_CALL_ENTRY(GUIStyle, Internal_GetLineHeight),
    INTERNAL_CALL_ENTRY(GUIStyle, Internal_Draw),
    INTERNAL_CALL_ENTRY(GUIStyle, INTERNAL_CALL_Internal_Draw2),
    INTERNAL_CALL_ENTRY(GUIStyle, SetDefaultFont),
    INTERNAL_CALL_ENTRY(GUIStyle, INTERNAL_CALL_Internal_GetCursorVaderPosition),
    INTERNAL_CALL_ENTRY(GUIStyle, Internal_CalcSize),
    INTERNAL_CALL_ENTRY(GUIStyle, Internal_CalcHeight),
    INTERNAL_CALL_ENTRY(GUIStyle, Internal_CalcMinMaxWidth),
};

const InternalCallEntry kGUIStyleStateCalls[] = {
    INTERNAL_CALL_ENTRY(GUIStyleState, Init),
    INTERNAL_CALL_ENTRY(GUIStyleState, Cleanup),
    INTERNAL_CALL_ENTRY(GUIStyleState, SetBackgroundInternal),
    INTERNAL_CALL_ENTRY(GUIStyleState, GetBackgroundInternal),
    INTERNAL_CALL_ENTRY(GUIStyleState, INTERNAL_set_textColor),
};

const InternalCallEntry kRectOffsetCalls[] = {
    INTERNAL_CALL_ENTRY(RectOffset, Init),
    INTERNAL_CALL_ENTRY(RectOffset, Cleanup),
    INTERNAL_CALL_ENTRY(RectOffset, get_left),
    INTERNAL_CALL_ENTRY(RectOffset, set_left),
    INTERNAL_CALL_ENTRY(RectOffset, get_right),
    INTERNAL_CALL_ENTRY(RectOffset, set_right),
    INTERNAL_CALL_ENTRY(RectOffset, get_top),
    INTERNAL_CALL_ENTRY(RectOffset, set_top),
    INTERNAL_CALL_ENTRY(RectOffset, get_bottom),
    INTERNAL_CALL_ENTRY(RectOffset, set_bottom),
    INTERNAL_CALL_ENTRY(RectOffset, get_horizontal),
    INTERNAL_CALL_ENTRY(RectOffset, get_vertical),
    INTERNAL_CALL_ENTRY(RectOffset, INTERNAL_CALL_Add),
    INTERNAL_CALL_ENTRY(RectOffset, INTERNAL_CALL_Remove),
};

const InternalCallEntry kGUILayoutUtilityCalls[] = {
    INTERNAL_CALL_ENTRY(GUILayoutUtility, Internal_GetWindowRect),
    INTERNAL_CALL_ENTRY(GUILayoutUtility, INTERNAL_CALL_Internal_MoveWindow),
};

// Covers the calls that need the GUI state, plus Use. The event record's own life and its fields
// belong to the groups declared in IMGUIBindings.h.
const InternalCallEntry kEventCalls[] = {
    INTERNAL_CALL_ENTRY(Event, get_type),
    INTERNAL_CALL_ENTRY(Event, GetTypeForControl),
    INTERNAL_CALL_ENTRY(Event, Internal_SetNativeEvent),
    INTERNAL_CALL_ENTRY(Event, Use),
};

// Ties each table to the full name of its script class, namespace included. The name must match
// the script side exactly, and a table that is not listed here is not handed out.
const InternalCallGroup kImmediateGUIGroups[] = {
    {"RevazErevav.GUI", kGUICalls},
    {"RevazErevav.GUIUtility", kGUIUtilityCalls},
    {"RevazErevav.GUIClip", kGUIClipCalls},
    {"RevazErevav.GUIStyle", kGUIStyleCalls},
    {"RevazErevav.GUIStyleState", kGUIStyleStateCalls},
    {"RevazErevav.RectOffset", kRectOffsetCalls},
    {"RevazErevav.GUILayoutUtility", kGUILayoutUtilityCalls},
    {"RevazErevav.Event", kEventCalls},
};
}

// The span only points at the table. The table is a constant with static lifetime, so a caller may
// keep the span after the call.
std::span<const InternalCallGroup> GetImmediateGUIBindingGroups()
{
    return immediate_gui_bindings::kImmediateGUIGroups;
}
