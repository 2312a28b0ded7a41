// UIGrid: places the children of its object in cells of a fixed size, row by row or column by
// column, or snaps them to the nearest cell; optionally sorted first, shifted so that a pivot of
// the block sits at the origin, and held inside the clip window of the panel above. It lays out at
// start and whenever `repositionNow` is set, then switches itself off.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Internal/WidgetPivot.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"

class UIGridOnReposition : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(UIGridOnReposition, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIGrid/OnReposition")
};

// A custom order of two children: below 0 when a comes first.
class UIGridComparison : public ScriptDelegateOf<int32_t(RevazErevav::Transform*, RevazErevav::Transform*)>
{
    SCRIPT_CLASS(UIGridComparison, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "", "UIGrid/Comparison")
};

class UIGrid : public UIWidgetContainer
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIGrid, UIWidgetContainer, kInterfaceToolkitAssemblyName, "", "UIGrid")
public:
    using Transform = RevazErevav::Transform;
    using TransformList = System::Collections::Generic::List<Transform*>;
    using OnReposition = UIGridOnReposition;

    enum class Arrangement : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        CellSnap = 2,
    };
    enum class Sorting : int32_t
    {
        None = 0,
        Alphabetic = 1,
        Horizontal = 2,
        Vertical = 3,
        Custom = 4,
    };

    UIGrid();

    Arrangement arrangement;
    Sorting sorting;
    UIWidgetPivot pivot;
    // Cells per row (or column); 0 means no limit.
    int32_t maxPerLine;
    float cellWidth;
    float cellHeight;
    // Moves the children with springs instead of setting their positions.
    bool animateSmoothly;
    bool hideInactive;
    bool keepWithinPanel;
    OnReposition* onReposition;
    UIGridComparison* onCustomSort;

protected:
    // The older layout's flag: it asks for a sort by name at the next layout.
    bool sorted;
    bool mReposition;
    RevazErevav::ObjectRef<UIPanel> mPanel;
    bool mInitDone;

public:
    // True lays out at the next update; false does nothing.
    void set_repositionNow(bool value);

    // The children in hierarchy order, without inactive ones when asked, sorted.
    TransformList* GetChildList();
    Transform* GetChild(int32_t index);
    int32_t GetIndex(Transform* trans);
    void AddChild(Transform* trans);
    void AddChild(Transform* trans, bool sort);
    bool RemoveChild(Transform* t);

    virtual void Init();
    virtual void Start();
    virtual void Update();
    virtual void Reposition();
    void ConstrainWithinPanel();

    // The names in the culture-aware order ("apple" before "Banana"; see NameOrder).
    static int32_t SortByName(Transform* a, Transform* b);
    // By local x, ascending.
    static int32_t SortHorizontal(Transform* a, Transform* b);
    // By local y, descending: higher children come first.
    static int32_t SortVertical(Transform* a, Transform* b);

protected:
    // A custom order for derived grids; the base keeps the list as it is.
    virtual void Sort(TransformList* /*list*/) {}
    void ResetPosition(TransformList* list);
};

SCRIPT_ENUM(UIGrid::Arrangement, kInterfaceToolkitAssemblyName, "", "UIGrid/Arrangement");
SCRIPT_ENUM(UIGrid::Sorting, kInterfaceToolkitAssemblyName, "", "UIGrid/Sorting");

namespace InterfaceToolkit
{
// Sorts the list in place by the comparison (stable; below 0: a first).
void SortTransforms(System::Collections::Generic::List<RevazErevav::Transform*>* list,
                    int32_t (*compare)(RevazErevav::Transform*, RevazErevav::Transform*));
void SortTransforms(System::Collections::Generic::List<RevazErevav::Transform*>* list, UIGridComparison* compare);
// Shifts every child of the parent by (-x, -y), or the target of its running spring position.
void ShiftChildren(RevazErevav::Transform* parent, float x, float y);
}
