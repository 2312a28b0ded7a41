/*
 * Finds the object under a screen position, delivers interface events to it, and manages the
 * selection and the tooltip. Enabled cameras join one static list, sorted by falling camera depth,
 * and a camera whose get_handlesEvents is false skips its Update and LateUpdate. Raycast walks
 * that list and leaves its answer in static fields such as hoveredObject and lastWorldPosition. A
 * selection change is only recorded by SetSelection; a coroutine carries it out in
 * FinishSelectionChange at the end of the frame. MakeClassState builds the shared pointer records
 * and hit list, and has to run before they are read.
 */
#include "Kits/InterfaceToolkit/Events/UICamera.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Kits/InterfaceToolkit/Controls/UIInput.h"
#include "Kits/InterfaceToolkit/Internal/RIRIDebug.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UIRoot.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/YieldInstructions.h"

using RevazErevav::Camera;
using RevazErevav::GameObject;
using RevazErevav::Object;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
// Matches by name alone and returns the first hit, so it suits only methods without overloads. The
// result is null when no method has the name.
const ScriptMethod* CameraClassMethod(ScriptClass* klass, const char* name)
{
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

template <class D>
D* EngineQuery(const char* name, ScriptClass* parameter)
{
    // The parameter type is part of the lookup because the engine has both a KeyCode and a string
    // form of queries such as GetKey. The delegate gets a null target since these methods are
    // static.
    const ScriptMethod* method = ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<RevazErevav::Input>(), name,
                                                                            {parameter}, false);
    return ScriptDelegateCreate<D>(nullptr, method);
}

bool Alive(const Object* object)
{
    // Uses the engine's own conversion to bool instead of a pointer test, and callers here hand it
    // null pointers freely. The cast only drops const to fit the operator's signature.
    return Object::op_Implicit(const_cast<Object*>(object));
}

// Higher raycast depth first; std::stable_sort keeps the physics order among equal depths.
bool HigherDepthFirst(const UICamera::DepthEntry& a, const UICamera::DepthEntry& b)
{
    // Strictly greater, so two equal depths compare false both ways and count as a tie, as
    // std::stable_sort requires.
    return a.depth > b.depth;
}

void SortHits(BetterList<UICamera::DepthEntry>* hits)
{
    // Only the first size entries are sorted, not the whole buffer. Taking the address of element
    // 0 needs a non-empty list, which the callers check first.
    auto* first = &(*hits->buffer)[0];
    std::stable_sort(first, first + hits->size, &HigherDepthFirst);
}

// Creates the string on the first call and stores it through the reference, so later calls with
// the same slot allocate nothing.
ScriptString* Named(ScriptString*& slot, const char* text)
{
    if (slot == nullptr)
        slot = ScriptRuntime::StringNewUTF8(text);
    return slot;
}
}

// ---- Messages ----

namespace UICameraMessages
{
// Each use defines a function with its own static slot, and the macro argument doubles as the
// text: OnPress() returns the string "OnPress".
#define UICAMERA_MESSAGE(Name)                                                                                    \
    ScriptString* Name()                                                                                         \
    {                                                                                                            \
        static ScriptString* s_Name = nullptr;                                                                   \
        return Named(s_Name, #Name);                                                                             \
    }
UICAMERA_MESSAGE(OnPress)
UICAMERA_MESSAGE(OnClick)
UICAMERA_MESSAGE(OnDoubleClick)
UICAMERA_MESSAGE(OnHover)
UICAMERA_MESSAGE(OnSelect)
UICAMERA_MESSAGE(OnScroll)
UICAMERA_MESSAGE(OnDragStart)
UICAMERA_MESSAGE(OnDragOver)
UICAMERA_MESSAGE(OnDragOut)
UICAMERA_MESSAGE(OnDrag)
UICAMERA_MESSAGE(OnDragEnd)
UICAMERA_MESSAGE(OnDrop)
UICAMERA_MESSAGE(OnKey)
UICAMERA_MESSAGE(OnTooltip)
#undef UICAMERA_MESSAGE

ScriptObject* Box(bool value)
{
    // Notify carries its argument as a single object pointer, so plain values have to be boxed.
    // The overloads pick the matching script class from the C++ type.
    return ScriptRuntime::BoxValue(ScriptClassOf<bool>(), &value);
}
ScriptObject* Box(float value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<float>(), &value);
}
ScriptObject* Box(Vector2 value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<Vector2>(), &value);
}
ScriptObject* Box(RevazErevav::KeyCode value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<RevazErevav::KeyCode>(), &value);
}
}

// ---- Pointer records ----

UICameraMouseOrTouch::UICameraMouseOrTouch()
    : pressTime(0.0f), clickTime(0.0f), clickNotification(ClickNotification::Always), touchBegan(true),
      pressStarted(false), dragStarted(false)
{
}

float UICameraMouseOrTouch::get_deltaTime()
{
    // Uses the same real-time clock that GetTouch stores in pressTime. With pressTime 12.0 and a
    // current time of 12.5 the result is 0.5; once touchBegan is false it is 0.
    return touchBegan ? RealTime::get_time() - pressTime : 0.0f;
}

bool UICameraMouseOrTouch::get_isOverUI()
{
    // The fallThrough object is excluded explicitly because Start may choose the UIRoot's own
    // object for it, and the parent search alone would then count it as interface.
    return current && current != UICamera::fallThrough && Alive(RIRITools::FindInParents<UIRoot>(current.Get()));
}

// The end-of-frame selection change: waits for the end of the frame once, then finishes.
class UICameraSelectionChange : public ScriptObject
{
    SCRIPT_CLASS(UICameraSelectionChange, ScriptObject, kInterfaceToolkitAssemblyName, "", "UICamera/<ChangeSelection>")
public:
    bool MoveNext()
    {
        // The state runs from 0 to 1 to 2. The first call hands the engine a wait object and
        // returns true to be resumed; the second does the work and returns false to end the
        // routine.
        if (state == 0)
        {
            state = 1;
            current = ScriptNew<RevazErevav::WaitForEndOfFrame>();
            return true;
        }
        current = nullptr;
        if (state == 1)
        {
            // Advanced before the call, so a further MoveNext can't finish the change a second
            // time.
            state = 2;
            camera->FinishSelectionChange();
        }
        return false;
    }
    ScriptObject* get_Current() { return current; }

    // Set by ChangeSelection before the routine is handed to StartCoroutine; MoveNext uses it
    // without a check.
    UICamera* camera = nullptr;
    ScriptObject* current = nullptr;
    int32_t state = 0;
};

// ---- The camera ----

UICamera::UICamera()
    : eventType(EventType::UI_3D), eventsGoToColliders(false), eventReceiverMask(-1), debug(false), useMouse(true),
      useTouch(true), allowMultiTouch(true), useKeyboard(true), useController(true), stickyTooltip(true),
      tooltipDelay(1.0f), mouseDragThreshold(4.0f), mouseClickThreshold(10.0f), touchDragThreshold(40.0f),
      touchClickThreshold(40.0f), rangeDistance(-1.0f),
      scrollAxisName(ScriptRuntime::StringNewUTF8("Mouse ScrollWheel")),
      verticalAxisName(ScriptRuntime::StringNewUTF8("Vertical")),
      horizontalAxisName(ScriptRuntime::StringNewUTF8("Horizontal")), submitKey0(KeyCode::Return),
      submitKey1(KeyCode::JoystickButton0), cancelKey0(KeyCode::Escape), cancelKey1(static_cast<KeyCode>(331)),
      mTooltipTime(0.0f), mNextRaycast(0.0f)
{
}

void UICamera::MakeClassState()
{
    // mMouse stands for the whole set: once it exists the rest is taken to exist too, so anything
    // added here must be created in the same pass. Static methods call this as well, since they
    // can be reached before any camera's Awake.
    if (mMouse != nullptr)
        return;
    // One record for each button index that GetMouse accepts, 0 to 2.
    mMouse = ScriptNewArray<MouseOrTouch*>(3);
    for (int32_t i = 0; i < 3; ++i)
        (*mMouse)[i] = ScriptNew<MouseOrTouch>();
    controller = ScriptNew<MouseOrTouch>();
    mTouches = ScriptNew<System::Collections::Generic::Dictionary<int32_t, MouseOrTouch*>>();
    mHits = ScriptNew<BetterList<DepthEntry>>();
    // The input queries are kept as static delegates. The three key queries are looked up by
    // KeyCode, the axis query by string.
    ScriptClass* keyCode = ScriptClassOf<KeyCode>();
    GetKeyDown = EngineQuery<GetKeyStateFunc>("GetKeyDown", keyCode);
    GetKeyUp = EngineQuery<GetKeyStateFunc>("GetKeyUp", keyCode);
    GetKey = EngineQuery<GetKeyStateFunc>("GetKey", keyCode);
    GetAxis = EngineQuery<GetAxisFunc>("GetAxis", ScriptClassOf<ScriptString>());
}

RevazErevav::Ray UICamera::get_currentRay()
{
    // Needs both a camera from an earlier step and a current touch; without either the caller gets
    // a default-constructed ray, not an error.
    if (currentCamera && currentTouch != nullptr)
    {
        const Vector2 pos = currentTouch->pos;
        return currentCamera->ScreenPointToRay(Vector3(pos.x, pos.y, 0.0f));
    }
    return RevazErevav::Ray();
}

Camera* UICamera::get_cachedCamera()
{
    // The component is looked up on first use and kept. While none is found the lookup is repeated
    // on each call.
    if (!mCam)
        mCam = GetComponent<Camera>();
    return mCam.Get();
}

UICamera* UICamera::get_eventHandler()
{
    if (list == nullptr)
        return nullptr;
    // The list runs from the highest camera depth down, so the first active camera is the one
    // drawn on top. With no active camera the result is null.
    for (int32_t i = 0; i < list->size; ++i)
    {
        UICamera* cam = (*list->buffer)[i];
        if (RIRITools::GetActive(cam))
            return cam;
    }
    return nullptr;
}

bool UICamera::get_isOverUI()
{
    // A current touch decides alone, even when it is over nothing. Only without one does the
    // object found by the last successful Raycast count.
    if (currentTouch != nullptr)
        return currentTouch->get_isOverUI();
    return hoveredObject && hoveredObject != fallThrough && Alive(RIRITools::FindInParents<UIRoot>(hoveredObject.Get()));
}

// Counts the records that hold a pressed object, so a press that landed on nothing is left out.
// Two touches on widgets plus one mouse button held on a widget give 3.
int32_t UICamera::get_touchCount()
{
    MakeClassState();
    int32_t count = 0;
    for (int32_t i = 0; i < mTouches->get_Count(); ++i)
        if (mTouches->ValueAt(i)->pressed)
            ++count;
    for (int32_t i = 0; i < 3; ++i)
        if ((*mMouse)[i]->pressed)
            ++count;
    if (controller->pressed)
        ++count;
    return count;
}

// Works like get_touchCount but looks at the dragged object, so a press that has not become a drag
// is not counted.
int32_t UICamera::get_dragCount()
{
    MakeClassState();
    int32_t count = 0;
    for (int32_t i = 0; i < mTouches->get_Count(); ++i)
        if (mTouches->ValueAt(i)->dragged)
            ++count;
    for (int32_t i = 0; i < 3; ++i)
        if ((*mMouse)[i]->dragged)
            ++count;
    if (controller->dragged)
        ++count;
    return count;
}

Camera* UICamera::get_mainCamera()
{
    UICamera* handler = get_eventHandler();
    return handler != nullptr ? handler->get_cachedCamera() : nullptr;
}

void UICamera::Notify(GameObject* go, ScriptString* funcName, ScriptObject* obj)
{
    // Delivery is not reentrant: a Notify made by a receiver while a message is being sent is
    // dropped, not queued.
    if (mNotifying)
        return;
    mNotifying = true;
    // Cleared on every way out: an exception escaping a receiver must not silence every later event.
    struct ClearFlag
    {
        ~ClearFlag() { mNotifying = false; }
    } clearFlag;
    // An inactive target silences the event entirely, for the generic handler too.
    if (RIRITools::GetActive(go))
    {
        // DontRequireReceiver lets an object without a method of this name ignore the message
        // without an error.
        go->SendMessage(funcName, obj, RevazErevav::SendMessageOptions::DontRequireReceiver);
        GameObject* handler = mGenericHandler.Get();
        // Skipped when the handler is the target itself, which would otherwise get the message
        // twice.
        if (mGenericHandler && handler != go)
            handler->SendMessage(funcName, obj, RevazErevav::SendMessageOptions::DontRequireReceiver);
    }
}

// Decides whether a hit collider may take events at all, before depth and clipping are considered.
bool UICamera::PassesFilter(GameObject* go, Vector3 worldPoint)
{
    UIWidget* widget = go->GetComponent<UIWidget>();
    if (Alive(widget))
    {
        if (!widget->get_isVisible())
            return false;
        // A widget without a hitCheck accepts the whole collider; with one, the callback decides
        // for the exact point.
        return widget->hitCheck == nullptr || widget->hitCheck->Invoke(worldPoint);
    }
    // A collider with no widget on it follows the UIRect found through its parents and is refused
    // once that has faded below 0.001 alpha. With no such rect it is accepted.
    UIRect* rect = RIRITools::FindInParents<UIRect>(go);
    return !Alive(rect) || rect->finalAlpha >= 0.001f;
}

// Tries the cameras from the highest depth down and stops at the first hit. When it returns false,
// hoveredObject still holds the earlier result, so callers must go by the return value.
bool UICamera::Raycast(Vector3 inPos)
{
    MakeClassState();
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->size; ++i)
    {
        UICamera* cam = (*list->buffer)[i];
        if (!RIRITools::GetActive(cam))
            continue;
        // Set before it is known whether this camera hits anything. After a miss it is left at the
        // last active camera tried.
        currentCamera = cam->get_cachedCamera();
        Camera* camera = currentCamera.Get();
        if (!Alive(camera))
            continue;
        const Vector3 viewport = camera->ScreenToViewportPoint(inPos);
        // NaN compares false with everything, so the range test below would let it through.
        if (std::isnan(viewport.x) || std::isnan(viewport.y))
            continue;
        // A position outside this camera's rectangle goes on to the next camera. For a camera
        // covering the left half of a screen 1000 pixels wide, x 750 becomes 1.5 and is skipped.
        if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
            continue;

        const RevazErevav::Ray ray = camera->ScreenPointToRay(inPos);
        // A layer has to be in both masks. The constructor's eventReceiverMask of -1 has every bit
        // set, so by default the culling mask alone decides.
        const int32_t mask = camera->get_cullingMask() & cam->eventReceiverMask;
        // A rangeDistance of zero or less, such as the default -1, means the depth of the view:
        // near 0.3 and far 1000 give 999.7.
        const float dist =
            cam->rangeDistance > 0.0f ? cam->rangeDistance : camera->get_farClipPlane() - camera->get_nearClipPlane();

        switch (cam->eventType)
        {
        case EventType::World_3D:
            // World objects need only the nearest hit; widget depth and panel clipping play no
            // part in this mode.
            if (RevazErevav::Physics::Raycast(ray, lastHit, dist, mask))
            {
                lastWorldPosition = lastHit.get_point();
                hoveredObject = lastHit.get_collider()->get_gameObject();
                if (!cam->eventsGoToColliders)
                {
                    // Moves the event from the collider to the object carrying the rigid body
                    // above it, so that a body built from several colliders answers as one object.
                    // lastHit still names the collider that was struck.
                    RevazErevav::Rigidbody* body = FindRootRigidbody(hoveredObject->get_transform());
                    if (Alive(body))
                        hoveredObject = body->get_gameObject();
                }
                return true;
            }
            break;
        case EventType::UI_3D:
        {
            // Widgets are drawn by depth, not by distance, and RaycastAll promises no order. All
            // hits are therefore gathered, filtered and sorted before one is chosen.
            ScriptArrayOf<RevazErevav::RaycastHit>* hits = RevazErevav::Physics::RaycastAll(ray, dist, mask);
            if (hits->GetLength() > 1)
            {
                for (int32_t b = 0; b < hits->GetLength(); ++b)
                {
                    const RevazErevav::RaycastHit& hit = (*hits)[b];
                    GameObject* go = hit.get_collider()->get_gameObject();
                    if (!PassesFilter(go, hit.get_point()))
                        continue;
                    mHit.depth = RIRITools::CalculateRaycastDepth(go);
                    // INT_MAX marks an object that is not to be a candidate; kept, it would sort
                    // ahead of all the others.
                    if (mHit.depth == INT_MAX)
                        continue;
                    mHit.hit = hit;
                    mHit.point = hit.get_point();
                    mHit.go = go;
                    // mHit is a static scratch record. The list stores a copy, so it can be filled
                    // again for the next hit.
                    mHits->Add(mHit);
                }
                if (mHits->size > 0)
                    SortHits(mHits);
                // The first visible entry in depth order wins. One clipped away by its panel is
                // passed over, so the widget beneath it can take the event.
                for (int32_t b = 0; b < mHits->size; ++b)
                {
                    const DepthEntry& entry = (*mHits->buffer)[b];
                    if (IsVisible(entry))
                    {
                        lastHit = entry.hit;
                        hoveredObject = entry.go;
                        lastWorldPosition = entry.point;
                        // mHits is shared by all cameras and calls, and has to be empty before
                        // leaving or the next cast would mix in old hits. The entry refers into
                        // its buffer, so its fields are copied out first.
                        mHits->Clear();
                        return true;
                    }
                }
                // Reached when every candidate was clipped; the next camera in the loop must start
                // with an empty list.
                mHits->Clear();
            }
            else if (hits->GetLength() == 1)
            {
                // A lone hit has nothing to be sorted against, so only the filter and the clipping
                // test remain.
                const RevazErevav::RaycastHit& hit = (*hits)[0];
                GameObject* go = hit.get_collider()->get_gameObject();
                if (PassesFilter(go, hit.get_point()) && IsVisible(hit.get_point(), go))
                {
                    lastHit = hit;
                    lastWorldPosition = hit.get_point();
                    hoveredObject = go;
                    return true;
                }
            }
            break;
        }
        case EventType::World_2D:
        {
            float enter = 0.0f;
            // The 2D modes turn the ray into a point on m2DPlane and ask which colliders cover its
            // x and y. A ray that misses the plane finds nothing. lastHit is not written in these
            // modes and keeps what an earlier 3D cast left.
            if (m2DPlane.Raycast(ray, enter))
            {
                const Vector3 point = ray.GetPoint(enter);
                RevazErevav::Collider2D* hit = RevazErevav::Physics2D::OverlapPoint(Vector2(point.x, point.y), mask);
                if (Alive(hit))
                {
                    lastWorldPosition = point;
                    hoveredObject = hit->get_gameObject();
                    // The same redirection as for World_3D, with the 2D body.
                    if (!cam->eventsGoToColliders)
                    {
                        RevazErevav::Rigidbody2D* body = FindRootRigidbody2D(hoveredObject->get_transform());
                        if (Alive(body))
                            hoveredObject = body->get_gameObject();
                    }
                    return true;
                }
            }
            break;
        }
        case EventType::UI_2D:
        {
            float enter = 0.0f;
            if (!m2DPlane.Raycast(ray, enter))
                break;
            // Written before any collider is known, so in this mode lastWorldPosition changes even
            // when nothing is hit.
            lastWorldPosition = ray.GetPoint(enter);
            ScriptArrayOf<RevazErevav::Collider2D*>* hits =
                RevazErevav::Physics2D::OverlapPointAll(Vector2(lastWorldPosition.x, lastWorldPosition.y), mask);
            if (hits->GetLength() > 1)
            {
                // Follows the UI_3D steps, except that all candidates share the one point on the
                // plane.
                for (int32_t b = 0; b < hits->GetLength(); ++b)
                {
                    GameObject* go = (*hits)[b]->get_gameObject();
                    if (!PassesFilter(go, lastWorldPosition))
                        continue;
                    mHit.depth = RIRITools::CalculateRaycastDepth(go);
                    if (mHit.depth == INT_MAX)
                        continue;
                    // Only the object, point and depth are filled; the hit member is neither set
                    // nor read back in this mode.
                    mHit.go = go;
                    mHit.point = lastWorldPosition;
                    mHits->Add(mHit);
                }
                if (mHits->size > 0)
                    SortHits(mHits);
                for (int32_t b = 0; b < mHits->size; ++b)
                {
                    const DepthEntry& entry = (*mHits->buffer)[b];
                    if (IsVisible(entry))
                    {
                        hoveredObject = entry.go;
                        mHits->Clear();
                        return true;
                    }
                }
                mHits->Clear();
            }
            else if (hits->GetLength() == 1)
            {
                GameObject* go = (*hits)[0]->get_gameObject();
                if (PassesFilter(go, lastWorldPosition) && IsVisible(lastWorldPosition, go))
                {
                    hoveredObject = go;
                    return true;
                }
            }
            break;
        }
        }
    }
    return false;
}

bool UICamera::IsVisible(const DepthEntry& de)
{
    return IsVisible(de.point, de.go);
}

bool UICamera::IsVisible(Vector3 worldPoint, GameObject* go)
{
    // The point has to lie inside every panel up the chain, so a widget in a nested panel is also
    // cut off by the outer one. An object under no panel counts as visible.
    for (UIPanel* panel = UIPanel::Find(go->get_transform()); Alive(panel); panel = panel->get_parentPanel())
        if (!panel->IsVisible(worldPoint))
            return false;
    return true;
}

UICamera* UICamera::FindCameraForLayer(int32_t layer)
{
    if (list == nullptr)
        return nullptr;
    // The shift is done unsigned and on the low five bits, so layer 31 can reach the sign bit and
    // larger numbers wrap: layer 5 gives 32, and layer 33 gives 2, the same as layer 1.
    const int32_t layerMask = static_cast<int32_t>(1u << (static_cast<uint32_t>(layer) & 31u));
    for (int32_t i = 0; i < list->size; ++i)
    {
        UICamera* cam = (*list->buffer)[i];
        if (!Alive(cam))
            continue;
        Camera* uc = cam->get_cachedCamera();
        // With several cameras showing the layer, the first in the list wins, which is the one
        // with the highest depth.
        if (Alive(uc) && (uc->get_cullingMask() & layerMask) != 0)
            return cam;
    }
    return nullptr;
}

// Climbs from the object itself towards the root and returns the first body met, or null.
RevazErevav::Rigidbody* UICamera::FindRootRigidbody(RevazErevav::Transform* trans)
{
    for (RevazErevav::Transform* t = trans; Alive(t); t = t->get_parent())
    {
        // Tested before the body, so a panel ends the search even when the same object carries
        // one. Widgets inside a panel therefore keep their own events instead of passing them to a
        // body further up.
        if (Alive(t->GetComponent<UIPanel>()))
            return nullptr;
        RevazErevav::Rigidbody* body = t->GetComponent<RevazErevav::Rigidbody>();
        if (Alive(body))
            return body;
    }
    return nullptr;
}

// The 2D twin of FindRootRigidbody, with the same stop at a panel.
RevazErevav::Rigidbody2D* UICamera::FindRootRigidbody2D(RevazErevav::Transform* trans)
{
    for (RevazErevav::Transform* t = trans; Alive(t); t = t->get_parent())
    {
        if (Alive(t->GetComponent<UIPanel>()))
            return nullptr;
        RevazErevav::Rigidbody2D* body = t->GetComponent<RevazErevav::Rigidbody2D>();
        if (Alive(body))
            return body;
    }
    return nullptr;
}

bool UICamera::IsHighlighted(GameObject* go)
{
    // What counts as highlighted depends on the last input used: the hovered object for the mouse,
    // the selected one for a controller. Touch has no hover, so nothing is highlighted.
    switch (currentScheme)
    {
    case ControlScheme::Mouse: return hoveredObject == RevazErevav::ObjectRef<GameObject>(go);
    case ControlScheme::Controller: return mCurrentSelection == RevazErevav::ObjectRef<GameObject>(go);
    default: return false;
    }
}

bool UICamera::IsPressed(GameObject* go)
{
    MakeClassState();
    // Wrapped once so that it can be compared with the object references in the button, touch and
    // controller records.
    const RevazErevav::ObjectRef<GameObject> target(go);
    for (int32_t i = 0; i < 3; ++i)
        if ((*mMouse)[i]->pressed == target)
            return true;
    for (int32_t i = 0; i < mTouches->get_Count(); ++i)
        if (mTouches->ValueAt(i)->pressed == target)
            return true;
    return controller->pressed == target;
}

UICamera::MouseOrTouch* UICamera::GetMouse(int32_t button)
{
    MakeClassState();
    // Raises the script exception for a bad index before the array is touched.
    if (button < 0 || button >= 3)
        ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Array index is out of range.");
    return (*mMouse)[button];
}

UICamera::MouseOrTouch* UICamera::GetTouch(int32_t id)
{
    MakeClassState();
    // Negative ids stand for mouse buttons: -1 is button 0, -2 is button 1 and -3 is button 2.
    // With -4 the index becomes 3, which GetMouse refuses.
    if (id < 0)
        return GetMouse(-id - 1);
    MouseOrTouch* touch = nullptr;
    if (mTouches->TryGetValue(id, &touch))
        return touch;
    // Asking for an unknown id creates and registers its record, so this is more than a lookup.
    // The record stays until RemoveTouch is called with the same id.
    touch = ScriptNew<MouseOrTouch>();
    // Starts the clock that get_deltaTime measures from.
    touch->pressTime = RealTime::get_time();
    touch->touchBegan = true;
    mTouches->Add(id, touch);
    return touch;
}

void UICamera::RemoveTouch(int32_t id)
{
    MakeClassState();
    // Removing an id that is not in the dictionary does nothing. GetTouch never stores negative
    // ids here, so the mouse records are not affected.
    mTouches->Remove(id);
}

void UICamera::SetSelection(GameObject* go, ControlScheme scheme)
{
    // The routine already started will read mNextSelection when it finishes, so replacing the
    // target is enough. Selecting A and then B in one frame selects only B, and A hears nothing;
    // the scheme stays that of the first request.
    if (mSelectionWaiting)
    {
        mNextSelection = go;
        return;
    }
    if (mCurrentSelection == RevazErevav::ObjectRef<GameObject>(go))
        return;
    // No camera can carry the change out: a request left waiting would hold back every later one.
    if (list == nullptr || list->size == 0)
        return;
    mNextSelection = go;
    mNextScheme = scheme;
    // A null object is a valid request to clear the selection. It has no layer, so it is carried
    // out through the first camera.
    UICamera* cam = Alive(go) ? FindCameraForLayer(go->get_layer()) : nullptr;
    // An object on a layer no event camera sees is selected through the first camera all the
    // same: left waiting, its request would hold back every later one for good.
    if (cam == nullptr)
        cam = (*list->buffer)[0];
    // Both are set before the routine starts, because FinishSelectionChange ignores a camera that
    // is not the recorded one.
    mSelectionWaiting = true;
    mSelectionCamera = cam;
    cam->StartCoroutine(cam->ChangeSelection());
}

ScriptObject* UICamera::ChangeSelection()
{
    // Only builds the enumerator; nothing runs until the engine steps it.
    auto* routine = ScriptNew<UICameraSelectionChange>();
    routine->camera = this;
    return routine;
}

void UICamera::FinishSelectionChange()
{
    // A routine whose change was handed to another camera has nothing left to do.
    if (!mSelectionWaiting || mSelectionCamera != this)
        return;
    mSelectionWaiting = false;
    mSelectionCamera = nullptr;
    // A click during the frame may already have made the waiting object the selection.
    if (mNextSelection == mCurrentSelection)
    {
        mNextSelection = nullptr;
        return;
    }
    // May be null when nothing was selected. The delegate is invoked all the same, so its handlers
    // have to accept a null object.
    GameObject* previous = mCurrentSelection.Get();
    if (onSelect != nullptr)
        onSelect->Invoke(previous, false);
    Notify(previous, UICameraMessages::OnSelect(), UICameraMessages::Box(false));
    // Changed between the two messages: the old object is told false while it is still the current
    // selection, and the new one is told true once it has become it.
    mCurrentSelection = mNextSelection;
    mNextSelection = nullptr;
    if (mCurrentSelection)
    {
        // This runs at the end of the frame, outside Update, so the static context that receivers
        // may read has to be set here and current cleared again afterwards.
        current = this;
        currentCamera = get_cachedCamera();
        currentScheme = mNextScheme;
        // Settled before the messages go out, so a receiver of OnSelect already sees whether a
        // text field has the focus.
        inputHasFocus = Alive(mCurrentSelection->GetComponent<UIInput>());
        if (onSelect != nullptr)
            onSelect->Invoke(mCurrentSelection.Get(), true);
        Notify(mCurrentSelection.Get(), UICameraMessages::OnSelect(), UICameraMessages::Box(true));
        current = nullptr;
    }
    else
        inputHasFocus = false;
}

void UICamera::ShowTooltip(bool val)
{
    // Cancels a pending delay whether the tooltip is being shown or hidden.
    mTooltipTime = 0.0f;
    if (onTooltip != nullptr)
        onTooltip->Invoke(mTooltip.Get(), val);
    Notify(mTooltip.Get(), UICameraMessages::OnTooltip(), UICameraMessages::Box(val));
    // Forgotten only after the hide message, which still needs it as its target. After a show it
    // is kept, so that the same object can later be told to hide.
    if (!val)
        mTooltip = nullptr;
}

// Sorts in falling order of camera depth: for depths 5 and 2 the result is -1, which puts 5 first.
// Both objects must have a Camera, since its depth is read without a check.
int32_t UICamera::CompareFunc(UICamera* a, UICamera* b)
{
    const float depthA = a->get_cachedCamera()->get_depth();
    const float depthB = b->get_cachedCamera()->get_depth();
    if (depthA < depthB)
        return 1;
    if (depthA > depthB)
        return -1;
    return 0;
}

// ---- Life cycle ----

void UICamera::Awake()
{
    // The mouse records written below have to exist first.
    MakeClassState();
    // Remembered as the starting size, so that LateUpdate reports only a real change.
    mWidth = RevazErevav::Screen::get_width();
    mHeight = RevazErevav::Screen::get_height();
    using RevazErevav::RuntimePlatform;
    const RuntimePlatform platform = RevazErevav::Application::get_platform();
    // The platform overrides the input switches set on the component. These mobile platforms get
    // touch forced on, and on iPhone the other inputs are also turned off; the rest keep their
    // mouse, keyboard and controller settings.
    if (platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer ||
        platform == RuntimePlatform::WP8Player || platform == RuntimePlatform::BB10Player)
    {
        useTouch = true;
        if (platform == RuntimePlatform::IPhonePlayer)
        {
            useMouse = false;
            useKeyboard = false;
            useController = false;
        }
    }
    else if (platform == RuntimePlatform::PS3 || platform == RuntimePlatform::XBOX360)
    {
        // Consoles are left with the controller as their only input.
        useMouse = false;
        useTouch = false;
        useKeyboard = false;
        useController = true;
    }
    const Vector3 mouse = RevazErevav::Input::get_mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    (*mMouse)[0]->pos = position;
    // The other two buttons start where the pointer is, with no distance between their last and
    // current position.
    for (int32_t i = 1; i < 3; ++i)
    {
        (*mMouse)[i]->pos = position;
        (*mMouse)[i]->lastPos = position;
    }
    lastTouchPosition = position;
}

void UICamera::OnEnable()
{
    // The first camera to be enabled creates the list, which is why the static methods test it for
    // null.
    if (list == nullptr)
        list = ScriptNew<BetterList<UICamera*>>();
    list->Add(this);
    // Kept in static data, which the collector scans.
    static auto* const s_Compare = ScriptDelegateCreate<BetterList<UICamera*>::CompareFunc>(
        nullptr, CameraClassMethod(ScriptClassOf<UICamera>(), "CompareFunc"));
    // The order is established when a camera joins. Changing a camera's depth later does not by
    // itself move it in the list.
    list->Sort(s_Compare);
}

void UICamera::OnDisable()
{
    // Has to come before the hand-over below: SetSelection picks a camera from this list and must
    // not find the one that is going away.
    if (list != nullptr)
        list->Remove(this);
    // Deactivating or destroying this camera stops its routines: a change left waiting on it would
    // never be carried out and would hold back every later request, so it goes to another camera.
    if (mSelectionWaiting && mSelectionCamera == this)
    {
        // Cleared first, because while a request is waiting SetSelection would only store the
        // target and start no new routine.
        mSelectionWaiting = false;
        mSelectionCamera = nullptr;
        GameObject* next = mNextSelection.Get();
        mNextSelection = nullptr;
        // Starts the routine again on a remaining camera. If this was the last one, the list is
        // empty and the request is dropped, leaving nothing marked as waiting.
        SetSelection(next, mNextScheme);
    }
}

void UICamera::Start()
{
    Camera* camera = get_cachedCamera();
    // Orthographic sorting orders transparent geometry by distance along the view direction, which
    // keeps flat widgets in a steady order under a perspective camera too. World_3D cameras keep
    // their own mode.
    if (eventType != EventType::World_3D && Alive(camera) &&
        camera->get_transparencySortMode() != RevazErevav::TransparencySortMode::Orthographic)
        camera->set_transparencySortMode(RevazErevav::TransparencySortMode::Orthographic);
    if (RevazErevav::Application::get_isPlaying())
    {
        // Static, so the first camera to start decides for all, unless it was set beforehand. The
        // choice is the UIRoot found through the parents, then the direct parent, then the
        // camera's own object.
        if (!fallThrough)
        {
            UIRoot* root = RIRITools::FindInParents<UIRoot>(get_gameObject());
            if (Alive(root))
                fallThrough = root->get_gameObject();
            else
            {
                RevazErevav::Transform* parent = get_transform()->get_parent();
                fallThrough = Alive(parent) ? parent->get_gameObject() : get_gameObject();
            }
        }
        // Stops the engine from sending its own mouse messages through this camera, which would
        // come on top of the events sent here.
        if (Alive(camera))
            camera->set_eventMask(0);
    }
    // The debug switch is global, so at start only a camera that handles events may set it.
    if (get_handlesEvents())
        RIRIDebug::set_debugRaycast(debug);
}

void UICamera::Update()
{
    if (!get_handlesEvents())
        return;
    // Receivers can read which camera is sending to them; it is valid during this pass and null
    // again after it.
    current = this;
    // Touch has precedence: with both switched on, ProcessMouse is not called from here.
    if (useTouch)
        ProcessTouches();
    else if (useMouse)
        ProcessMouse();
    // Runs after the pointer input and before the keys, so a selection it changes is seen by the
    // tests below.
    if (onCustomInput != nullptr)
        onCustomInput->Invoke();
    if (useMouse && mCurrentSelection)
        CancelSelectionByKey();
    // Resets the focus however the selection was lost, even when FinishSelectionChange had no part
    // in it.
    if (!mCurrentSelection)
        inputHasFocus = false;
    if (mCurrentSelection)
        ProcessOthers();
    // Scrolling and the delayed tooltip both act on the object under the mouse, so without one
    // there is nothing to do.
    if (useMouse && mHover)
    {
        ScrollHovered();
        ShowPendingTooltip();
    }
    current = nullptr;
}

void UICamera::LateUpdate()
{
    if (!get_handlesEvents())
        return;
    const int32_t width = RevazErevav::Screen::get_width();
    const int32_t height = RevazErevav::Screen::get_height();
    if (width != mWidth || height != mHeight)
    {
        // Stored before anyone is told, so one change is reported once and not on every later
        // frame.
        mWidth = width;
        mHeight = height;
        static ScriptString* s_UpdateAnchors = nullptr;
        // The anchors are told to update before the onScreenResize handlers run.
        UIRoot::Broadcast(Named(s_UpdateAnchors, "UpdateAnchors"));
        if (onScreenResize != nullptr)
            onScreenResize->Invoke();
    }
}

SCRIPT_ENUM_MEMBERS(UICamera::ControlScheme)
{
    SCRIPT_ENUM_MEMBER(Mouse);
    SCRIPT_ENUM_MEMBER(Touch);
    SCRIPT_ENUM_MEMBER(Controller);
}

SCRIPT_ENUM_MEMBERS(UICamera::EventType)
{
    SCRIPT_ENUM_MEMBER(World_3D);
    SCRIPT_ENUM_MEMBER(UI_3D);
    SCRIPT_ENUM_MEMBER(World_2D);
    SCRIPT_ENUM_MEMBER(UI_2D);
}

SCRIPT_ENUM_MEMBERS(UICameraMouseOrTouch::ClickNotification)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Always);
    SCRIPT_ENUM_MEMBER(BasedOnDelta);
}

SCRIPT_DELEGATE_MEMBERS(UICameraGetKeyStateFunc);
SCRIPT_DELEGATE_MEMBERS(UICameraGetAxisFunc);
SCRIPT_DELEGATE_MEMBERS(UICameraOnScreenResize);
SCRIPT_DELEGATE_MEMBERS(UICameraOnCustomInput);
SCRIPT_DELEGATE_MEMBERS(UICameraMoveDelegate);
SCRIPT_DELEGATE_MEMBERS(UICameraVoidDelegate);
SCRIPT_DELEGATE_MEMBERS(UICameraBoolDelegate);
SCRIPT_DELEGATE_MEMBERS(UICameraFloatDelegate);
SCRIPT_DELEGATE_MEMBERS(UICameraVectorDelegate);
SCRIPT_DELEGATE_MEMBERS(UICameraObjectDelegate);
SCRIPT_DELEGATE_MEMBERS(UICameraKeyCodeDelegate);

SCRIPT_MEMBERS(UICameraMouseOrTouch)
{
    SCRIPT_FIELD(pos);
    SCRIPT_FIELD(lastPos);
    SCRIPT_FIELD(delta);
    SCRIPT_FIELD(totalDelta);
    SCRIPT_FIELD(pressedCam);
    SCRIPT_FIELD(last);
    SCRIPT_FIELD(current);
    SCRIPT_FIELD(pressed);
    SCRIPT_FIELD(dragged);
    SCRIPT_FIELD(pressTime);
    SCRIPT_FIELD(clickTime);
    SCRIPT_FIELD(clickNotification);
    SCRIPT_FIELD(touchBegan);
    SCRIPT_FIELD(pressStarted);
    SCRIPT_FIELD(dragStarted);
    SCRIPT_METHOD(get_deltaTime);
    SCRIPT_METHOD(get_isOverUI);
}

SCRIPT_MEMBERS(UICameraDepthEntry)
{
    SCRIPT_FIELD(depth);
    SCRIPT_FIELD(hit);
    SCRIPT_FIELD(point);
    SCRIPT_FIELD(go);
}

SCRIPT_MEMBERS(UICameraSelectionChange)
{
    // Lets the engine step this object as a coroutine through MoveNext and get_Current.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(camera).NotSerialized();
    SCRIPT_FIELD(current).NotSerialized();
    SCRIPT_FIELD(state).NotSerialized();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(UICamera)
{
    SCRIPT_FIELD(eventType);
    SCRIPT_FIELD(eventsGoToColliders);
    SCRIPT_FIELD(eventReceiverMask);
    SCRIPT_FIELD(debug);
    SCRIPT_FIELD(useMouse);
    SCRIPT_FIELD(useTouch);
    SCRIPT_FIELD(allowMultiTouch);
    SCRIPT_FIELD(useKeyboard);
    SCRIPT_FIELD(useController);
    SCRIPT_FIELD(stickyTooltip);
    SCRIPT_FIELD(tooltipDelay);
    SCRIPT_FIELD(mouseDragThreshold);
    SCRIPT_FIELD(mouseClickThreshold);
    SCRIPT_FIELD(touchDragThreshold);
    SCRIPT_FIELD(touchClickThreshold);
    SCRIPT_FIELD(rangeDistance);
    SCRIPT_FIELD(scrollAxisName);
    SCRIPT_FIELD(verticalAxisName);
    SCRIPT_FIELD(horizontalAxisName);
    SCRIPT_FIELD(submitKey0);
    SCRIPT_FIELD(submitKey1);
    SCRIPT_FIELD(cancelKey0);
    SCRIPT_FIELD(cancelKey1);
    // These four are run-time state and are marked as not serialized, unlike the settings above
    // them.
    SCRIPT_FIELD(mTooltip).Private().NotSerialized();
    SCRIPT_FIELD(mCam).Private().NotSerialized();
    SCRIPT_FIELD(mTooltipTime).Private().NotSerialized();
    SCRIPT_FIELD(mNextRaycast).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(list);
    SCRIPT_STATIC_FIELD(GetKeyDown);
    SCRIPT_STATIC_FIELD(GetKeyUp);
    SCRIPT_STATIC_FIELD(GetKey);
    SCRIPT_STATIC_FIELD(GetAxis);
    SCRIPT_STATIC_FIELD(onScreenResize);
    SCRIPT_STATIC_FIELD(onCustomInput);
    SCRIPT_STATIC_FIELD(showTooltips);
    SCRIPT_STATIC_FIELD(lastTouchPosition);
    SCRIPT_STATIC_FIELD(lastWorldPosition);
    SCRIPT_STATIC_FIELD(lastHit);
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_STATIC_FIELD(currentCamera);
    SCRIPT_STATIC_FIELD(currentScheme);
    SCRIPT_STATIC_FIELD(currentTouchID);
    SCRIPT_STATIC_FIELD(currentKey);
    SCRIPT_STATIC_FIELD(currentTouch);
    SCRIPT_STATIC_FIELD(inputHasFocus);
    SCRIPT_STATIC_FIELD(mGenericHandler).Private();
    SCRIPT_STATIC_FIELD(fallThrough);
    SCRIPT_STATIC_FIELD(onClick);
    SCRIPT_STATIC_FIELD(onDoubleClick);
    SCRIPT_STATIC_FIELD(onHover);
    SCRIPT_STATIC_FIELD(onPress);
    SCRIPT_STATIC_FIELD(onSelect);
    SCRIPT_STATIC_FIELD(onScroll);
    SCRIPT_STATIC_FIELD(onDrag);
    SCRIPT_STATIC_FIELD(onDragStart);
    SCRIPT_STATIC_FIELD(onDragOver);
    SCRIPT_STATIC_FIELD(onDragOut);
    SCRIPT_STATIC_FIELD(onDragEnd);
    SCRIPT_STATIC_FIELD(onDrop);
    SCRIPT_STATIC_FIELD(onKey);
    SCRIPT_STATIC_FIELD(onTooltip);
    SCRIPT_STATIC_FIELD(onMouseMove);
    SCRIPT_STATIC_FIELD(mCurrentSelection).Private();
    SCRIPT_STATIC_FIELD(mNextSelection).Private();
    SCRIPT_STATIC_FIELD(mNextScheme).Private();
    SCRIPT_STATIC_FIELD(mSelectionWaiting).Private();
    SCRIPT_STATIC_FIELD(mSelectionCamera).Private();
    SCRIPT_STATIC_FIELD(mMouse).Private();
    SCRIPT_STATIC_FIELD(mHover).Private();
    SCRIPT_STATIC_FIELD(controller);
    SCRIPT_STATIC_FIELD(mNextEvent).Private();
    SCRIPT_STATIC_FIELD(mTouches).Private();
    SCRIPT_STATIC_FIELD(mWidth).Private();
    SCRIPT_STATIC_FIELD(mHeight).Private();
    SCRIPT_STATIC_FIELD(isDragging);
    SCRIPT_STATIC_FIELD(hoveredObject);
    SCRIPT_STATIC_FIELD(mHit).Private();
    SCRIPT_STATIC_FIELD(mHits).Private();
    SCRIPT_STATIC_FIELD(m2DPlane).Private();
    SCRIPT_STATIC_FIELD(mNotifying).Private();
    SCRIPT_METHOD(get_stickyPress);
    SCRIPT_METHOD(get_currentRay);
    SCRIPT_METHOD(get_cachedCamera);
    SCRIPT_METHOD(get_eventHandler);
    SCRIPT_METHOD(get_handlesEvents);
    SCRIPT_METHOD(get_isOverUI);
    SCRIPT_METHOD(get_selectedObject);
    SCRIPT_METHOD(set_selectedObject);
    SCRIPT_METHOD(get_genericEventHandler);
    SCRIPT_METHOD(set_genericEventHandler);
    SCRIPT_METHOD(get_touchCount);
    SCRIPT_METHOD(get_dragCount);
    SCRIPT_METHOD(get_mainCamera);
    SCRIPT_METHOD(Notify);
    SCRIPT_METHOD(Raycast);
    // The cast picks the overload taking a point and an object; the one taking a DepthEntry is not
    // registered.
    builder.Method<static_cast<bool (*)(Vector3, GameObject*)>(&UICamera::IsVisible)>("IsVisible");
    SCRIPT_METHOD(FindCameraForLayer);
    SCRIPT_METHOD(FindRootRigidbody);
    SCRIPT_METHOD(FindRootRigidbody2D);
    SCRIPT_METHOD(IsHighlighted);
    SCRIPT_METHOD(IsPressed);
    SCRIPT_METHOD(GetMouse);
    SCRIPT_METHOD(GetTouch);
    SCRIPT_METHOD(RemoveTouch);
    SCRIPT_METHOD(SetSelection);
    SCRIPT_METHOD(ShowTooltip);
    SCRIPT_METHOD(ProcessTouches);
    SCRIPT_METHOD(ProcessMouse);
    SCRIPT_METHOD(ProcessTouch);
    SCRIPT_METHOD(ProcessOthers);
    // The three overloads share one script name and differ by their parameters: two keys, four
    // keys, or an axis name.
    builder.Method<static_cast<int32_t (*)(KeyCode, KeyCode)>(&UICamera::GetDirection)>("GetDirection");
    builder.Method<static_cast<int32_t (*)(KeyCode, KeyCode, KeyCode, KeyCode)>(&UICamera::GetDirection)>(
        "GetDirection");
    builder.Method<static_cast<int32_t (*)(ScriptString*)>(&UICamera::GetDirection)>("GetDirection");
    SCRIPT_METHOD(ChangeSelection).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnApplicationPause);
    // OnEnable finds this method by its name to build the sort delegate, so the entry has to stay
    // although no script calls it directly.
    SCRIPT_METHOD(CompareFunc).Private();
}
