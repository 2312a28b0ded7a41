// The drag components besides the scroll view's: UIDragObject moves a target by the touch,
// optionally with momentum and held inside the clip window of its panel; UIDragResize resizes a
// widget by one of its corners or edges; UIDraggableCamera moves a camera by dragging, with
// momentum, keeping its view inside the bounds of a widget hierarchy; UIDragCamera hands a
// widget's presses, drags and wheel input to such a camera. All run on real time.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/Internal/WidgetPivot.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Plane.h"

class UIDragObject : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIDragObject, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIDragObject")
public:
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;

    enum class DragEffect : int32_t
    {
        None = 0,
        Momentum = 1,
        MomentumAndSpring = 2,
    };

    UIDragObject();

    RevazErevav::ObjectRef<RevazErevav::Transform> target;
    RevazErevav::ObjectRef<UIPanel> panelRegion;
    // World momentum the wheel adds, per unit of wheel delta times 0.05.
    Vector3 scrollMomentum;
    bool restrictWithinPanel;
    RevazErevav::ObjectRef<UIRect> contentRect;
    DragEffect dragEffect;
    float momentumAmount;

protected:
    // Per-axis factors of a drag in the target's local directions (`dragMovement`).
    Vector3 scale;
    // The older wheel factor, converted at enable.
    float scrollWheelFactor;

private:
    RevazErevav::Plane mPlane;
    Vector3 mTargetPos;
    Vector3 mLastPos;
    Vector3 mMomentum;
    Vector3 mScroll;
    RevazErevav::Bounds mBounds;
    int32_t mTouchID;
    bool mStarted;
    bool mPressed;

public:
    Vector3 get_dragMovement() const { return scale; }
    void set_dragMovement(Vector3 value) { scale = value; }

    void OnEnable();
    void OnDisable();
    void OnPress(bool pressed);
    void OnDrag(Vector2 delta);
    void LateUpdate();
    void OnScroll(float delta);
    void CancelMovement();
    void CancelSpring();

private:
    void FindPanel();
    void UpdateBounds();
    void Move(Vector3 worldDelta);
};

SCRIPT_ENUM(UIDragObject::DragEffect, kInterfaceToolkitAssemblyName, "", "UIDragObject/DragEffect");

class UIDragResize : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIDragResize, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIDragResize")
public:
    UIDragResize();

    RevazErevav::ObjectRef<UIWidget> target;
    // The corner or edge dragged.
    UIWidgetPivot pivot;
    int32_t minWidth;
    int32_t minHeight;
    int32_t maxWidth;
    int32_t maxHeight;

private:
    RevazErevav::Plane mPlane;
    RevazErevav::Vector3 mRayPos;
    RevazErevav::Vector3 mLocalPos;
    int32_t mWidth;
    int32_t mHeight;
    bool mDragging;

public:
    void OnDragStart();
    void OnDrag(RevazErevav::Vector2 delta);
    void OnDragEnd();
};

class UIDraggableCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIDraggableCamera, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName,
                                   "", "UIDraggableCamera")
public:
    using Vector2 = RevazErevav::Vector2;

    UIDraggableCamera();

    // The widgets whose world bounds the view stays inside; required.
    RevazErevav::ObjectRef<RevazErevav::Transform> rootForBounds;
    Vector2 scale;
    float scrollWheelFactor;
    UIDragObject::DragEffect dragEffect;
    bool smoothDragStart;
    float momentumAmount;

private:
    RevazErevav::ObjectRef<RevazErevav::Camera> mCam;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    bool mPressed;
    Vector2 mMomentum;
    RevazErevav::Bounds mBounds;
    float mScroll;
    RevazErevav::ObjectRef<UIRoot> mRoot;
    bool mDragStarted;

public:
    Vector2 get_currentMomentum() const { return mMomentum; }
    void set_currentMomentum(Vector2 value) { mMomentum = value; }

    void Start();
    // Moves the view back inside the bounds; false when it was inside.
    bool ConstrainToBounds(bool immediate);
    void Press(bool isPressed);
    void Drag(Vector2 delta);
    void Scroll(float delta);
    void Update();

private:
    void DisableSpring();
};

class UIDragCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIDragCamera, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UIDragCamera")
public:
    RevazErevav::ObjectRef<UIDraggableCamera> draggableCamera;

    void Awake();
    void OnPress(bool isPressed);
    void OnDrag(RevazErevav::Vector2 delta);
    void OnScroll(float delta);
};
