// UIDragDropItem: an interface item the player picks up (after the event camera's drag start
// along an allowed direction, or after a held press) and drops elsewhere: while dragged it follows
// the touch under the drag root and ignores other input; on release it joins the container it was
// released over, or goes back to its old parent. Grids and tables it leaves or enters lay out again.
// UIDragDropContainer marks a drop surface; UIDragDropRoot names the transform items travel under.
#pragma once

#include <cstdint>
#include <limits>

#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Scrolling/UIDragScrollView.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "Kits/InterfaceToolkit/Scrolling/UITable.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"

class UIDragDropItem : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIDragDropItem, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIDragDropItem")
public:
    using GameObject = RevazErevav::GameObject;
    using Transform = RevazErevav::Transform;

    enum class Restriction : int32_t
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        PressAndHold = 3,
    };

    UIDragDropItem();

    Restriction restriction;
    // Drags a copy and leaves the item in place.
    bool cloneOnDrag;
    // Seconds of real time a press is held before a press-and-hold drag starts.
    float pressAndHoldDelay;

protected:
    RevazErevav::ObjectRef<Transform> mTrans;
    RevazErevav::ObjectRef<Transform> mParent;
    RevazErevav::ObjectRef<RevazErevav::Collider> mCollider;
    RevazErevav::ObjectRef<RevazErevav::Collider2D> mCollider2D;
    RevazErevav::ObjectRef<UIButton> mButton;
    RevazErevav::ObjectRef<UIRoot> mRoot;
    RevazErevav::ObjectRef<UIGrid> mGrid;
    RevazErevav::ObjectRef<UITable> mTable;
    int32_t mTouchID;
    float mDragStartTime;
    RevazErevav::ObjectRef<UIDragScrollView> mDragScrollView;
    bool mPressed;
    bool mDragging;

public:
    bool get_isDragging() const { return mDragging; }

    virtual void Start();
    void OnPress(bool isPressed);
    virtual void Update();
    void OnDragStart();
    void OnDrag(RevazErevav::Vector2 delta);
    void OnDragEnd();
    // Drops the item over go (none: back to its old parent).
    void StopDragging(GameObject* go);
    // Enables the drag-scroll-view again at the end of the frame.
    ScriptObject* EnableDragScrollView();

protected:
    virtual void StartDragging();
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(RevazErevav::Vector2 delta);
    virtual void OnDragDropRelease(GameObject* surface);
    virtual void OnDragDropEnd() {}

private:
    static constexpr int32_t kNoTouch = std::numeric_limits<int32_t>::min();
    void SetInputEnabled(bool enabled);
    void FindLayouts(Transform* parent);
};

SCRIPT_ENUM(UIDragDropItem::Restriction, kInterfaceToolkitAssemblyName, "", "UIDragDropItem/Restriction");

class UIDragDropContainer : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragDropContainer, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                 "UIDragDropContainer")
public:
    // Where dropped items go; this object's transform when none is set.
    RevazErevav::ObjectRef<RevazErevav::Transform> reparentTarget;

    virtual void Start();
};

class UIDragDropRoot : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragDropRoot, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIDragDropRoot")
public:
    // The transform dragged items travel under: the drag root enabled last.
    static inline RevazErevav::ObjectRef<RevazErevav::Transform> root;

    void OnEnable();
    void OnDisable();
};
