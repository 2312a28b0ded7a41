/*
 * Finds which rect transform has to be laid out again, runs the layout passes over it, and answers
 * how large a rect transform wants to be. A mark climbs the parents to a root and hands a
 * rebuilder to the canvas update registry; the passes run later, when Rebuild is called for the
 * Layout stage. They work through whatever enabled components implement the layout interfaces, so
 * groups and elements are never named by type. The size queries read the same components, and they
 * give useful answers only after the calculation pass for that axis. The tables at the end expose
 * these types to scripts.
 */
#include "ScriptEngine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/UI/ComponentQueries.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"
#include "ScriptEngine/UI/UIText.h"

namespace RevazErevav::UI
{
// The controller is dereferenced here, so it must not be null. The hash is stored because
// ElementHash must keep giving the same value while the rebuilder is queued, even if the transform
// is destroyed meanwhile.
LayoutRebuilder::LayoutRebuilder(RectTransform* controller)
    : m_ToRebuild(controller), m_CachedHashFromTransform(controller->GetHashCode())
{
}

void LayoutRebuilder::EnsureSubscribed()
{
    if (s_Subscribed)
        return;
    // Set before subscribing, so a nested call cannot add the handler a second time.
    s_Subscribed = true;
    RectTransform::add_reapplyDrivenProperties(ScriptDelegateCreate<RectTransform::ReapplyDrivenProperties>(
        nullptr, FindScriptMethod<LayoutRebuilder>("ReapplyDrivenProperties")));
}

// Equality is by root, which fits ElementHash: two rebuilders of one root carry the same
// transform's hash. Another kind of canvas element fails the cast and is never equal.
bool LayoutRebuilder::SameElement(ICanvasElement* other)
{
    auto* rebuilder = dynamic_cast<LayoutRebuilder*>(other);
    return rebuilder != nullptr && m_ToRebuild == rebuilder->m_ToRebuild;
}

ScriptString* LayoutRebuilder::ToString()
{
    const std::string text =
        "(Layout Rebuilder for) " + ScriptRuntime::StringToUTF8(m_ToRebuild.Get() != nullptr ? m_ToRebuild.Get()->ToString()
                                                                                             : nullptr);
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

// Decides whether the climb in MarkLayoutForRebuild may go on to this parent. A missing parent or
// one whose groups are all disabled ends it.
bool LayoutRebuilder::ValidLayoutGroup(RectTransform* parent)
{
    if (!Object::op_Implicit(parent))
        return false;
    PooledList<Component*> components;
    GetComponentsImplementing<ILayoutGroup>(parent, components.Get());
    StripDisabledBehavioursFromList(components.Get());
    return components.Count() > 0;
}

// Wider than ValidLayoutGroup: a self controller counts too, since it can need a rebuild without
// any group around it.
bool LayoutRebuilder::ValidController(RectTransform* layoutRoot)
{
    if (!Object::op_Implicit(layoutRoot))
        return false;
    PooledList<Component*> components;
    GetComponentsImplementing<ILayoutController>(layoutRoot, components.Get());
    StripDisabledBehavioursFromList(components.Get());
    return components.Count() > 0;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    EnsureSubscribed();
    if (!Object::op_Implicit(rect))
        return;
    RectTransform* layoutRoot = rect;
    // Climbs while the direct parent has an enabled group. With groups on A and B in A > B > C,
    // marking C queues A. If B had no enabled group the climb would stop at C, and A would not be
    // reached.
    while (true)
    {
        RectTransform* parent = AsRectTransform(layoutRoot->get_parent());
        if (!ValidLayoutGroup(parent))
            break;
        layoutRoot = parent;
    }
    // A root reached by climbing is known to hold a group, so only an unmoved one needs the check.
    // Without a controller there is nothing to set, and no rebuild is queued.
    if (layoutRoot == rect && !ValidController(layoutRoot))
        return;
    MarkLayoutRootForRebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(RectTransform* controller)
{
    if (!Object::op_Implicit(controller))
        return;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ScriptNew<LayoutRebuilder>(controller));
}

// Runs the action on the children before the rect's own elements, because a group's totals are
// built from sizes its children must already have computed. A rect with no enabled layout element
// ends the descent, so nothing below it is calculated.
template <class Action>
void LayoutRebuilder::PerformLayoutCalculation(RectTransform* rect, Action action)
{
    if (!Object::op_Implicit(rect))
        return;
    PooledList<Component*> components;
    GetComponentsImplementing<ILayoutElement>(rect, components.Get());
    StripDisabledBehavioursFromList(components.Get());
    if (components.Count() > 0)
    {
        const int32_t children = rect->get_childCount();
        for (int32_t i = 0; i < children; ++i)
            PerformLayoutCalculation(AsRectTransform(rect->GetChild(i)), action);
        for (int32_t i = 0; i < components.Count(); ++i)
            action(dynamic_cast<ILayoutElement*>(components[i]));
    }
}

// Runs the action on the rect before its children, the reverse of the calculation: a child's
// controllers divide up the size its parent has just given it. A rect without an enabled
// controller cuts off everything below it.
template <class Action>
void LayoutRebuilder::PerformLayoutControl(RectTransform* rect, Action action)
{
    if (!Object::op_Implicit(rect))
        return;
    PooledList<Component*> components;
    GetComponentsImplementing<ILayoutController>(rect, components.Get());
    StripDisabledBehavioursFromList(components.Get());
    if (components.Count() > 0)
    {
        // Self controllers go first because they change this rect's own size, which the groups on
        // the same object then share out among the children.
        for (int32_t i = 0; i < components.Count(); ++i)
            if (dynamic_cast<ILayoutSelfController*>(components[i]) != nullptr)
                action(dynamic_cast<ILayoutController*>(components[i]));
        for (int32_t i = 0; i < components.Count(); ++i)
            if (dynamic_cast<ILayoutSelfController*>(components[i]) == nullptr)
                action(dynamic_cast<ILayoutController*>(components[i]));
        const int32_t children = rect->get_childCount();
        for (int32_t i = 0; i < children; ++i)
            PerformLayoutControl(AsRectTransform(rect->GetChild(i)), action);
    }
}

// The order of the four passes matters. Widths are final before any height is calculated, so an
// element whose height depends on its width, such as wrapped text, measures against the new width.
// A root destroyed since it was queued makes each pass return at once.
void LayoutRebuilder::Rebuild(CanvasUpdate executing)
{
    if (executing != CanvasUpdate::Layout)
        return;
    RectTransform* root = m_ToRebuild.Get();
    PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(root, [](ILayoutController* e) { e->SetLayoutHorizontal(); });
    PerformLayoutCalculation(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    PerformLayoutControl(root, [](ILayoutController* e) { e->SetLayoutVertical(); });
}

// Axis 0 means width and any other value height, here and in the next two methods.
float LayoutUtility::GetMinSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int32_t axis)
{
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

// The default of 0 replaces an unset size, so callers never see the negative marker.
float LayoutUtility::GetMinWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_minWidth(); }, 0);
}

// Never less than the minimum: min 50 with preferred 30 gives 50. The two lookups are separate, so
// the values may come from different components.
float LayoutUtility::GetPreferredWidth(RectTransform* rect)
{
    return std::max(GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_minWidth(); }, 0),
                    GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_preferredWidth(); }, 0));
}

float LayoutUtility::GetFlexibleWidth(RectTransform* rect)
{
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_flexibleWidth(); }, 0);
}

float LayoutUtility::GetMinHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_minHeight(); }, 0);
}

float LayoutUtility::GetPreferredHeight(RectTransform* rect)
{
    return std::max(GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_minHeight(); }, 0),
                    GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleHeight(RectTransform* rect)
{
    return GetLayoutProperty(rect, [](ILayoutElement* e) { return e->get_flexibleHeight(); }, 0);
}

// For callers that do not need to know which component supplied the value.
float LayoutUtility::GetLayoutProperty(RectTransform* rect, Property property, float defaultValue)
{
    ILayoutElement* source = nullptr;
    return GetLayoutProperty(rect, property, defaultValue, source);
}

// Priority is settled for each property separately. If a group of priority 0 reports 120 and a
// layout element of priority 1 reports -1, the result is 120; if the element reports 40, the
// result is 40, although it is smaller.
float LayoutUtility::GetLayoutProperty(RectTransform* rect, Property property, float defaultValue,
                                       ILayoutElement*& source)
{
    // Cleared first, so source stays null when the rect is missing or no component sets the
    // property.
    source = nullptr;
    if (!Object::op_Implicit(rect))
        return 0;
    float min = defaultValue;
    int32_t maxPriority = INT32_MIN;
    PooledList<Component*> components;
    GetComponentsImplementing<ILayoutElement>(rect, components.Get());
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        if (IsDisabledBehaviour(components[i]))
            continue;
        auto* layoutComp = dynamic_cast<ILayoutElement*>(components[i]);
        const int32_t priority = layoutComp->get_layoutPriority();
        // Equal priority passes on, to be compared by size below.
        if (priority < maxPriority)
            continue;
        const float prop = property(layoutComp);
        // Negative sets nothing. Neither does a size that is no finite number (a script's NaN or
        // infinity): it would turn every size of the groups above into NaN.
        if (prop < 0 || !std::isfinite(prop))
            continue;
        // The priority is raised only here, after the value has proved usable. Raised earlier, an
        // element that leaves this size unset would shut out the lower priorities that do set it.
        if (priority > maxPriority)
        {
            min = prop;
            maxPriority = priority;
            source = layoutComp;
        }
        else if (prop > min)
        {
            min = prop;
            source = layoutComp;
        }
    }
    return min;
}

// As in the setters below, layout is marked only when SetStruct returns true, so assigning the
// same value again costs no rebuild. Setting a size to a negative value hands it back to the other
// components on the object.
void LayoutElement::set_ignoreLayout(bool value)
{
    if (SetPropertyUtility::SetStruct(m_IgnoreLayout, value))
        SetDirty();
}

void LayoutElement::set_minWidth(float value)
{
    if (SetPropertyUtility::SetStruct(m_MinWidth, value))
        SetDirty();
}

void LayoutElement::set_minHeight(float value)
{
    if (SetPropertyUtility::SetStruct(m_MinHeight, value))
        SetDirty();
}

void LayoutElement::set_preferredWidth(float value)
{
    if (SetPropertyUtility::SetStruct(m_PreferredWidth, value))
        SetDirty();
}

void LayoutElement::set_preferredHeight(float value)
{
    if (SetPropertyUtility::SetStruct(m_PreferredHeight, value))
        SetDirty();
}

void LayoutElement::set_flexibleWidth(float value)
{
    if (SetPropertyUtility::SetStruct(m_FlexibleWidth, value))
        SetDirty();
}

void LayoutElement::set_flexibleHeight(float value)
{
    if (SetPropertyUtility::SetStruct(m_FlexibleHeight, value))
        SetDirty();
}

void LayoutElement::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable()
{
    LayoutRebuilder::MarkLayoutForRebuild(AsRectTransform(get_transform()));
    UIBehaviour::OnDisable();
}

// Marks nothing while inactive. Changes made in that time are not lost, since the fields keep them
// and OnEnable marks the layout again.
void LayoutElement::SetDirty()
{
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(AsRectTransform(get_transform()));
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

// The names are plain strings, so renaming a C++ method does not change them; both have to be
// edited together.
SCRIPT_MEMBERS(ILayoutElement)
{
    builder.AbstractMethod<void()>("CalculateLayoutInputHorizontal");
    builder.AbstractMethod<void()>("CalculateLayoutInputVertical");
    builder.AbstractMethod<float()>("get_minWidth");
    builder.AbstractMethod<float()>("get_preferredWidth");
    builder.AbstractMethod<float()>("get_flexibleWidth");
    builder.AbstractMethod<float()>("get_minHeight");
    builder.AbstractMethod<float()>("get_preferredHeight");
    builder.AbstractMethod<float()>("get_flexibleHeight");
    builder.AbstractMethod<int32_t()>("get_layoutPriority");
}

SCRIPT_MEMBERS(ILayoutController)
{
    builder.AbstractMethod<void()>("SetLayoutHorizontal");
    builder.AbstractMethod<void()>("SetLayoutVertical");
}

SCRIPT_MEMBERS(ILayoutGroup)
{
    // Repeats for the script side the base interface that the C++ struct inherits.
    builder.Interface<ILayoutController>();
}

SCRIPT_MEMBERS(ILayoutSelfController)
{
    builder.Interface<ILayoutController>();
}

SCRIPT_MEMBERS(ILayoutIgnorer)
{
    builder.AbstractMethod<bool()>("get_ignoreLayout");
}

SCRIPT_MEMBERS(LayoutRebuilder)
{
    builder.Interface<ICanvasElement>();
    SCRIPT_FIELD(m_ToRebuild).Private();
    SCRIPT_FIELD(m_CachedHashFromTransform).Private();
    SCRIPT_METHOD(MarkLayoutForRebuild);
    SCRIPT_METHOD(MarkLayoutRootForRebuild).Private();
    // EnsureSubscribed looks this method up by its name as a string, so the two must stay in step.
    SCRIPT_METHOD(ReapplyDrivenProperties).Private();
    SCRIPT_METHOD(ToString).Virtual();
}

// GetLayoutProperty is left out of the list; its property argument is a C++ function pointer.
SCRIPT_MEMBERS(LayoutUtility)
{
    SCRIPT_METHOD(GetMinSize);
    SCRIPT_METHOD(GetPreferredSize);
    SCRIPT_METHOD(GetFlexibleSize);
    SCRIPT_METHOD(GetMinWidth);
    SCRIPT_METHOD(GetPreferredWidth);
    SCRIPT_METHOD(GetFlexibleWidth);
    SCRIPT_METHOD(GetMinHeight);
    SCRIPT_METHOD(GetPreferredHeight);
    SCRIPT_METHOD(GetFlexibleHeight);
}

SCRIPT_MEMBERS(LayoutElement)
{
    builder.Interface<ILayoutElement>();
    builder.Interface<ILayoutIgnorer>();
    // Private to scripts but serialized. A value that is loaded does not go through the setters
    // and so marks nothing itself; the mark in OnEnable covers it.
    SCRIPT_FIELD(m_IgnoreLayout).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MinWidth).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_MinHeight).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_PreferredWidth).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_PreferredHeight).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_FlexibleWidth).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_FlexibleHeight).Private().Attribute<SerializeField>();
    SCRIPT_METHOD(get_ignoreLayout).Virtual();
    SCRIPT_METHOD(set_ignoreLayout).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputHorizontal).Virtual();
    SCRIPT_METHOD(CalculateLayoutInputVertical).Virtual();
    SCRIPT_METHOD(get_minWidth).Virtual();
    SCRIPT_METHOD(set_minWidth).Virtual();
    SCRIPT_METHOD(get_minHeight).Virtual();
    SCRIPT_METHOD(set_minHeight).Virtual();
    SCRIPT_METHOD(get_preferredWidth).Virtual();
    SCRIPT_METHOD(set_preferredWidth).Virtual();
    SCRIPT_METHOD(get_preferredHeight).Virtual();
    SCRIPT_METHOD(set_preferredHeight).Virtual();
    SCRIPT_METHOD(get_flexibleWidth).Virtual();
    SCRIPT_METHOD(set_flexibleWidth).Virtual();
    SCRIPT_METHOD(get_flexibleHeight).Virtual();
    SCRIPT_METHOD(set_flexibleHeight).Virtual();
    SCRIPT_METHOD(get_layoutPriority).Virtual();
}
