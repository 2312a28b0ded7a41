// How a GUI control looks: the script style over the engine style record behind m_Ptr (eight
// states, four offsets, font and text settings, fixed or stretching size), its views into one
// state or offset record, and the drawing and measuring calls. A view made by a style keeps the
// style referenced and never frees the record; views of their own free theirs when collected.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Font.h"
#include "ScriptEngine/IMGUI/GUIContent.h"
#include "ScriptEngine/TextGenerator.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
enum class ImagePosition : int32_t
{
    ImageLeft = 0,
    ImageAbove = 1,
    ImageOnly = 2,
    TextOnly = 3,
};
}

SCRIPT_ENUM(RevazErevav::ImagePosition, kEngineAssemblyName, "RevazErevav", "ImagePosition");

namespace RevazErevav
{
class GUIStyle;

struct Internal_DrawArguments
{
    SCRIPT_STRUCT(Internal_DrawArguments, kEngineAssemblyName, "RevazErevav", "Internal_DrawArguments")
public:
    void* target;
    Rect position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};
SCRIPT_VALUE_RECORD(Internal_DrawArguments, ScriptRecords::Internal_DrawArguments);

class GUIStyleState : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUIStyleState, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIStyleState")
public:
    // An owned record: no background, text colour (0, 0, 0, 1).
    GUIStyleState();
    // A view into the source style's record.
    GUIStyleState(GUIStyle* sourceStyle, void* source);

    void RefreshAssetReference();
    Texture2D* get_background();
    void set_background(Texture2D* value);
    void set_textColor(Color value);
    Texture2D* GetBackgroundInternal();

    void* m_Ptr;
    GUIStyle* m_SourceStyle;
    Texture2D* m_BackgroundInternal;

private:
    static void Finalize(ScriptObject* object);
};

class RectOffset : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RectOffset, ScriptObject, kEngineAssemblyName, "RevazErevav", "RectOffset")
public:
    RectOffset();
    RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom);
    RectOffset(GUIStyle* sourceStyle, void* source);

    int32_t get_left();
    void set_left(int32_t value);
    int32_t get_right();
    void set_right(int32_t value);
    int32_t get_top();
    void set_top(int32_t value);
    int32_t get_bottom();
    void set_bottom(int32_t value);
    int32_t get_horizontal();
    int32_t get_vertical();
    Rect Add(Rect rect);
    Rect Remove(Rect rect);
    ScriptString* ToString();

    void* m_Ptr;
    GUIStyle* m_SourceStyle;

private:
    static void Finalize(ScriptObject* object);
};

class GUIStyle : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUIStyle, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIStyle")
public:
    // Makes and owns a record with the defaults of a new style.
    GUIStyle();

    ScriptString* get_name();
    void set_name(ScriptString* value);
    GUIStyleState* get_normal() { return StateView(m_Normal, 0); }
    GUIStyleState* get_hover() { return StateView(m_Hover, 1); }
    GUIStyleState* get_active() { return StateView(m_Active, 2); }
    GUIStyleState* get_focused() { return StateView(m_Focused, 3); }
    GUIStyleState* get_onNormal() { return StateView(m_OnNormal, 4); }
    GUIStyleState* get_onHover() { return StateView(m_OnHover, 5); }
    GUIStyleState* get_onActive() { return StateView(m_OnActive, 6); }
    GUIStyleState* get_onFocused() { return StateView(m_OnFocused, 7); }
    RectOffset* get_border() { return OffsetView(m_Border, 0); }
    RectOffset* get_margin() { return OffsetView(m_Margin, 1); }
    // Copies the offset's values; null raises before any change.
    void set_margin(RectOffset* value);
    RectOffset* get_padding() { return OffsetView(m_Padding, 2); }
    void set_padding(RectOffset* value);
    ImagePosition get_imagePosition();
    void set_alignment(TextAnchor value);
    bool get_wordWrap();
    void set_wordWrap(bool value);
    void set_contentOffset(Vector2 value);
    float get_fixedWidth();
    float get_fixedHeight();
    void set_fixedHeight(float value);
    bool get_stretchWidth();
    void set_stretchWidth(bool value);
    bool get_stretchHeight();
    void set_stretchHeight(bool value);
    void set_fontSize(int32_t value);
    void set_fontStyle(FontStyle value);
    // The engine's line height, rounded with halves away from zero.
    float get_lineHeight();
    bool get_isHeightDependantOnWidth();
    Font* GetFontInternal();
    void CreateObjectReferences();

    void Draw(Rect position, GUIContent* content, int32_t controlID);
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on);
    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    Vector2 GetCursorVaderPosition(Rect position, GUIContent* content, int32_t cursorStringIndex);
    Vector2 CalcSize(GUIContent* content);
    float CalcHeight(GUIContent* content, float width);
    void CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth);
    static void SetDefaultFont(Font* font);
    static GUIStyle* get_none();
    // A style of the current skin by name (the skin's error style when there is none).
    static GUIStyle* op_Implicit(ScriptString* str);
    ScriptString* ToString();

    void* m_Ptr;
    GUIStyleState* m_Normal;
    GUIStyleState* m_Hover;
    GUIStyleState* m_Active;
    GUIStyleState* m_Focused;
    GUIStyleState* m_OnNormal;
    GUIStyleState* m_OnHover;
    GUIStyleState* m_OnActive;
    GUIStyleState* m_OnFocused;
    RectOffset* m_Border;
    RectOffset* m_Padding;
    RectOffset* m_Margin;
    RectOffset* m_Overflow;
    Font* m_FontInternal;
    static inline GUIStyle* s_None = nullptr;

private:
    GUIStyleState* StateView(GUIStyleState*& view, int32_t index);
    RectOffset* OffsetView(RectOffset*& view, int32_t index);
    void Internal_Draw(void* target, Rect position, GUIContent* content, bool isHover, bool isActive, bool on,
                       bool hasKeyboardFocus);
    static void Finalize(ScriptObject* object);
};
}
