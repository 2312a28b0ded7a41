// UICamera: the interface's event camera. Every enabled one joins the class-wide `list` (highest
// camera depth first); the first active one handles the frame's input: touches, the mouse, keys
// and controller axes become named messages ("OnPress", "OnClick", "OnDrag", "OnKey" ...) on the
// object under each pointer, found by asking every listed camera in turn, or on the selected
// object. While it works the class publishes its current state (camera, scheme, pointer, key) for
// the receivers to read. The pointer half is in UICameraPointers.cpp, keys, axes and pausing in
// UICameraKeys.cpp. Uses the engine's input, physics queries, messages by name and coroutines.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Plane.h"
#include "ScriptEngine/Values/Ray.h"
#include "ScriptEngine/Values/Vectors.h"

class UICamera;

// The state of one pointer: a touch, a mouse button or the keyboard and controller.
class UICameraMouseOrTouch : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UICameraMouseOrTouch, ScriptObject, kInterfaceToolkitAssemblyName, "",
                                   "UICamera/MouseOrTouch")
public:
    enum class ClickNotification : int32_t
    {
        None = 0,
        Always = 1,
        BasedOnDelta = 2,
    };

    UICameraMouseOrTouch();

    RevazErevav::Vector2 pos;
    // Set at start-up for mouse buttons 1 and 2 only.
    RevazErevav::Vector2 lastPos;
    // On the frame a drag starts: the whole movement since the press.
    RevazErevav::Vector2 delta;
    RevazErevav::Vector2 totalDelta;
    RevazErevav::ObjectRef<RevazErevav::Camera> pressedCam;
    RevazErevav::ObjectRef<RevazErevav::GameObject> last;
    RevazErevav::ObjectRef<RevazErevav::GameObject> current;
    RevazErevav::ObjectRef<RevazErevav::GameObject> pressed;
    RevazErevav::ObjectRef<RevazErevav::GameObject> dragged;
    float pressTime;
    float clickTime;
    ClickNotification clickNotification;
    bool touchBegan;
    bool pressStarted;
    bool dragStarted;

    float get_deltaTime();
    bool get_isOverUI();
};
SCRIPT_ENUM(UICameraMouseOrTouch::ClickNotification, kInterfaceToolkitAssemblyName, "", "UICamera/ClickNotification");

// One raycast candidate while the hits are sorted.
struct UICameraDepthEntry
{
    SCRIPT_STRUCT(UICameraDepthEntry, kInterfaceToolkitAssemblyName, "", "UICamera/DepthEntry")
public:
    int32_t depth;
    RevazErevav::RaycastHit hit;
    RevazErevav::Vector3 point;
    RevazErevav::GameObject* go;
};

class UICameraGetKeyStateFunc : public ScriptDelegateOf<bool(RevazErevav::KeyCode)>
{
    SCRIPT_CLASS(UICameraGetKeyStateFunc, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/GetKeyStateFunc")
};
class UICameraGetAxisFunc : public ScriptDelegateOf<float(ScriptString*)>
{
    SCRIPT_CLASS(UICameraGetAxisFunc, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "", "UICamera/GetAxisFunc")
};
class UICameraOnScreenResize : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(UICameraOnScreenResize, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/OnScreenResize")
};
class UICameraOnCustomInput : public ScriptDelegateOf<void()>
{
    SCRIPT_CLASS(UICameraOnCustomInput, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/OnCustomInput")
};
class UICameraMoveDelegate : public ScriptDelegateOf<void(RevazErevav::Vector2)>
{
    SCRIPT_CLASS(UICameraMoveDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/MoveDelegate")
};
class UICameraVoidDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*)>
{
    SCRIPT_CLASS(UICameraVoidDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/VoidDelegate")
};
class UICameraBoolDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, bool)>
{
    SCRIPT_CLASS(UICameraBoolDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/BoolDelegate")
};
class UICameraFloatDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, float)>
{
    SCRIPT_CLASS(UICameraFloatDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/FloatDelegate")
};
class UICameraVectorDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, RevazErevav::Vector2)>
{
    SCRIPT_CLASS(UICameraVectorDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/VectorDelegate")
};
class UICameraObjectDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, RevazErevav::GameObject*)>
{
    SCRIPT_CLASS(UICameraObjectDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/ObjectDelegate")
};
class UICameraKeyCodeDelegate : public ScriptDelegateOf<void(RevazErevav::GameObject*, RevazErevav::KeyCode)>
{
    SCRIPT_CLASS(UICameraKeyCodeDelegate, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UICamera/KeyCodeDelegate")
};

class UICamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UICamera, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UICamera")
public:
    using GameObject = RevazErevav::GameObject;
    using Camera = RevazErevav::Camera;
    using KeyCode = RevazErevav::KeyCode;
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;
    using MouseOrTouch = UICameraMouseOrTouch;
    using ClickNotification = UICameraMouseOrTouch::ClickNotification;
    using DepthEntry = UICameraDepthEntry;
    using GetKeyStateFunc = UICameraGetKeyStateFunc;
    using GetAxisFunc = UICameraGetAxisFunc;
    using OnScreenResize = UICameraOnScreenResize;
    using OnCustomInput = UICameraOnCustomInput;
    using MoveDelegate = UICameraMoveDelegate;
    using VoidDelegate = UICameraVoidDelegate;
    using BoolDelegate = UICameraBoolDelegate;
    using FloatDelegate = UICameraFloatDelegate;
    using VectorDelegate = UICameraVectorDelegate;
    using ObjectDelegate = UICameraObjectDelegate;
    using KeyCodeDelegate = UICameraKeyCodeDelegate;

    enum class ControlScheme : int32_t
    {
        Mouse = 0,
        Touch = 1,
        Controller = 2,
    };
    // How a camera finds the object under a point; the 2D kinds hit 2D colliders.
    enum class EventType : int32_t
    {
        World_3D = 0,
        UI_3D = 1,
        World_2D = 2,
        UI_2D = 3,
    };

    UICamera();

    // ---- Per-camera settings ----
    EventType eventType;
    // World kinds: false sends a hit to the nearest ancestor with a rigid body.
    bool eventsGoToColliders;
    // ANDed with the camera's culling mask.
    int32_t eventReceiverMask;
    bool debug;
    bool useMouse;
    bool useTouch;
    // False: only the first touch, always as id 1.
    bool allowMultiTouch;
    bool useKeyboard;
    bool useController;
    // Moving within the same object neither hides a shown tooltip nor postpones a pending one.
    bool stickyTooltip;
    float tooltipDelay;
    float mouseDragThreshold;
    float mouseClickThreshold;
    float touchDragThreshold;
    float touchClickThreshold;
    // 0 or less: far clip distance minus near clip distance.
    float rangeDistance;
    ScriptString* scrollAxisName;
    ScriptString* verticalAxisName;
    ScriptString* horizontalAxisName;
    KeyCode submitKey0;
    KeyCode submitKey1;
    KeyCode cancelKey0;
    KeyCode cancelKey1;

    // ---- Class-wide state ----
    static inline BetterList<UICamera*>* list = nullptr;
    // Every key and axis reading goes through these; they start as the engine's queries.
    static inline GetKeyStateFunc* GetKeyDown = nullptr;
    static inline GetKeyStateFunc* GetKeyUp = nullptr;
    static inline GetKeyStateFunc* GetKey = nullptr;
    static inline GetAxisFunc* GetAxis = nullptr;
    static inline OnScreenResize* onScreenResize = nullptr;
    static inline OnCustomInput* onCustomInput = nullptr;
    static inline bool showTooltips = true;
    static inline Vector2 lastTouchPosition{};
    static inline Vector3 lastWorldPosition{};
    static inline RevazErevav::RaycastHit lastHit{};
    static inline UICamera* current = nullptr;
    static inline RevazErevav::ObjectRef<Camera> currentCamera;
    static inline ControlScheme currentScheme = ControlScheme::Mouse;
    static inline int32_t currentTouchID = -1;
    static inline KeyCode currentKey = KeyCode::None;
    static inline MouseOrTouch* currentTouch = nullptr;
    static inline bool inputHasFocus = false;
    static inline RevazErevav::ObjectRef<GameObject> mGenericHandler;
    static inline RevazErevav::ObjectRef<GameObject> fallThrough;
    static inline VoidDelegate* onClick = nullptr;
    static inline VoidDelegate* onDoubleClick = nullptr;
    static inline BoolDelegate* onHover = nullptr;
    static inline BoolDelegate* onPress = nullptr;
    static inline BoolDelegate* onSelect = nullptr;
    static inline FloatDelegate* onScroll = nullptr;
    static inline VectorDelegate* onDrag = nullptr;
    static inline VoidDelegate* onDragStart = nullptr;
    static inline ObjectDelegate* onDragOver = nullptr;
    static inline ObjectDelegate* onDragOut = nullptr;
    static inline VoidDelegate* onDragEnd = nullptr;
    static inline ObjectDelegate* onDrop = nullptr;
    static inline KeyCodeDelegate* onKey = nullptr;
    static inline BoolDelegate* onTooltip = nullptr;
    static inline MoveDelegate* onMouseMove = nullptr;
    static inline RevazErevav::ObjectRef<GameObject> mCurrentSelection;
    static inline RevazErevav::ObjectRef<GameObject> mNextSelection;
    static inline ControlScheme mNextScheme = ControlScheme::Controller;
    // A selection change is waiting for the end of the frame (mNextSelection may be none: a
    // request to select nothing waits as well).
    static inline bool mSelectionWaiting = false;
    // The camera whose end-of-frame routine carries the waiting change out.
    static inline UICamera* mSelectionCamera = nullptr;
    // Mouse buttons 0, 1, 2.
    static inline ScriptArrayOf<MouseOrTouch*>* mMouse = nullptr;
    static inline RevazErevav::ObjectRef<GameObject> mHover;
    static inline MouseOrTouch* controller = nullptr;
    static inline float mNextEvent = 0.0f;
    static inline System::Collections::Generic::Dictionary<int32_t, MouseOrTouch*>* mTouches = nullptr;
    static inline int32_t mWidth = 0;
    static inline int32_t mHeight = 0;
    static inline bool isDragging = false;
    // The latest raycast's object.
    static inline RevazErevav::ObjectRef<GameObject> hoveredObject;
    // Scratch of every raycast, cleared after use.
    static inline DepthEntry mHit{};
    static inline BetterList<DepthEntry>* mHits = nullptr;
    // z = 0, facing the camera.
    static inline RevazErevav::Plane m2DPlane{Vector3(0.0f, 0.0f, -1.0f), 0.0f};
    static inline bool mNotifying = false;

    // The class-wide records made once: the mouse buttons, the controller, the touch map, the
    // scratch list and the engine's key and axis queries.
    static void MakeClassState();

    // ---- Properties ----
    static bool get_stickyPress() { return true; }
    static RevazErevav::Ray get_currentRay();
    // Looked up once and kept while it lives.
    Camera* get_cachedCamera();
    // The first camera of `list` that is enabled on an active object; none without one.
    static UICamera* get_eventHandler();
    bool get_handlesEvents() { return get_eventHandler() == this; }
    static bool get_isOverUI();
    static GameObject* get_selectedObject() { return mCurrentSelection.Get(); }
    static void set_selectedObject(GameObject* value) { SetSelection(value, currentScheme); }
    static GameObject* get_genericEventHandler() { return mGenericHandler.Get(); }
    static void set_genericEventHandler(GameObject* value) { mGenericHandler = value; }
    // Pointers with a pressed (dragged) object: live touches, the mouse buttons, the controller.
    static int32_t get_touchCount();
    static int32_t get_dragCount();
    static Camera* get_mainCamera();

    // ---- Operations ----
    // The message by name to go, receivers optional, then to the generic handler; nothing while
    // another message is being delivered, nothing to a missing or inactive object.
    static void Notify(GameObject* go, ScriptString* funcName, ScriptObject* obj);
    // The object under a screen point (z ignored), asking every listed camera in order.
    static bool Raycast(Vector3 inPos);
    static bool IsVisible(const DepthEntry& de);
    static bool IsVisible(Vector3 worldPoint, GameObject* go);
    // The first listed camera that is alive and sees the layer (modulo 32); absent when none.
    static UICamera* FindCameraForLayer(int32_t layer);
    static RevazErevav::Rigidbody* FindRootRigidbody(RevazErevav::Transform* trans);
    static RevazErevav::Rigidbody2D* FindRootRigidbody2D(RevazErevav::Transform* trans);
    static bool IsHighlighted(GameObject* go);
    static bool IsPressed(GameObject* go);
    // Buttons 0 to 2; others are an index error.
    static MouseOrTouch* GetMouse(int32_t button);
    // A negative id is mouse button -id - 1; a new id gets a new record.
    static MouseOrTouch* GetTouch(int32_t id);
    static void RemoveTouch(int32_t id);
    // Takes effect at the end of the frame; the last request of a frame wins.
    static void SetSelection(GameObject* go, ControlScheme scheme);
    void ShowTooltip(bool val);

    // 24.102: pointers.
    void ProcessTouches();
    void ProcessMouse();
    void ProcessTouch(bool pressed, bool unpressed);
    // 24.103: keys, axes and pausing.
    void ProcessOthers();
    static int32_t GetDirection(KeyCode up, KeyCode down);
    static int32_t GetDirection(KeyCode up0, KeyCode up1, KeyCode down0, KeyCode down1);
    static int32_t GetDirection(ScriptString* axis);

    // The routine that carries out a waiting selection change at the end of the frame.
    ScriptObject* ChangeSelection();
    void FinishSelectionChange();

    void Awake();
    void OnEnable();
    void OnDisable();
    void Start();
    void Update();
    void LateUpdate();
    void OnApplicationPause();

private:
    static int32_t CompareFunc(UICamera* a, UICamera* b);
    // Drops a candidate whose widget is hidden or refuses the point, or whose rect is faded out.
    static bool PassesFilter(GameObject* go, Vector3 worldPoint);
    void CancelSelectionByKey();
    void ScrollHovered();
    void ShowPendingTooltip();


    RevazErevav::ObjectRef<GameObject> mTooltip;
    RevazErevav::ObjectRef<Camera> mCam;
    float mTooltipTime;
    float mNextRaycast;
};
SCRIPT_ENUM(UICamera::ControlScheme, kInterfaceToolkitAssemblyName, "", "UICamera/ControlScheme");
SCRIPT_ENUM(UICamera::EventType, kInterfaceToolkitAssemblyName, "", "UICamera/EventType");

// The event messages by name, each made once.
namespace UICameraMessages
{
ScriptString* OnPress();
ScriptString* OnClick();
ScriptString* OnDoubleClick();
ScriptString* OnHover();
ScriptString* OnSelect();
ScriptString* OnScroll();
ScriptString* OnDragStart();
ScriptString* OnDragOver();
ScriptString* OnDragOut();
ScriptString* OnDrag();
ScriptString* OnDragEnd();
ScriptString* OnDrop();
ScriptString* OnKey();
ScriptString* OnTooltip();
ScriptObject* Box(bool value);
ScriptObject* Box(float value);
ScriptObject* Box(RevazErevav::Vector2 value);
ScriptObject* Box(RevazErevav::KeyCode value);
}
