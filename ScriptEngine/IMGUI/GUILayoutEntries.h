// What the automatic layout records for each control in the layout event: the layout options a
// script passes, the entry of one control (size limits, stretch weights, style, the rectangle it
// is given), the word-wrapped entry whose height follows its width, the groups that stack their
// children and share out space among them, and the scroll view's group that measures its content
// without the view's own limits. Uses the styles for margins, padding and measuring.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/IMGUI/GUIContent.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"
#include "ScriptEngine/Values/Rect.h"

namespace RevazErevav
{
class GUILayoutOption : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUILayoutOption, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUILayoutOption")
public:
    enum class Type : int32_t
    {
        fixedWidth = 0,
        fixedHeight = 1,
        minWidth = 2,
        maxWidth = 3,
        minHeight = 4,
        maxHeight = 5,
        stretchWidth = 6,
        stretchHeight = 7,
        alignStart = 8,
        alignMiddle = 9,
        alignEnd = 10,
        alignJustify = 11,
        equalSize = 12,
        spacing = 13,
    };

    GUILayoutOption(Type type, float value);
    GUILayoutOption(Type type, int32_t value);

    // The value as the kind its reader needs; the other kind raises System.InvalidCastException.
    float FloatValue() const;
    int32_t IntValue() const;
    // Only the flexible space replaces the value of an option it has just made.
    void SetIntValue(int32_t value)
    {
        valueIsInteger = true;
        intValue = value;
    }

    Type type;
    // The tagged value: a float for the size types, an integer for stretch and spacing.
    bool valueIsInteger;
    float floatValue;
    int32_t intValue;
};
using GUILayoutOptions = ScriptArrayOf<GUILayoutOption*>;
}

SCRIPT_ENUM(RevazErevav::GUILayoutOption::Type, kEngineAssemblyName, "RevazErevav", "GUILayoutOption/Type");

namespace RevazErevav
{
class GUILayoutEntry : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUILayoutEntry, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUILayoutEntry")
public:
    // A null style becomes the none style.
    GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style);
    // The style as given (a null one raises when its settings are applied), then the options.
    GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                   GUILayoutOptions* options);
    virtual ~GUILayoutEntry() = default;

    GUIStyle* get_style() { return m_Style; }
    // Applies the style's stretch settings, replacing weights set earlier by options.
    void set_style(GUIStyle* value);
    virtual RectOffset* get_margin();
    virtual void CalcWidth() {}
    virtual void CalcHeight() {}
    virtual void SetHorizontal(float x, float width);
    virtual void SetVertical(float y, float height);
    virtual void ApplyStyleSettings(GUIStyle* style);
    virtual void ApplyOptions(GUILayoutOptions* options);
    virtual ScriptString* ToString();
    // A space entry: its style is the layout's space style (no margins between it and others).
    bool IsSpace() const;

    float minWidth;
    float maxWidth;
    float minHeight;
    float maxHeight;
    Rect rect;
    int32_t stretchWidth;
    int32_t stretchHeight;
    GUIStyle* m_Style;

    // Blanks before an entry's line in ToString; groups raise it for their children.
    static inline int32_t indent = 0;

protected:
    // The entry's line of ToString, without the indent.
    std::string DescribeLine();
};

class GUIWordWrapSizer : public GUILayoutEntry
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUIWordWrapSizer, GUILayoutEntry, kEngineAssemblyName, "RevazErevav", "GUIWordWrapSizer")
public:
    GUIWordWrapSizer(GUIStyle* style, GUIContent* content, GUILayoutOptions* options);

    void CalcWidth() override;
    // After the width pass: the height the content needs at the width given.
    void CalcHeight() override;

    GUIContent* content;
    // Left by the options; 0 means measured.
    float forcedMinHeight;
    float forcedMaxHeight;
};

class GUILayoutGroup : public GUILayoutEntry
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUILayoutGroup, GUILayoutEntry, kEngineAssemblyName, "RevazErevav", "GUILayoutGroup")
public:
    GUILayoutGroup();

    void Add(GUILayoutEntry* e) { entries->Add(e); }
    // The next recorded child while replaying; past the end raises System.ArgumentException.
    GUILayoutEntry* GetNext();
    void ResetCursor() { cursor = 0; }
    RectOffset* get_margin() override;
    void ApplyOptions(GUILayoutOptions* options) override;
    void ApplyStyleSettings(GUIStyle* style) override;
    void CalcWidth() override;
    void SetHorizontal(float x, float width) override;
    void CalcHeight() override;
    void SetVertical(float y, float height) override;
    ScriptString* ToString() override;

    System::Collections::Generic::List<GUILayoutEntry*>* entries;
    bool isVertical;
    bool resetCoords;
    float spacing;
    bool isWindow;
    int32_t windowID;
    int32_t cursor;
    int32_t stretchableCountX;
    int32_t stretchableCountY;
    bool userSpecifiedWidth;
    bool userSpecifiedHeight;
    float childMinWidth;
    float childMaxWidth;
    float childMinHeight;
    float childMaxHeight;
    // Made on first use: most groups (every tree's top group among them) never have a margin.
    RectOffset* m_Margin;

    // Sets the margin's edges, making the record only for edges that are not all 0.
    void SetMarginEdges(int32_t left, int32_t right, int32_t top, int32_t bottom);

private:
    int32_t Count() const { return entries->Count(); }
    GUILayoutEntry* Entry(int32_t index) { return (*entries)[index]; }
};

class GUIScrollGroup : public GUILayoutGroup
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUIScrollGroup, GUILayoutGroup, kEngineAssemblyName, "RevazErevav", "GUIScrollGroup")
public:
    GUIScrollGroup();

    void CalcWidth() override;
    void SetHorizontal(float x, float width) override;
    void CalcHeight() override;
    void SetVertical(float y, float height) override;

    float calcMinWidth;
    float calcMaxWidth;
    float calcMinHeight;
    float calcMaxHeight;
    float clientWidth;
    float clientHeight;
    bool allowHorizontalScroll;
    bool allowVerticalScroll;
    bool needsHorizontalScrollbar;
    bool needsVerticalScrollbar;
    GUIStyle* horizontalScrollbar;
    GUIStyle* verticalScrollbar;
};

// Halves away from zero, as every layout position and size.
inline float LayoutRound(float value)
{
    return std::round(value);
}
}
