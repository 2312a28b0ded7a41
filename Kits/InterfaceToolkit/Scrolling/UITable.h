// UITable: lays the children of its object out in rows and columns whose sizes follow each
// child's widget bounds, with padding around every cell; optionally sorted first, shifted so that
// a pivot of the block sits at the origin, and held inside the clip window of the panel above. It
// lays out at start and in the late update after `repositionNow` was set, then switches itself
// off. Size and scale tweens ask the table above them for a layout this way.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"

class UITableOnReposition : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(UITableOnReposition, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UITable/OnReposition")
};

class UITable : public UIWidgetContainer
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UITable, UIWidgetContainer, kInterfaceToolkitAssemblyName, "", "UITable")
public:
    using Transform = RevazErevav::Transform;
    using TransformList = System::Collections::Generic::List<Transform*>;
    using OnReposition = UITableOnReposition;

    enum class Direction : int32_t
    {
        Down = 0,
        Up = 1,
    };
    enum class Sorting : int32_t
    {
        None = 0,
        Alphabetic = 1,
        Horizontal = 2,
        Vertical = 3,
        Custom = 4,
    };

    UITable();

    // Cells per row; 0 puts every child in one row.
    int32_t columns;
    Direction direction;
    Sorting sorting;
    UIWidgetPivot pivot;
    // Where a child smaller than its row or column sits in its cell.
    UIWidgetPivot cellAlignment;
    bool hideInactive;
    bool keepWithinPanel;
    RevazErevav::Vector2 padding;
    OnReposition* onReposition;
    UIGridComparison* onCustomSort;

protected:
    RevazErevav::ObjectRef<UIPanel> mPanel;
    bool mInitDone;
    bool mReposition;

public:
    // True asks for a layout and enables the table; false does nothing.
    void set_repositionNow(bool value);
    TransformList* GetChildList();

    virtual void Start();
    virtual void Init();
    virtual void LateUpdate();
    virtual void Reposition();

protected:
    // By name.
    virtual void Sort(TransformList* list);
    void RepositionVariableSize(TransformList* children);
};

SCRIPT_ENUM(UITable::Direction, kInterfaceToolkitAssemblyName, "", "UITable/Direction");
SCRIPT_ENUM(UITable::Sorting, kInterfaceToolkitAssemblyName, "", "UITable/Sorting");
