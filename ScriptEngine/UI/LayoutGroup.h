// Layout groups: components that arrange the rect transforms of their children. A group is a
// layout element (the sizes its children need, plus its padding) and a layout controller (it
// sets the children's anchors, positions and sizes); the rebuilder drives both. Horizontal and
// vertical groups line their children up along one axis, sharing space by min, preferred and
// flexible sizes; the grid puts them in cells of one size.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/EventSystems/UIBehaviour.h"
#include "ScriptEngine/IMGUI/GUIStyle.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/TextGenerator.h"
#include "ScriptEngine/UI/LayoutInterfaces.h"

namespace RevazErevav::UI
{
using RectTransformList = System::Collections::Generic::List<RectTransform*>;

class LayoutGroup : public EventSystems::UIBehaviour,
                    public virtual ILayoutElement,
                    public virtual ILayoutGroup
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LayoutGroup, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI",
                                   "LayoutGroup")
public:
    LayoutGroup();

    RectOffset* get_padding() { return m_Padding; }
    void set_padding(RectOffset* value);
    TextAnchor get_childAlignment() { return m_ChildAlignment; }
    void set_childAlignment(TextAnchor value);
    RectTransform* get_rectTransform();
    RectTransformList* get_rectChildren() { return m_RectChildren; }

    // Collects the children that take part: rect transforms active in the hierarchy whose
    // first layout ignorer, enabled or not, does not ignore them.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float get_minWidth() override { return GetTotalMinSize(0); }
    float get_preferredWidth() override { return GetTotalPreferredSize(0); }
    float get_flexibleWidth() override { return GetTotalFlexibleSize(0); }
    float get_minHeight() override { return GetTotalMinSize(1); }
    float get_preferredHeight() override { return GetTotalPreferredSize(1); }
    float get_flexibleHeight() override { return GetTotalFlexibleSize(1); }
    int32_t get_layoutPriority() override { return 0; }
    void SetLayoutHorizontal() override = 0;
    void SetLayoutVertical() override = 0;
    virtual void OnTransformChildrenChanged() { SetDirty(); }

    void OnEnable() override;
    void OnDisable() override;
    // A nested group is laid out by its root's rebuild, so only a root marks itself.
    void OnRectTransformDimensionsChange() override;
    void OnDidApplyAnimationProperties() override { SetDirty(); }

    RectOffset* m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    ObjectRef<RectTransform> m_Rect;
    DrivenRectTransformTracker m_Tracker{};
    Vector2 m_TotalMinSize = Vector2(0, 0);
    Vector2 m_TotalPreferredSize = Vector2(0, 0);
    Vector2 m_TotalFlexibleSize = Vector2(0, 0);
    RectTransformList* m_RectChildren;

protected:
    float GetTotalMinSize(int32_t axis);
    float GetTotalPreferredSize(int32_t axis);
    float GetTotalFlexibleSize(int32_t axis);
    // The offset from the left edge (axis 0) or down from the top edge (axis 1) at which a
    // block needing requiredSpaceWithoutPadding starts, by the padding and the child alignment.
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    // Anchors the child to the group's left (axis 0) or top edge, its near edge `position` inside.
    void SetChildAlongAxis(RectTransform* rect, int32_t axis, float pos, float size);
    bool get_isRootLayoutGroup();
    void SetDirty();
    float RectSizeOnAxis(int32_t axis);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
    SCRIPT_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup, kEngineAssemblyName, "RevazErevav.UI",
                 "HorizontalOrVerticalLayoutGroup")
public:
    float get_spacing() { return m_Spacing; }
    void set_spacing(float value);
    bool get_childForceExpandWidth() { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool value);
    bool get_childForceExpandHeight() { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool value);

    float m_Spacing = 0;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;

protected:
    // Totals of the children on the axis: summed with spacing on the group's main axis, the
    // largest on its cross axis.
    void CalcAlongAxis(int32_t axis, bool isVertical);
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

private:
    void ChildSizes(RectTransform* child, int32_t axis, float& min, float& preferred, float& flexible);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    SCRIPT_CLASS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup, kEngineAssemblyName, "RevazErevav.UI",
                 "HorizontalLayoutGroup")
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    SCRIPT_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup, kEngineAssemblyName, "RevazErevav.UI",
                 "VerticalLayoutGroup")
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

enum class GridCorner : int32_t
{
    UpperLeft = 0,
    UpperRight = 1,
    LowerLeft = 2,
    LowerRight = 3,
};

enum class GridAxis : int32_t
{
    Horizontal = 0,
    Vertical = 1,
};

enum class GridConstraint : int32_t
{
    Flexible = 0,
    FixedColumnCount = 1,
    FixedRowCount = 2,
};
}
SCRIPT_ENUM(RevazErevav::UI::GridCorner, kEngineAssemblyName, "RevazErevav.UI", "GridLayoutGroup/Corner");
SCRIPT_ENUM(RevazErevav::UI::GridAxis, kEngineAssemblyName, "RevazErevav.UI", "GridLayoutGroup/Axis");
SCRIPT_ENUM(RevazErevav::UI::GridConstraint, kEngineAssemblyName, "RevazErevav.UI", "GridLayoutGroup/Constraint");

namespace RevazErevav::UI
{
class GridLayoutGroup : public LayoutGroup
{
    SCRIPT_CLASS(GridLayoutGroup, LayoutGroup, kEngineAssemblyName, "RevazErevav.UI", "GridLayoutGroup")
public:
    using Corner = GridCorner;
    using Axis = GridAxis;
    using Constraint = GridConstraint;

    Corner get_startCorner() { return m_StartCorner; }
    void set_startCorner(Corner value);
    Axis get_startAxis() { return m_StartAxis; }
    void set_startAxis(Axis value);
    Vector2 get_cellSize() { return m_CellSize; }
    void set_cellSize(Vector2 value);
    Vector2 get_spacing() { return m_Spacing; }
    void set_spacing(Vector2 value);
    Constraint get_constraint() { return m_Constraint; }
    void set_constraint(Constraint value);
    int32_t get_constraintCount() { return ConstraintCount(); }
    // Stores at least 1.
    void set_constraintCount(int32_t value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize = Vector2(100, 100);
    Vector2 m_Spacing = Vector2(0, 0);
    Constraint m_Constraint = Constraint::Flexible;
    int32_t m_ConstraintCount = 2;

private:
    // The count as the setter keeps it: a count read from a scene skips the setter and may be 0
    // or less, and the cell walk divides by it.
    int32_t ConstraintCount() const { return m_ConstraintCount < 1 ? 1 : m_ConstraintCount; }
    void SetCellsAlongAxis(int32_t axis);
    // Cells that fit along the axis of a flexible grid; one unbounded line when a cell and its
    // spacing take no room.
    int32_t FlexibleCellCount(float size, int32_t axis);
};
}
