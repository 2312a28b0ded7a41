// The one entry to layout: marking a rect transform queues a rebuilder for the top of the
// chain of layout groups above it (a root is queued once, rebuilders of one root being equal).
// In the Layout stage a rebuilder computes horizontal sizes bottom-up, sets them top-down,
// then the same vertically. Also the layout element, which overrides the sizes of the others
// on its game object, and the utility that picks sizes by layout priority.
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/UIBehaviour.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "ScriptEngine/UI/LayoutInterfaces.h"

namespace RevazErevav::UI
{
class LayoutRebuilder : public ScriptObject, public virtual ICanvasElement
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LayoutRebuilder, ScriptObject, kEngineAssemblyName, "RevazErevav.UI",
                                   "LayoutRebuilder")
public:
    explicit LayoutRebuilder(RectTransform* controller);

    // Subscribes the rebuilder to RectTransform.reapplyDrivenProperties, once and for good.
    static void EnsureSubscribed();
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ReapplyDrivenProperties(RectTransform* driven) { MarkLayoutForRebuild(driven); }

    void Rebuild(CanvasUpdate executing) override;
    Transform* get_transform() override { return m_ToRebuild.Get(); }
    bool IsDestroyed() override { return !m_ToRebuild; }
    bool SameElement(ICanvasElement* other) override;
    std::size_t ElementHash() override { return static_cast<std::size_t>(m_CachedHashFromTransform); }
    ScriptString* ElementText() override { return ToString(); }
    ScriptString* ToString();

    ObjectRef<RectTransform> m_ToRebuild;
    int32_t m_CachedHashFromTransform = 0;

private:
    // Queues a rebuilder for the root; none queues nothing.
    static void MarkLayoutRootForRebuild(RectTransform* controller);
    static bool ValidLayoutGroup(RectTransform* parent);
    static bool ValidController(RectTransform* layoutRoot);
    template <class Action>
    static void PerformLayoutCalculation(RectTransform* rect, Action action);
    template <class Action>
    static void PerformLayoutControl(RectTransform* rect, Action action);

    static inline bool s_Subscribed = false;
};

class LayoutUtility : public ScriptObject
{
    SCRIPT_CLASS(LayoutUtility, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "LayoutUtility")
public:
    using Property = float (*)(ILayoutElement*);

    static float GetMinSize(RectTransform* rect, int32_t axis);
    static float GetPreferredSize(RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(RectTransform* rect, int32_t axis);
    static float GetMinWidth(RectTransform* rect);
    static float GetPreferredWidth(RectTransform* rect);
    static float GetFlexibleWidth(RectTransform* rect);
    static float GetMinHeight(RectTransform* rect);
    static float GetPreferredHeight(RectTransform* rect);
    static float GetFlexibleHeight(RectTransform* rect);
    // The value of the highest priority that sets it (the largest among equal priorities, the
    // first on a tie; a negative or non-finite value sets nothing); the default when none does; 0
    // for a missing rect transform.
    static float GetLayoutProperty(RectTransform* rect, Property property, float defaultValue);
    static float GetLayoutProperty(RectTransform* rect, Property property, float defaultValue, ILayoutElement*& source);
};

class LayoutElement : public EventSystems::UIBehaviour, public virtual ILayoutElement, public virtual ILayoutIgnorer
{
    SCRIPT_CLASS(LayoutElement, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI", "LayoutElement")
public:
    bool get_ignoreLayout() override { return m_IgnoreLayout; }
    virtual void set_ignoreLayout(bool value);
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float get_minWidth() override { return m_MinWidth; }
    virtual void set_minWidth(float value);
    float get_minHeight() override { return m_MinHeight; }
    virtual void set_minHeight(float value);
    float get_preferredWidth() override { return m_PreferredWidth; }
    virtual void set_preferredWidth(float value);
    float get_preferredHeight() override { return m_PreferredHeight; }
    virtual void set_preferredHeight(float value);
    float get_flexibleWidth() override { return m_FlexibleWidth; }
    virtual void set_flexibleWidth(float value);
    float get_flexibleHeight() override { return m_FlexibleHeight; }
    virtual void set_flexibleHeight(float value);
    int32_t get_layoutPriority() override { return 1; }

    void OnEnable() override;
    // Marks its rect transform directly: once disabled it no longer counts as active, so the
    // dirty mark would mark nothing.
    void OnDisable() override;
    void OnBeforeTransformParentChanged() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;

protected:
    void SetDirty();
};
}
