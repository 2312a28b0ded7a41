/*
 * Puts script objects in front of engine style records: the getters, setters, measuring and
 * drawing members call the engine through CallEngine, so the values live in the record behind
 * m_Ptr and the script fields mostly hold cached references. A style's state and offset getters
 * build a view on first use and keep it, and a view is told from an owned record by its non-null
 * m_SourceStyle. The Draw overloads end in one of two engine calls, one given a control ID and one
 * given explicit state flags. The tables at the end declare the types' fields and methods to the
 * script runtime, so a renamed or added member has to be changed there as well.
 */
#include "ScriptEngine/IMGUI/GUIStyle.h"

#include <cmath>

#include "Platform/ScriptRuntime/InternalCalls/GUIStyleCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GUIStyleStateCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RectOffsetCalls.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
namespace
{
// FormatCompositeUTF8 takes an array of ScriptObject pointers, so a plain integer must be boxed
// before it can be a format argument.
ScriptObject* BoxedInt(int32_t value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &value);
}

// Every member of a view or style on an object whose record is gone raises.
void RequireRecord(void* record)
{
    if (record == nullptr)
        ScriptRuntime::RaiseNullReference("GetRef");
}
} // namespace

// --- GUIStyleState ---

GUIStyleState::GUIStyleState() : m_Ptr(nullptr), m_SourceStyle(nullptr), m_BackgroundInternal(nullptr)
{
    // The view constructor below registers no finalizer. Here m_SourceStyle stays null, which
    // Finalize reads as ownership of the record.
    ScriptRuntime::RegisterFinalizer(this, &GUIStyleState::Finalize);
    // m_Ptr is null until this call, so nothing that needs the record may run before it.
    CallEngine<InternalCalls::GUIStyleState::Init>(this);
}

// Wraps a record that belongs to sourceStyle. No Init runs here, since the record already exists
// and a second one would have no owner to free it.
GUIStyleState::GUIStyleState(GUIStyle* sourceStyle, void* source)
    : m_Ptr(source), m_SourceStyle(sourceStyle), m_BackgroundInternal(nullptr)
{
    // The call passes this object to the engine, so it has to come after m_Ptr has been set by the
    // initialiser list.
    m_BackgroundInternal = GetBackgroundInternal();
}

// Frees the record only when no source style is set. Freeing a view's record would pull it out
// from under the style that still uses it.
void GUIStyleState::Finalize(ScriptObject* object)
{
    auto* state = static_cast<GUIStyleState*>(object);
    if (state->m_SourceStyle == nullptr)
        CallEngine<InternalCalls::GUIStyleState::Cleanup>(state);
}

// Reads the texture from the engine again, bringing the cached reference back in step when the
// record was changed by something other than set_background.
void GUIStyleState::RefreshAssetReference()
{
    m_BackgroundInternal = GetBackgroundInternal();
}

// Asks the engine instead of returning m_BackgroundInternal, so the answer is right even when the
// cached reference is stale.
Texture2D* GUIStyleState::get_background()
{
    return GetBackgroundInternal();
}

void GUIStyleState::set_background(Texture2D* value)
{
    // The record and the script reference are two separate copies of the same fact. Both are
    // written here, because updating the record alone would leave m_BackgroundInternal pointing at
    // the previous texture.
    CallEngine<InternalCalls::GUIStyleState::SetBackgroundInternal>(this, value);
    m_BackgroundInternal = value;
}

void GUIStyleState::set_textColor(Color value)
{
    CallEngine<InternalCalls::GUIStyleState::INTERNAL_set_textColor>(this, value);
}

Texture2D* GUIStyleState::GetBackgroundInternal()
{
    return CallEngine<InternalCalls::GUIStyleState::GetBackgroundInternal, Texture2D*>(this);
}

// --- RectOffset ---

RectOffset::RectOffset() : m_Ptr(nullptr), m_SourceStyle(nullptr)
{
    // As with GUIStyleState, this constructor makes an owned record, and the one taking a source
    // style registers nothing.
    ScriptRuntime::RegisterFinalizer(this, &RectOffset::Finalize);
    CallEngine<InternalCalls::RectOffset::Init>(this);
}

// Delegates to the default constructor first, so the record exists and its cleanup is registered
// before the four setters write into it. Mind the argument order: left, right, top, bottom.
RectOffset::RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom) : RectOffset()
{
    set_left(left);
    set_right(right);
    set_top(top);
    set_bottom(bottom);
}

// A view copies no values: reads and writes through it reach the source style's own record, so
// setting left on a style's padding view changes that style.
RectOffset::RectOffset(GUIStyle* sourceStyle, void* source) : m_Ptr(source), m_SourceStyle(sourceStyle) {}

// Same ownership test as for a state: a null m_SourceStyle means that the record was made by Init
// and is freed here.
void RectOffset::Finalize(ScriptObject* object)
{
    auto* offset = static_cast<RectOffset*>(object);
    if (offset->m_SourceStyle == nullptr)
        CallEngine<InternalCalls::RectOffset::Cleanup>(offset);
}

int32_t RectOffset::get_left()
{
    return CallEngine<InternalCalls::RectOffset::get_left>(this);
}

void RectOffset::set_left(int32_t value)
{
    CallEngine<InternalCalls::RectOffset::set_left>(this, value);
}

int32_t RectOffset::get_right()
{
    return CallEngine<InternalCalls::RectOffset::get_right>(this);
}

void RectOffset::set_right(int32_t value)
{
    CallEngine<InternalCalls::RectOffset::set_right>(this, value);
}

int32_t RectOffset::get_top()
{
    return CallEngine<InternalCalls::RectOffset::get_top>(this);
}

void RectOffset::set_top(int32_t value)
{
    CallEngine<InternalCalls::RectOffset::set_top>(this, value);
}

int32_t RectOffset::get_bottom()
{
    return CallEngine<InternalCalls::RectOffset::get_bottom>(this);
}

void RectOffset::set_bottom(int32_t value)
{
    CallEngine<InternalCalls::RectOffset::set_bottom>(this, value);
}

// The engine supplies this total as well as the vertical one; neither is cached here, so a changed
// side needs no update on the script side.
int32_t RectOffset::get_horizontal()
{
    return CallEngine<InternalCalls::RectOffset::get_horizontal>(this);
}

int32_t RectOffset::get_vertical()
{
    return CallEngine<InternalCalls::RectOffset::get_vertical>(this);
}

// The engine writes its answer through the last pointer. The argument is passed by value, so the
// caller's rectangle stays as it was.
Rect RectOffset::Add(Rect rect)
{
    Rect result;
    CallEngine<InternalCalls::RectOffset::INTERNAL_CALL_Add>(this, rect, &result);
    return result;
}

Rect RectOffset::Remove(Rect rect)
{
    Rect result;
    CallEngine<InternalCalls::RectOffset::INTERNAL_CALL_Remove>(this, rect, &result);
    return result;
}

ScriptString* RectOffset::ToString()
{
    // The array order must match the placeholders. Offsets of 1, 2, 3 and 4 for left, right, top
    // and bottom give "RectOffset (l:1 r:2 t:3 b:4)".
    ScriptObject* args[] = {BoxedInt(get_left()), BoxedInt(get_right()), BoxedInt(get_top()), BoxedInt(get_bottom())};
    return ScriptRuntime::StringNewUTF8(
        ScriptRuntime::FormatCompositeUTF8("RectOffset (l:{0} r:{1} t:{2} b:{3})", args, 4).c_str());
}

// --- GUIStyle ---

GUIStyle::GUIStyle()
    : m_Ptr(nullptr), m_Normal(nullptr), m_Hover(nullptr), m_Active(nullptr), m_Focused(nullptr),
      m_OnNormal(nullptr), m_OnHover(nullptr), m_OnActive(nullptr), m_OnFocused(nullptr), m_Border(nullptr),
      m_Padding(nullptr), m_Margin(nullptr), m_Overflow(nullptr), m_FontInternal(nullptr)
{
    // The view pointers start as null, which StateView and OffsetView take to mean "not built
    // yet".
    ScriptRuntime::RegisterFinalizer(this, &GUIStyle::Finalize);
    CallEngine<InternalCalls::GUIStyle::Init>(this);
}

// No ownership test is needed, unlike in the two view types: a style has a single constructor
// here, and that one makes its own record.
void GUIStyle::Finalize(ScriptObject* object)
{
    CallEngine<InternalCalls::GUIStyle::Cleanup>(static_cast<GUIStyle*>(object));
}

// Takes the cache field by reference, so the view built here is stored in the style itself. The
// first get_hover finds m_Hover null, asks the engine for state 1 and keeps the view; the second
// returns that same object. The index must agree with the field the getter passes, or a view would
// be cached under the wrong state.
GUIStyleState* GUIStyle::StateView(GUIStyleState*& view, int32_t index)
{
    if (view == nullptr)
        view = ScriptNew<GUIStyleState>(this, CallEngine<InternalCalls::GUIStyle::GetStyleStatePtr>(this, index));
    return view;
}

// Works like StateView for offsets, where the getters use 0 for border, 1 for margin and 2 for
// padding. Passing this as the source marks the result as a view, so its Finalize leaves the
// record alone.
RectOffset* GUIStyle::OffsetView(RectOffset*& view, int32_t index)
{
    if (view == nullptr)
        view = ScriptNew<RectOffset>(this, CallEngine<InternalCalls::GUIStyle::GetRectOffsetPtr>(this, index));
    return view;
}

ScriptString* GUIStyle::get_name()
{
    return CallEngine<InternalCalls::GUIStyle::get_name>(this);
}

void GUIStyle::set_name(ScriptString* value)
{
    CallEngine<InternalCalls::GUIStyle::set_name>(this, value);
}

void GUIStyle::set_margin(RectOffset* value)
{
    // The check must come before value->m_Ptr is read below.
    if (value == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Index 1 is the one get_margin uses. The cached m_Margin view is not replaced by the
    // argument, so the style does not start sharing the caller's object.
    CallEngine<InternalCalls::GUIStyle::AssignRectOffset>(this, 1, value->m_Ptr);
}

void GUIStyle::set_padding(RectOffset* value)
{
    if (value == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Index 2 matches get_padding; swapping it with the margin's 1 would write to the other offset
    // without any error.
    CallEngine<InternalCalls::GUIStyle::AssignRectOffset>(this, 2, value->m_Ptr);
}

// The engine's value is cast with no range check, so the ImagePosition constants have to keep the
// engine's numbering.
ImagePosition GUIStyle::get_imagePosition()
{
    return static_cast<ImagePosition>(CallEngine<InternalCalls::GUIStyle::get_imagePosition>(this));
}

void GUIStyle::set_alignment(TextAnchor value)
{
    CallEngine<InternalCalls::GUIStyle::set_alignment>(this, value);
}

bool GUIStyle::get_wordWrap()
{
    return CallEngine<InternalCalls::GUIStyle::get_wordWrap>(this);
}

void GUIStyle::set_wordWrap(bool value)
{
    CallEngine<InternalCalls::GUIStyle::set_wordWrap>(this, value);
}

void GUIStyle::set_contentOffset(Vector2 value)
{
    CallEngine<InternalCalls::GUIStyle::INTERNAL_set_contentOffset>(this, value);
}

float GUIStyle::get_fixedWidth()
{
    return CallEngine<InternalCalls::GUIStyle::get_fixedWidth>(this);
}

float GUIStyle::get_fixedHeight()
{
    return CallEngine<InternalCalls::GUIStyle::get_fixedHeight>(this);
}

void GUIStyle::set_fixedHeight(float value)
{
    CallEngine<InternalCalls::GUIStyle::set_fixedHeight>(this, value);
}

bool GUIStyle::get_stretchWidth()
{
    return CallEngine<InternalCalls::GUIStyle::get_stretchWidth>(this);
}

void GUIStyle::set_stretchWidth(bool value)
{
    CallEngine<InternalCalls::GUIStyle::set_stretchWidth>(this, value);
}

bool GUIStyle::get_stretchHeight()
{
    return CallEngine<InternalCalls::GUIStyle::get_stretchHeight>(this);
}

void GUIStyle::set_stretchHeight(bool value)
{
    CallEngine<InternalCalls::GUIStyle::set_stretchHeight>(this, value);
}

void GUIStyle::set_fontSize(int32_t value)
{
    CallEngine<InternalCalls::GUIStyle::set_fontSize>(this, value);
}

void GUIStyle::set_fontStyle(FontStyle value)
{
    CallEngine<InternalCalls::GUIStyle::set_fontStyle>(this, value);
}

// An engine value of 16.5 becomes 17 and 16.4 becomes 16, so layout code built on this works with
// whole line heights.
float GUIStyle::get_lineHeight()
{
    return std::round(CallEngine<InternalCalls::GUIStyle::Internal_GetLineHeight>(this));
}

// True when a width is needed to know the height: no fixed height, wrapping on, and text shown. A
// fixed height of 20 makes it false at once, without the other two engine calls; a fixed height of
// 0 with wrapping and ImageLeft makes it true.
bool GUIStyle::get_isHeightDependantOnWidth()
{
    return get_fixedHeight() == 0.0f && get_wordWrap() && get_imagePosition() != ImagePosition::ImageOnly;
}

Font* GUIStyle::GetFontInternal()
{
    return CallEngine<InternalCalls::GUIStyle::GetFontInternal, Font*>(this);
}

// Fills the script-side references to the font and the eight state backgrounds. The getters build
// missing views as a side effect, so after this call all eight state views exist.
void GUIStyle::CreateObjectReferences()
{
    m_FontInternal = GetFontInternal();
    for (GUIStyleState* state : {get_normal(), get_hover(), get_active(), get_focused(), get_onNormal(), get_onHover(),
                                 get_onActive(), get_onFocused()})
        state->m_BackgroundInternal = state->GetBackgroundInternal();
}

void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID)
{
    // Leaves the on flag false and relies on the overload below for the null check.
    Draw(position, content, controlID, false);
}

void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    // Null content is logged and the draw is skipped, so the caller's remaining GUI code still
    // runs.
    if (content == nullptr)
    {
        Debug::LogError(ScriptRuntime::StringNewUTF8("Style.Draw may not be called with GUIContent that is null."));
        return;
    }
    CallEngine<InternalCalls::GUIStyle::INTERNAL_CALL_Internal_Draw2>(this, position, content, controlID, on);
}

void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    // Hands over the raw m_Ptr, which is why Internal_Draw has to test the record itself. Content
    // is passed on without the null check of the control ID overloads.
    Internal_Draw(m_Ptr, position, content, isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    // For drawing the style alone: the shared empty content stands in for the missing argument.
    Internal_Draw(m_Ptr, position, GUIContent::GetNone(), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Internal_Draw(void* target, Rect position, GUIContent* content, bool isHover, bool isActive, bool on,
                             bool hasKeyboardFocus)
{
    // The record travels as a bare pointer inside the argument struct, not as an object, so a null
    // one is turned into a script exception before the engine gets it.
    RequireRecord(target);
    // The struct carries its flags as 32-bit integers, so each bool becomes 1 or 0. Hover alone
    // gives 1, 0, 0, 0. The initialisers follow the field order declared in the header, and
    // reordering either side would mix up the flags silently.
    Internal_DrawArguments arguments{target, position, isHover ? 1 : 0, isActive ? 1 : 0, on ? 1 : 0,
                                     hasKeyboardFocus ? 1 : 0};
    CallEngine<InternalCalls::GUIStyle::Internal_Draw>(content, arguments);
}

Vector2 GUIStyle::GetCursorVaderPosition(Rect position, GUIContent* content, int32_t cursorStringIndex)
{
    // The engine fills this local through the pointer passed last; CalcSize returns its result the
    // same way.
    Vector2 result;
    CallEngine<InternalCalls::GUIStyle::INTERNAL_CALL_Internal_GetCursorVaderPosition>(this, position, content,
                                                                                       cursorStringIndex, &result);
    return result;
}

Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    Vector2 result;
    CallEngine<InternalCalls::GUIStyle::Internal_CalcSize>(this, content, &result);
    return result;
}

float GUIStyle::CalcHeight(GUIContent* content, float width)
{
    return CallEngine<InternalCalls::GUIStyle::Internal_CalcHeight>(this, content, width);
}

// Returns two results through the caller's pointers, which are handed to the engine unchecked, so
// both must point to writable floats.
void GUIStyle::CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth)
{
    CallEngine<InternalCalls::GUIStyle::Internal_CalcMinMaxWidth>(this, content, minWidth, maxWidth);
}

void GUIStyle::SetDefaultFont(Font* font)
{
    CallEngine<InternalCalls::GUIStyle::SetDefaultFont>(font);
}

// Built on first request and then shared. Changing a property on the returned style changes it for
// everyone else who uses the empty style.
GUIStyle* GUIStyle::get_none()
{
    if (s_None == nullptr)
        s_None = ScriptNew<GUIStyle>();
    return s_None;
}

GUIStyle* GUIStyle::op_Implicit(ScriptString* str)
{
    // The name is looked up in whichever skin is current at the time of the call, so the same
    // string can give different styles under different skins.
    GUISkin* skin = GUISkin::current;
    if (skin == nullptr)
    {
        Debug::LogError(ScriptRuntime::StringNewUTF8("Unable to use a named GUIStyle without a current skin. Most likely "
                                                     "you need to move your GUIStyle initialization code to OnGUI"));
        // Returns before the lookup, as there is no skin to search. The caller gets the error
        // style and not an exception.
        return GUISkin::get_error();
    }
    return skin->GetStyle(str);
}

ScriptString* GUIStyle::ToString()
{
    ScriptObject* args[] = {get_name()};
    return ScriptRuntime::StringNewUTF8(ScriptRuntime::FormatCompositeUTF8("GUIStyle '{0}'", args, 1).c_str());
}

// The names listed here must match the enumerators in the header.
SCRIPT_ENUM_MEMBERS_AT(ImagePosition, DeclareMembersOfImagePosition)
{
    SCRIPT_ENUM_MEMBER(ImageLeft);
    SCRIPT_ENUM_MEMBER(ImageAbove);
    SCRIPT_ENUM_MEMBER(ImageOnly);
    SCRIPT_ENUM_MEMBER(TextOnly);
}

// Declares the argument block's fields in the same order as the struct.
SCRIPT_MEMBERS(Internal_DrawArguments)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(isHover);
    SCRIPT_FIELD(isActive);
    SCRIPT_FIELD(on);
    SCRIPT_FIELD(hasKeyboardFocus);
}

SCRIPT_MEMBERS(GUIStyleState)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_FIELD(m_SourceStyle).Private();
    SCRIPT_FIELD(m_BackgroundInternal).Private();
    SCRIPT_METHOD(RefreshAssetReference).Private();
    SCRIPT_METHOD(get_background);
    SCRIPT_METHOD(set_background);
    SCRIPT_METHOD(set_textColor);
    SCRIPT_METHOD(GetBackgroundInternal).Private();
}

SCRIPT_MEMBERS(RectOffset)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_FIELD(m_SourceStyle).Private();
    SCRIPT_METHOD(get_left);
    SCRIPT_METHOD(set_left);
    SCRIPT_METHOD(get_right);
    SCRIPT_METHOD(set_right);
    SCRIPT_METHOD(get_top);
    SCRIPT_METHOD(set_top);
    SCRIPT_METHOD(get_bottom);
    SCRIPT_METHOD(set_bottom);
    SCRIPT_METHOD(get_horizontal);
    SCRIPT_METHOD(get_vertical);
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(Remove);
    SCRIPT_METHOD(ToString);
}

SCRIPT_MEMBERS(GUIStyle)
{
    using DrawWithID = void (GUIStyle::*)(Rect, GUIContent*, int32_t);
    using DrawWithIDOn = void (GUIStyle::*)(Rect, GUIContent*, int32_t, bool);
    using DrawWithFlags = void (GUIStyle::*)(Rect, GUIContent*, bool, bool, bool, bool);
    using DrawFlagsOnly = void (GUIStyle::*)(Rect, bool, bool, bool, bool);
    SCRIPT_FIELD(m_Ptr).Private();
    // The views and the font reference are marked NotSerialized: they are caches over the record,
    // and a null view is rebuilt by its getter.
    SCRIPT_FIELD(m_Normal).Private().NotSerialized();
    SCRIPT_FIELD(m_Hover).Private().NotSerialized();
    SCRIPT_FIELD(m_Active).Private().NotSerialized();
    SCRIPT_FIELD(m_Focused).Private().NotSerialized();
    SCRIPT_FIELD(m_OnNormal).Private().NotSerialized();
    SCRIPT_FIELD(m_OnHover).Private().NotSerialized();
    SCRIPT_FIELD(m_OnActive).Private().NotSerialized();
    SCRIPT_FIELD(m_OnFocused).Private().NotSerialized();
    SCRIPT_FIELD(m_Border).Private().NotSerialized();
    SCRIPT_FIELD(m_Padding).Private().NotSerialized();
    SCRIPT_FIELD(m_Margin).Private().NotSerialized();
    SCRIPT_FIELD(m_Overflow).Private().NotSerialized();
    SCRIPT_FIELD(m_FontInternal).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(s_None).Private();
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(set_name);
    SCRIPT_METHOD(get_normal);
    SCRIPT_METHOD(get_hover);
    SCRIPT_METHOD(get_active);
    SCRIPT_METHOD(get_focused);
    SCRIPT_METHOD(get_onNormal);
    SCRIPT_METHOD(get_onHover);
    SCRIPT_METHOD(get_onActive);
    SCRIPT_METHOD(get_onFocused);
    SCRIPT_METHOD(get_border);
    SCRIPT_METHOD(get_margin);
    SCRIPT_METHOD(set_margin);
    SCRIPT_METHOD(get_padding);
    SCRIPT_METHOD(set_padding);
    SCRIPT_METHOD(get_imagePosition);
    SCRIPT_METHOD(set_alignment);
    SCRIPT_METHOD(get_wordWrap);
    SCRIPT_METHOD(set_wordWrap);
    SCRIPT_METHOD(set_contentOffset);
    SCRIPT_METHOD(get_fixedWidth);
    SCRIPT_METHOD(get_fixedHeight);
    SCRIPT_METHOD(set_fixedHeight);
    SCRIPT_METHOD(get_stretchWidth);
    SCRIPT_METHOD(set_stretchWidth);
    SCRIPT_METHOD(get_stretchHeight);
    SCRIPT_METHOD(set_stretchHeight);
    SCRIPT_METHOD(set_fontSize);
    SCRIPT_METHOD(set_fontStyle);
    SCRIPT_METHOD(get_lineHeight);
    SCRIPT_METHOD(get_isHeightDependantOnWidth);
    SCRIPT_METHOD(GetFontInternal).Private();
    SCRIPT_METHOD(CreateObjectReferences).Private();
    // Draw is overloaded, so its bare address is ambiguous. Each cast to a member pointer type
    // picks one overload, and all four are registered under the same name.
    builder.Method<static_cast<DrawWithID>(&GUIStyle::Draw)>("Draw");
    builder.Method<static_cast<DrawWithIDOn>(&GUIStyle::Draw)>("Draw");
    builder.Method<static_cast<DrawWithFlags>(&GUIStyle::Draw)>("Draw");
    builder.Method<static_cast<DrawFlagsOnly>(&GUIStyle::Draw)>("Draw");
    SCRIPT_METHOD(GetCursorVaderPosition);
    SCRIPT_METHOD(CalcSize);
    SCRIPT_METHOD(CalcHeight);
    SCRIPT_METHOD(CalcMinMaxWidth);
    SCRIPT_METHOD(SetDefaultFont);
    SCRIPT_METHOD(get_none);
    SCRIPT_METHOD(op_Implicit);
    SCRIPT_METHOD(ToString);
}
}
