/*
 * Measures and places the tree of entries behind automatic layout. Groups hold entries or further
 * groups, and each axis takes two passes: limits are gathered from the children upwards, then
 * sizes are handed down from the parent. The width must be measured and set before the height is
 * measured, because wrapped text derives its height from the width it was given. One set of
 * helpers serves both axes through Axis, and the sums left in a group by its measuring pass are
 * what its placing pass reads. Scroll groups wrap these passes to lay content out larger than the
 * visible rectangle.
 */
#include "ScriptEngine/IMGUI/GUILayoutEntries.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/DarevString.h"
#include "ScriptEngine/IMGUI/Event.h"
#include "ScriptEngine/IMGUI/GUILayoutUtility.h"

namespace RevazErevav
{
namespace
{
// Unlike std::clamp, this stays defined when low exceeds high, which entry limits do not rule out.
// The low bound is tested first.
float ClampToRange(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// Used for the debug text of entries and groups.
std::string FloatText(float value)
{
    return ScriptRuntime::FormatFloat(value, "G");
}

// A group's or entry's padding and margin as four integers, read once.
struct Offsets
{
    // Keeping plain integers lets a caller read the old edges, then overwrite the RectOffset they
    // came from, without the values changing underneath.
    Offsets(int32_t left, int32_t right, int32_t top, int32_t bottom) : left(left), right(right), top(top), bottom(bottom)
    {
    }
    explicit Offsets(RectOffset* offset)
        : left(offset->get_left()), right(offset->get_right()), top(offset->get_top()), bottom(offset->get_bottom())
    {
    }
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

// A group's own margin; zeros while it has made none.
Offsets OwnMargin(const GUILayoutGroup& group)
{
    // Reads the field directly because get_margin would create a RectOffset for a group that has
    // none.
    return group.m_Margin != nullptr ? Offsets(group.m_Margin) : Offsets(0, 0, 0, 0);
}

// The two directions of a group's layout, so one body serves the width and the height passes.
// "Along" is the direction of a horizontal group's width pass or a vertical group's height pass.
struct Axis
{
    // True for the width pass and false for the height pass. It names the axis being worked on,
    // not the group's own direction, which is isVertical.
    bool horizontal;

    // Min, Max and Stretch return references, so the helpers below read and also write an entry's
    // limits through them.
    float& Min(GUILayoutEntry* e) const { return horizontal ? e->minWidth : e->minHeight; }
    float& Max(GUILayoutEntry* e) const { return horizontal ? e->maxWidth : e->maxHeight; }
    int32_t& Stretch(GUILayoutEntry* e) const { return horizontal ? e->stretchWidth : e->stretchHeight; }
    int32_t Lead(const Offsets& o) const { return horizontal ? o.left : o.top; }
    int32_t Trail(const Offsets& o) const { return horizontal ? o.right : o.bottom; }
    void Measure(GUILayoutEntry* e) const { horizontal ? e->CalcWidth() : e->CalcHeight(); }
    void Place(GUILayoutEntry* e, float at, float size) const
    {
        horizontal ? e->SetHorizontal(at, size) : e->SetVertical(at, size);
    }
};
} // namespace

// --- Options ---

GUILayoutOption::GUILayoutOption(Type type, float value)
    : type(type), valueIsInteger(false), floatValue(value), intValue(0)
{
}

// The argument's type picks the constructor and so the tag: passing the literal 100 with a width
// kind stores an integer, which FloatValue later refuses. Such kinds need 100.0f.
GUILayoutOption::GUILayoutOption(Type type, int32_t value)
    : type(type), valueIsInteger(true), floatValue(0.0f), intValue(value)
{
}

// The tag is checked as an unboxing cast would be: a mismatch raises an error and is never
// converted.
float GUILayoutOption::FloatValue() const
{
    if (valueIsInteger)
        ScriptRuntime::RaiseInvalidCast();
    return floatValue;
}

int32_t GUILayoutOption::IntValue() const
{
    if (!valueIsInteger)
        ScriptRuntime::RaiseInvalidCast();
    return intValue;
}

// --- Entries ---

GUILayoutEntry::GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style)
    : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight), rect(), stretchWidth(0),
      stretchHeight(0), m_Style(nullptr)
{
    // This constructor replaces a null style with the none style, while the one with options
    // passes null on to ApplyStyleSettings, which raises. While a group is being constructed, this
    // call still runs the entry's own version of ApplyStyleSettings, so the group's margin field
    // is not touched before it is initialised.
    set_style(style != nullptr ? style : GUIStyle::get_none());
}

GUILayoutEntry::GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                               GUILayoutOptions* options)
    : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight), rect(), stretchWidth(0),
      stretchHeight(0), m_Style(nullptr)
{
    set_style(style);
    // Must follow set_style, which resets both stretch weights from the style and would wipe out
    // what the options chose.
    ApplyOptions(options);
}

void GUILayoutEntry::set_style(GUIStyle* value)
{
    m_Style = value;
    ApplyStyleSettings(value);
}

RectOffset* GUILayoutEntry::get_margin()
{
    return m_Style->get_margin();
}

void GUILayoutEntry::SetHorizontal(float x, float width)
{
    rect.m_XMin = x;
    rect.m_Width = width;
}

void GUILayoutEntry::SetVertical(float y, float height)
{
    rect.m_YMin = y;
    rect.m_Height = height;
}

void GUILayoutEntry::ApplyStyleSettings(GUIStyle* style)
{
    if (style == nullptr)
        ScriptRuntime::RaiseNullReference();
    // A fixed size in the style beats its stretch flag: a style with fixedWidth 80 and
    // stretchWidth on gets weight 0.
    stretchWidth = style->get_fixedWidth() == 0.0f && style->get_stretchWidth() ? 1 : 0;
    stretchHeight = style->get_fixedHeight() == 0.0f && style->get_stretchHeight() ? 1 : 0;
    m_Style = style;
}

// Each case keeps the minimum at or below the maximum, so the result depends on order. From 0 to
// 0, a maximum of 60 followed by a minimum of 80 ends at 80 to 80; the reverse order ends at 60 to
// 60.
void GUILayoutEntry::ApplyOptions(GUILayoutOptions* options)
{
    if (options == nullptr)
        return;
    using Type = GUILayoutOption::Type;
    for (int32_t i = 0; i < options->GetLength(); ++i)
    {
        GUILayoutOption* option = (*options)[i];
        if (option == nullptr)
            ScriptRuntime::RaiseNullReference();
        switch (option->type)
        {
        case Type::fixedWidth:
            minWidth = maxWidth = option->FloatValue();
            stretchWidth = 0;
            break;
        case Type::fixedHeight:
            minHeight = maxHeight = option->FloatValue();
            stretchHeight = 0;
            break;
        // Leaves the stretch weight alone, so a stretching entry can still be placed wider than
        // either limit.
        case Type::minWidth:
            minWidth = option->FloatValue();
            if (maxWidth < minWidth)
                maxWidth = minWidth;
            break;
        case Type::maxWidth:
            maxWidth = option->FloatValue();
            if (minWidth > maxWidth)
                minWidth = maxWidth;
            stretchWidth = 0;
            break;
        case Type::minHeight:
            minHeight = option->FloatValue();
            if (maxHeight < minHeight)
                maxHeight = minHeight;
            break;
        case Type::maxHeight:
            maxHeight = option->FloatValue();
            if (minHeight > maxHeight)
                minHeight = maxHeight;
            stretchHeight = 0;
            break;
        // The weight is taken as given. After a fixed or maximum width it turns stretching on
        // again; before one, it is cleared by it.
        case Type::stretchWidth:
            stretchWidth = option->IntValue();
            break;
        case Type::stretchHeight:
            stretchHeight = option->IntValue();
            break;
        // Alignment, equal size and spacing kinds do nothing to a plain entry; the group's version
        // picks up spacing in a loop of its own.
        default:
            break;
        }
    }
    // The cases above already keep the limits in order, so this catches a pair that reached the
    // constructor crossed. A maximum of 0 means not set yet and stays 0 for the measuring pass to
    // fill in.
    if (maxWidth != 0.0f && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0.0f && maxHeight < minHeight)
        maxHeight = minHeight;
}

bool GUILayoutEntry::IsSpace() const
{
    // Spaces are told apart by the identity of their style object. Without the null test, an entry
    // with no style would count as a space whenever the shared space style is itself null.
    return m_Style != nullptr && m_Style == GUILayoutUtility::s_SpaceStyle;
}

// Gives one line such as "W: 10-50+, H: 20-20" after the type, style name and bounds; the plus
// sign marks a non-zero stretch weight.
std::string GUILayoutEntry::DescribeLine()
{
    const std::string typeName = ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(this));
    const float xMax = rect.m_XMin + rect.m_Width;
    const float yMax = rect.m_YMin + rect.m_Height;
    ScriptArrayOf<ScriptObject*>* args = ScriptNewArray<ScriptObject*>(6);
    (*args)[0] = m_Style->get_name();
    (*args)[1] = ScriptRuntime::StringNewUTF8(typeName.c_str());
    // The order has to match placeholders {2} to {5}: both x bounds, then both y bounds.
    const float bounds[4] = {rect.m_XMin, xMax, rect.m_YMin, yMax};
    for (int32_t i = 0; i < 4; ++i)
        (*args)[2 + i] = ScriptRuntime::BoxValue(ScriptClassOf<float>(), &bounds[i]);
    ScriptString* head =
        DarevString::Format(ScriptRuntime::StringNewUTF8("{1}-{0} (x:{2}-{3}, y:{4}-{5})"), args);
    std::string line = ScriptRuntime::StringToUTF8(head);
    line += "   -   W: " + FloatText(minWidth) + "-" + FloatText(maxWidth) + (stretchWidth != 0 ? "+" : "");
    line += ", H: " + FloatText(minHeight) + "-" + FloatText(maxHeight) + (stretchHeight != 0 ? "+" : "");
    return line;
}

ScriptString* GUILayoutEntry::ToString()
{
    // The indent is shared by all entries and raised by the group that is printing them. The floor
    // of 0 matters because a negative value cast to size_t would ask for an enormous string.
    const std::string line = std::string(static_cast<size_t>(std::max(indent, 0)), ' ') + DescribeLine();
    return ScriptRuntime::StringNewUTF8(line.c_str());
}

// Starts with limits of 0, meaning unknown, so that whatever is non-zero after the options must
// have come from them.
GUIWordWrapSizer::GUIWordWrapSizer(GUIStyle* style, GUIContent* content, GUILayoutOptions* options)
    : GUILayoutEntry(0.0f, 0.0f, 0.0f, 0.0f, style), content(ScriptNew<GUIContent>(content)), forcedMinHeight(0.0f),
      forcedMaxHeight(0.0f)
{
    GUILayoutEntry::ApplyOptions(options);
    // CalcHeight overwrites minHeight and maxHeight, so the option values are kept apart.
    // Otherwise a second height pass at another width would take the first measured height for a
    // forced one.
    forcedMinHeight = minHeight;
    forcedMaxHeight = maxHeight;
}

void GUIWordWrapSizer::CalcWidth()
{
    // Limits already non-zero are kept, so only the missing side is filled: a given minimum of 50
    // with maximum 0 takes just the measured maximum.
    if (minWidth != 0.0f && maxWidth != 0.0f)
        return;
    float low = 0.0f;
    float high = 0.0f;
    m_Style->CalcMinMaxWidth(content, &low, &high);
    if (minWidth == 0.0f)
        minWidth = low;
    if (maxWidth == 0.0f)
        maxWidth = high;
}

void GUIWordWrapSizer::CalcHeight()
{
    if (forcedMinHeight != 0.0f && forcedMaxHeight != 0.0f)
        return;
    // Reads the width stored by SetHorizontal, so measuring before the width is set would wrap the
    // text at a stale or zero width.
    const float height = m_Style->CalcHeight(content, rect.m_Width);
    minHeight = forcedMinHeight == 0.0f ? height : forcedMinHeight;
    maxHeight = forcedMaxHeight == 0.0f ? height : forcedMaxHeight;
}

// --- Groups ---

GUILayoutGroup::GUILayoutGroup()
    : GUILayoutEntry(0.0f, 0.0f, 0.0f, 0.0f, GUIStyle::get_none()),
      entries(ScriptNew<System::Collections::Generic::List<GUILayoutEntry*>>()), isVertical(true), resetCoords(false),
      spacing(0.0f), isWindow(false), windowID(-1), cursor(0), stretchableCountX(100), stretchableCountY(100),
      userSpecifiedWidth(false), userSpecifiedHeight(false), childMinWidth(100.0f), childMaxWidth(100.0f),
      childMinHeight(100.0f), childMaxHeight(100.0f), m_Margin(nullptr)
{
}

// Hands out entries in the order they were added. The cursor is zero-based, so a fourth request in
// a group of three reports control 3 in a group with only 3 controls. The raise does not return,
// and the cursor stays where it was.
GUILayoutEntry* GUILayoutGroup::GetNext()
{
    if (cursor < Count())
        return Entry(cursor++);
    const std::string message = "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
                                std::to_string(Count()) + " controls when doing " +
                                EventTypeName(Event::get_current()->get_rawType()) + "\nAborting";
    ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
}

void GUILayoutGroup::ApplyOptions(GUILayoutOptions* options)
{
    if (options == nullptr)
        return;
    // Runs first because it also rejects null elements, which the loop below relies on when it
    // reads option->type unchecked.
    GUILayoutEntry::ApplyOptions(options);
    using Type = GUILayoutOption::Type;
    for (int32_t i = 0; i < options->GetLength(); ++i)
    {
        GUILayoutOption* option = (*options)[i];
        switch (option->type)
        {
        case Type::fixedWidth:
        case Type::minWidth:
        case Type::maxWidth:
            userSpecifiedHeight = true;
            break;
        case Type::fixedHeight:
        case Type::minHeight:
        case Type::maxHeight:
            userSpecifiedWidth = true;
            break;
        case Type::spacing:
            // Spacing is carried as an integer; an option of this kind built from a float raises
            // the invalid-cast error.
            spacing = static_cast<float>(option->IntValue());
            break;
        default:
            break;
        }
    }
}

// Created on first use, so callers may rely on a non-null result; OwnMargin is the way to look
// without creating.
RectOffset* GUILayoutGroup::get_margin()
{
    if (m_Margin == nullptr)
        m_Margin = ScriptNew<RectOffset>();
    return m_Margin;
}

void GUILayoutGroup::SetMarginEdges(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // Four zeros equal having no margin, so nothing is allocated. Once a margin exists the zeros
    // must still be written, or edges from an earlier pass would remain.
    if (m_Margin == nullptr && left == 0 && right == 0 && top == 0 && bottom == 0)
        return;
    RectOffset* margin = get_margin();
    margin->set_left(left);
    margin->set_right(right);
    margin->set_top(top);
    margin->set_bottom(bottom);
}

void GUILayoutGroup::ApplyStyleSettings(GUIStyle* style)
{
    GUILayoutEntry::ApplyStyleSettings(style);
    // The numbers are copied into the group's own margin object, because MeasureGroup may later
    // write the children's edges there and must not alter the style's.
    const Offsets margin(style->get_margin());
    SetMarginEdges(margin.left, margin.right, margin.top, margin.bottom);
}

namespace
{
// The width pass (horizontal) or the height pass (vertical) of a group: its children's
// limits summed along its direction or maximised across it, the edge margins, its own limits.
void MeasureGroup(GUILayoutGroup& group, const Axis& axis, float& childMin, float& childMax, int32_t& stretchableCount,
                  bool userSpecified, bool styleStretches, float fixedSize)
{
    const Offsets pad(group.m_Style->get_padding());
    const int32_t count = group.entries->Count();
    if (count == 0)
    {
        // With no children the padding alone sets both limits, so padding of 4 and 6 gives 10 to
        // 10, whatever limits were there before.
        axis.Min(&group) = axis.Max(&group) = static_cast<float>(axis.Lead(pad) + axis.Trail(pad));
        return;
    }
    // Cleared on each run, since the constructor starts these at 100 and a scroll view can measure
    // its height twice.
    childMin = childMax = 0.0f;
    stretchableCount = 0;
    int32_t lead = 0;
    int32_t trail = 0;
    // A horizontal group (isVertical false) in the width pass (horizontal true) gives true, and so
    // does a vertical group in the height pass; the other two pairings run across.
    const bool along = group.isVertical != axis.horizontal;
    if (along)
    {
        int32_t last = 0;
        bool first = true;
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutEntry* e = (*group.entries)[i];
            axis.Measure(e);
            const Offsets m(e->get_margin());
            // A space leaves last untouched, so the next control's margin still collapses against
            // the control before the space.
            if (e->IsSpace())
            {
                childMin += axis.Min(e);
                childMax += axis.Max(e);
            }
            else
            {
                // Neighbouring margins overlap instead of adding. Children with minimums 50 and 30
                // and margins 4/4 and 6/2, spacing 0, sum to 50 + 6 + 30 = 86. The outer edges 4
                // and 2 are left out of the sum and go to lead and trail.
                const float gap = first ? 0.0f : static_cast<float>(std::max(last, axis.Lead(m)));
                childMin += gap + axis.Min(e) + group.spacing;
                childMax += gap + axis.Max(e) + group.spacing;
                last = axis.Trail(m);
                first = false;
            }
            // Spaces count here too, which lets a stretching space take a share of the leftover
            // room.
            stretchableCount += axis.Stretch(e);
        }
        // Each control added spacing after itself, and the last one has no neighbour to be parted
        // from.
        childMin -= group.spacing;
        childMax -= group.spacing;
        lead = axis.Lead(Offsets((*group.entries)[0]->get_margin()));
        trail = last;
    }
    else
    {
        // Across: widths count the children's margins and take them off again; heights never do.
        bool first = true;
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutEntry* e = (*group.entries)[i];
            axis.Measure(e);
            const Offsets m(e->get_margin());
            if (!e->IsSpace())
            {
                if (first)
                {
                    lead = axis.Lead(m);
                    trail = axis.Trail(m);
                    first = false;
                }
                else
                {
                    // The smallest margin becomes the shared edge. For widths 100 and 80 with
                    // margins of 4 and 10 on both sides, the totals are 108 and 100, the edges 4
                    // and 4, and the content is 108 - 8 = 100.
                    lead = std::min(lead, axis.Lead(m));
                    trail = std::min(trail, axis.Trail(m));
                }
                const float margins = axis.horizontal ? static_cast<float>(m.left + m.right) : 0.0f;
                childMin = std::max(axis.Min(e) + margins, childMin);
                childMax = std::max(axis.Max(e) + margins, childMax);
            }
            stretchableCount += axis.Stretch(e);
        }
        if (axis.horizontal)
        {
            childMin -= static_cast<float>(lead + trail);
            childMax -= static_cast<float>(lead + trail);
        }
    }

    float leadPadding = 0.0f;
    float trailPadding = 0.0f;
    if (group.m_Style != GUIStyle::get_none() || userSpecified)
    {
        // Padding and the outer child margin overlap, the larger winning: padding 5 against a
        // margin of 8 gives 8. The placing helpers use the same rule, so measured and placed sizes
        // agree.
        leadPadding = static_cast<float>(std::max(axis.Lead(pad), lead));
        trailPadding = static_cast<float>(std::max(axis.Trail(pad), trail));
    }
    else
    {
        // The children's outer margins become the group's, to collapse with its neighbours.
        const Offsets own = OwnMargin(group);
        // Each pass writes only its own pair of edges and puts the other pair back, so the height
        // pass does not undo the width pass.
        if (axis.horizontal)
            group.SetMarginEdges(lead, trail, own.top, own.bottom);
        else
            group.SetMarginEdges(own.left, own.right, lead, trail);
    }

    float& minSize = axis.Min(&group);
    float& maxSize = axis.Max(&group);
    int32_t& stretch = axis.Stretch(&group);
    // An earlier minimum can only be raised by the content, never lowered.
    minSize = std::max(minSize, childMin + leadPadding + trailPadding);
    // A maximum of 0 means no option set one. Only then does the group take on its children's
    // stretch weights; a group with a given maximum does not stretch.
    if (maxSize == 0.0f)
    {
        stretch += stretchableCount + (styleStretches ? 1 : 0);
        maxSize = childMax + leadPadding + trailPadding;
    }
    else
    {
        stretch = 0;
    }
    maxSize = std::max(maxSize, minSize);
    // Comes last so that a style's fixed size overrides options and content alike.
    if (fixedSize != 0.0f)
    {
        minSize = maxSize = fixedSize;
        stretch = 0;
    }
}

// Hands out the group's size across its direction: each child spans it, less its margins.
void SpanChildren(GUILayoutGroup& group, const Axis& axis, float origin, float size)
{
    const int32_t count = group.entries->Count();
    if (group.m_Style != GUIStyle::get_none())
    {
        const Offsets pad(group.m_Style->get_padding());
        for (int32_t i = 0; i < count; ++i)
        {
            GUILayoutEntry* e = (*group.entries)[i];
            const Offsets m(e->get_margin());
            const float lead = static_cast<float>(std::max(axis.Lead(m), axis.Lead(pad)));
            const float at = origin + lead;
            // With size 200, padding 5/5 and margins 8/2, the child starts 8 in and spans 200 - 5
            // - 8 = 187.
            const float span = size - static_cast<float>(std::max(axis.Trail(m), axis.Trail(pad))) - lead;
            // A stretching child takes the whole span even beyond its maximum; any other is held
            // to its limits and stays at the leading edge.
            axis.Place(e, at, axis.Stretch(e) != 0 ? span : ClampToRange(span, axis.Min(e), axis.Max(e)));
        }
        return;
    }
    const Offsets own = OwnMargin(group);
    // MeasureGroup moved the children's smallest margins out to the group, so the span is widened
    // by them before each child takes off its own. With size 100 and edges 4/4, a child with
    // margins of 10 starts 6 in and spans 108 - 20 = 88.
    const float groupAt = origin - static_cast<float>(axis.Lead(own));
    const float groupSize = size + static_cast<float>(axis.Lead(own) + axis.Trail(own));
    for (int32_t i = 0; i < count; ++i)
    {
        GUILayoutEntry* e = (*group.entries)[i];
        const Offsets m(e->get_margin());
        const float at = groupAt + static_cast<float>(axis.Lead(m));
        const float span = groupSize - static_cast<float>(axis.Lead(m) + axis.Trail(m));
        axis.Place(e, at, axis.Stretch(e) != 0 ? span : ClampToRange(span, axis.Min(e), axis.Max(e)));
    }
}

// Shares the group's size out along its direction: each child from its minimum towards its
// natural size by one common fraction, extra space by stretch weight, margins collapsed.
void DistributeChildren(GUILayoutGroup& group, const Axis& axis, float origin, float size, float childMin,
                        float childMax, int32_t stretchableCount)
{
    const int32_t count = group.entries->Count();
    if (group.m_Style != GUIStyle::get_none())
    {
        const Offsets pad(group.m_Style->get_padding());
        int32_t lead = axis.Lead(pad);
        int32_t trail = axis.Trail(pad);
        if (count != 0)
        {
            // A group with the none style skips this step, because its parent has already left
            // room for the outer margins.
            lead = std::max(lead, axis.Lead(Offsets((*group.entries)[0]->get_margin())));
            trail = std::max(trail, axis.Trail(Offsets((*group.entries)[count - 1]->get_margin())));
        }
        origin += static_cast<float>(lead);
        size -= static_cast<float>(lead + trail);
    }
    const float available = size - group.spacing * static_cast<float>(count - 1);
    float scale = 0.0f;
    // Equal limits leave no range to divide by, and scale stays 0. For limits 100 to 200, 150
    // available gives 0.5 and every child goes halfway. Below 100 the children keep their minimums
    // and run past the group's edge.
    if (childMin != childMax)
    {
        scale = (available - childMin) / (childMax - childMin);
        // A negative or undefined fraction gives 0.
        scale = scale > 0.0f ? std::min(scale, 1.0f) : 0.0f;
    }
    // Used only once all children have reached their maximums. With 260 available, a summed
    // maximum of 200 and total weight 3, each unit of weight gets 20.
    float extra = 0.0f;
    if (available > childMax && stretchableCount > 0)
        extra = (available - childMax) / static_cast<float>(stretchableCount);
    int32_t last = 0;
    bool first = true;
    for (int32_t i = 0; i < count; ++i)
    {
        GUILayoutEntry* e = (*group.entries)[i];
        const float extent = axis.Min(e) + (axis.Max(e) - axis.Min(e)) * scale + extra * static_cast<float>(axis.Stretch(e));
        if (!e->IsSpace())
        {
            const Offsets m(e->get_margin());
            // The first control's leading margin is already in the origin or outside the group, so
            // counting it here would apply it twice.
            const int32_t leadMargin = first ? 0 : axis.Lead(m);
            origin += static_cast<float>(std::max(last, leadMargin));
            last = axis.Trail(m);
            first = false;
        }
        axis.Place(e, LayoutRound(origin), LayoutRound(extent));
        // The unrounded extent, so rounding errors do not add up.
        origin += extent + group.spacing;
    }
}
} // namespace

// Stores the sums and stretch count that SetHorizontal reads later, so it has to run first in each
// layout.
void GUILayoutGroup::CalcWidth()
{
    MeasureGroup(*this, Axis{true}, childMinWidth, childMaxWidth, stretchableCountX, userSpecifiedWidth,
                 m_Style->get_stretchWidth(), m_Style->get_fixedWidth());
}

void GUILayoutGroup::CalcHeight()
{
    MeasureGroup(*this, Axis{false}, childMinHeight, childMaxHeight, stretchableCountY, userSpecifiedHeight,
                 m_Style->get_stretchHeight(), m_Style->get_fixedHeight());
}

// A vertical group places widths across and a horizontal one along. With resetCoords the children
// are placed from 0 while the group's own rect keeps x.
void GUILayoutGroup::SetHorizontal(float x, float width)
{
    GUILayoutEntry::SetHorizontal(x, width);
    const float origin = resetCoords ? 0.0f : x;
    if (isVertical)
        SpanChildren(*this, Axis{true}, origin, width);
    else
        DistributeChildren(*this, Axis{true}, origin, width, childMinWidth, childMaxWidth, stretchableCountX);
}

void GUILayoutGroup::SetVertical(float y, float height)
{
    GUILayoutEntry::SetVertical(y, height);
    // The group's rect is already set at this point, so an empty group still occupies its space.
    if (Count() == 0)
        return;
    const float origin = resetCoords ? 0.0f : y;
    if (isVertical)
        DistributeChildren(*this, Axis{false}, origin, height, childMinHeight, childMaxHeight, stretchableCountY);
    else
        SpanChildren(*this, Axis{false}, origin, height);
}

// Children print themselves with the shared indent raised by 4 and then restored, so nesting
// deepens by itself. The starting indent is saved so that the closing brace lines up with the
// opening line.
ScriptString* GUILayoutGroup::ToString()
{
    const int32_t outer = std::max(indent, 0);
    std::string text = std::string(static_cast<size_t>(outer), ' ') + DescribeLine() + " Margins: " +
                       FloatText(childMinHeight) + " {\n";
    indent += 4;
    for (int32_t i = 0; i < Count(); ++i)
        text += ScriptRuntime::StringToUTF8(Entry(i)->ToString()) + "\n";
    text += std::string(static_cast<size_t>(outer), ' ') + "}";
    indent -= 4;
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

// --- Scroll groups ---

namespace
{
// Caps how much room a scroll view demands of its parent: content needing 300 asks for 32, since
// the rest can be scrolled to, while content needing 20 asks for 20.
constexpr float kLargestScrollMinimum = 32.0f;

// The room a vertical scrollbar takes beside the content, a horizontal one below it. A view given
// no scrollbar style raises the script's null-reference error, as reading the style's size would.
float BarRoom(GUIStyle* bar, bool vertical)
{
    if (bar == nullptr)
        ScriptRuntime::RaiseNullReference();
    return vertical ? bar->get_fixedWidth() + static_cast<float>(bar->get_margin()->get_left())
                    : bar->get_fixedHeight() + static_cast<float>(bar->get_margin()->get_top());
}
}

// The bar styles start null and must be set before a layout in which a bar takes up room, because
// BarRoom raises on null.
GUIScrollGroup::GUIScrollGroup()
    : GUILayoutGroup(), calcMinWidth(0.0f), calcMaxWidth(0.0f), calcMinHeight(0.0f), calcMaxHeight(0.0f),
      clientWidth(0.0f), clientHeight(0.0f), allowHorizontalScroll(true), allowVerticalScroll(true),
      needsHorizontalScrollbar(false), needsVerticalScrollbar(false), horizontalScrollbar(nullptr),
      verticalScrollbar(nullptr)
{
}

void GUIScrollGroup::CalcWidth()
{
    const float w0 = minWidth;
    const float w1 = maxWidth;
    // The given limits are set aside so that the base pass measures the content's natural size,
    // not a size raised or capped by them. They come back further down.
    if (allowHorizontalScroll)
        minWidth = maxWidth = 0.0f;
    GUILayoutGroup::CalcWidth();
    // The content's full size is kept here for SetHorizontal, since minWidth and maxWidth go on to
    // describe the view itself.
    calcMinWidth = minWidth;
    calcMaxWidth = maxWidth;
    if (!allowHorizontalScroll)
        return;
    if (minWidth > kLargestScrollMinimum)
        minWidth = kLargestScrollMinimum;
    if (w0 != 0.0f)
        minWidth = w0;
    if (w1 != 0.0f)
    {
        maxWidth = w1;
        stretchWidth = 0;
    }
}

void GUIScrollGroup::SetHorizontal(float x, float width)
{
    // For a width of 200 and a bar 15 wide with a left margin of 1, the content gets 184. If it
    // needs 250, it is laid out at 250 and the horizontal bar is turned on.
    const float clientSpace = needsVerticalScrollbar ? width - BarRoom(verticalScrollbar, true) : width;
    if (allowHorizontalScroll && clientSpace < calcMinWidth)
    {
        needsHorizontalScrollbar = true;
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
        GUILayoutGroup::SetHorizontal(x, calcMinWidth);
        // The base call stored the content's width in rect; the visible width goes back in, while
        // clientWidth keeps the content's.
        rect.m_Width = width;
        clientWidth = calcMinWidth;
        return;
    }
    needsHorizontalScrollbar = false;
    if (allowHorizontalScroll)
    {
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
    }
    GUILayoutGroup::SetHorizontal(x, clientSpace);
    rect.m_Width = width;
    clientWidth = clientSpace;
}

void GUIScrollGroup::CalcHeight()
{
    const float h0 = minHeight;
    const float h1 = maxHeight;
    if (allowVerticalScroll)
        minHeight = maxHeight = 0.0f;
    GUILayoutGroup::CalcHeight();
    calcMinHeight = minHeight;
    calcMaxHeight = maxHeight;
    // This flag is decided in SetHorizontal, another reason widths must be settled before heights
    // are measured. The bar's room is added to the view's limits but not to calcMinHeight, which
    // stays the content alone.
    if (needsHorizontalScrollbar)
    {
        const float room = BarRoom(horizontalScrollbar, false);
        minHeight += room;
        maxHeight += room;
    }
    if (!allowVerticalScroll)
        return;
    if (minHeight > kLargestScrollMinimum)
        minHeight = kLargestScrollMinimum;
    if (h0 != 0.0f)
        minHeight = h0;
    if (h1 != 0.0f)
    {
        maxHeight = h1;
        stretchHeight = 0;
    }
}

void GUIScrollGroup::SetVertical(float y, float height)
{
    const float available = needsHorizontalScrollbar ? height - BarRoom(horizontalScrollbar, false) : height;
    if (allowVerticalScroll && available < calcMinHeight)
    {
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            // A vertical bar now takes width: lay the content out again beside it, so text that
            // wraps is measured at the narrower width.
            clientWidth = rect.m_Width - BarRoom(verticalScrollbar, true);
            // Keeps the second SetHorizontal from finding too little room and turning the
            // horizontal bar on. With a rect of 200, a bar of 16 and content needing 190, 184 is
            // raised to 190.
            if (clientWidth < calcMinWidth)
                clientWidth = calcMinWidth;
            // SetHorizontal is about to replace rect's width with the content's, and the view must
            // still show at its original width.
            const float visibleWidth = rect.m_Width;
            SetHorizontal(rect.m_XMin, clientWidth);
            // Refreshes calcMinHeight, which the layout below uses, for text that now wraps into
            // more lines.
            CalcHeight();
            rect.m_Width = visibleWidth;
        }
        const float savedMin = minHeight;
        const float savedMax = maxHeight;
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
        // Children are placed over the full content height, while rect keeps only the visible
        // height. The view's own limits are saved around the call and restored after it.
        GUILayoutGroup::SetVertical(y, calcMinHeight);
        minHeight = savedMin;
        maxHeight = savedMax;
        rect.m_Height = height;
        clientHeight = calcMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
    }
    GUILayoutGroup::SetVertical(y, available);
    rect.m_Height = height;
    clientHeight = available;
}

// Both versions of ApplyOptions pass over the align kinds and equalSize, so those options are
// accepted but change no limits.
SCRIPT_ENUM_MEMBERS_AT(GUILayoutOption::Type, DeclareMembersOfGUILayoutOptionType)
{
    SCRIPT_ENUM_MEMBER(fixedWidth);
    SCRIPT_ENUM_MEMBER(fixedHeight);
    SCRIPT_ENUM_MEMBER(minWidth);
    SCRIPT_ENUM_MEMBER(maxWidth);
    SCRIPT_ENUM_MEMBER(minHeight);
    SCRIPT_ENUM_MEMBER(maxHeight);
    SCRIPT_ENUM_MEMBER(stretchWidth);
    SCRIPT_ENUM_MEMBER(stretchHeight);
    SCRIPT_ENUM_MEMBER(alignStart);
    SCRIPT_ENUM_MEMBER(alignMiddle);
    SCRIPT_ENUM_MEMBER(alignEnd);
    SCRIPT_ENUM_MEMBER(alignJustify);
    SCRIPT_ENUM_MEMBER(equalSize);
    SCRIPT_ENUM_MEMBER(spacing);
}

// The tag and both values are private to scripts; native code reads the values through FloatValue
// and IntValue, which check the tag.
SCRIPT_MEMBERS(GUILayoutOption)
{
    builder.Sealed();
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(valueIsInteger).Private();
    SCRIPT_FIELD(floatValue).Private();
    SCRIPT_FIELD(intValue).Private();
}

// Registers the members scripts can see. The layout passes are listed here once, and the derived
// classes below list only what they add.
SCRIPT_MEMBERS(GUILayoutEntry)
{
    SCRIPT_FIELD(minWidth);
    SCRIPT_FIELD(maxWidth);
    SCRIPT_FIELD(minHeight);
    SCRIPT_FIELD(maxHeight);
    SCRIPT_FIELD(rect);
    SCRIPT_FIELD(stretchWidth);
    SCRIPT_FIELD(stretchHeight);
    SCRIPT_FIELD(m_Style).Private();
    SCRIPT_STATIC_FIELD(indent);
    SCRIPT_METHOD(get_style);
    SCRIPT_METHOD(set_style);
    SCRIPT_METHOD(get_margin);
    SCRIPT_METHOD(CalcWidth);
    SCRIPT_METHOD(CalcHeight);
    SCRIPT_METHOD(SetHorizontal);
    SCRIPT_METHOD(SetVertical);
    SCRIPT_METHOD(ApplyStyleSettings);
    SCRIPT_METHOD(ApplyOptions);
    SCRIPT_METHOD(ToString);
}

SCRIPT_MEMBERS(GUIWordWrapSizer)
{
    SCRIPT_FIELD(content).Private();
    SCRIPT_FIELD(forcedMinHeight).Private();
    SCRIPT_FIELD(forcedMaxHeight).Private();
}

SCRIPT_MEMBERS(GUILayoutGroup)
{
    SCRIPT_FIELD(entries);
    SCRIPT_FIELD(isVertical);
    SCRIPT_FIELD(resetCoords);
    SCRIPT_FIELD(spacing);
    SCRIPT_FIELD(isWindow);
    SCRIPT_FIELD(windowID);
    SCRIPT_FIELD(cursor).Private();
    SCRIPT_FIELD(stretchableCountX).Private();
    SCRIPT_FIELD(stretchableCountY).Private();
    SCRIPT_FIELD(userSpecifiedWidth).Private();
    SCRIPT_FIELD(userSpecifiedHeight).Private();
    SCRIPT_FIELD(childMinWidth).Private();
    SCRIPT_FIELD(childMaxWidth).Private();
    SCRIPT_FIELD(childMinHeight).Private();
    SCRIPT_FIELD(childMaxHeight).Private();
    SCRIPT_FIELD(m_Margin).Private();
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(GetNext);
    SCRIPT_METHOD(ResetCursor);
}

// These fields are all public to scripts, including the ones the layout passes overwrite, such as
// clientWidth and needsHorizontalScrollbar.
SCRIPT_MEMBERS(GUIScrollGroup)
{
    SCRIPT_FIELD(calcMinWidth);
    SCRIPT_FIELD(calcMaxWidth);
    SCRIPT_FIELD(calcMinHeight);
    SCRIPT_FIELD(calcMaxHeight);
    SCRIPT_FIELD(clientWidth);
    SCRIPT_FIELD(clientHeight);
    SCRIPT_FIELD(allowHorizontalScroll);
    SCRIPT_FIELD(allowVerticalScroll);
    SCRIPT_FIELD(needsHorizontalScrollbar);
    SCRIPT_FIELD(needsVerticalScrollbar);
    SCRIPT_FIELD(horizontalScrollbar);
    SCRIPT_FIELD(verticalScrollbar);
}
}
