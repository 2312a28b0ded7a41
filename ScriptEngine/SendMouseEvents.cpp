/*
 * Finds what lies under the pointer in three slots (GUI, 3D, 2D) and turns the changes between
 * calls into mouse messages. DoSendMouseEvents refills m_CurrentHit from the cameras, then passes
 * each slot to SendEvents. SendEvents compares it with m_LastHit for hovering and with
 * m_MouseDownHit for presses, and both arrays carry that state over to the next call. The slots
 * are independent, so one pointer position can message up to three objects.
 */
#include "ScriptEngine/SendMouseEvents.h"

#include <cmath>
#include <limits>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/GUIElements.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
namespace
{
// A mask, not a layer number: 4 is 1 << 2, so and-ing with its complement takes layer 2 out of the
// raycasts.
constexpr int32_t kIgnoreRaycastLayerBit = 4;

// A camera that clears to a skybox or colour paints over what earlier cameras drew, so a miss
// through it must also drop their hits. With other clear flags the earlier picture stays visible
// and the earlier hit stands.
bool ClearsTheScreen(Camera* camera)
{
    const CameraClearFlags flags = camera->get_clearFlags();
    return flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor;
}

// A collider that belongs to a body reports the body's object, so several colliders on one body
// act as a single target.
GameObject* BodyOrColliderObject(Component* body, Component* collider)
{
    return Object::op_Implicit(body) ? body->get_gameObject() : collider->get_gameObject();
}
} // namespace

// Each message checks its target again: a handler may destroy the object (DestroyImmediate)
// between two messages of one call, and a message to it then would raise and end the call,
// leaving the other slots without their messages and their history.
void SendMouseEvents::SendIfAlive(HitInfo& hit, const char* name)
{
    if (HitInfo::op_Implicit(hit))
        hit.SendMessage(ScriptRuntime::StringNewUTF8(name));
}

void SendMouseEvents::HitInfo::SendMessage(ScriptString* name)
{
    target->SendMessage(name, nullptr, SendMessageOptions::DontRequireReceiver);
}

bool SendMouseEvents::HitInfo::Compare(HitInfo lhs, HitInfo rhs)
{
    return lhs.target == rhs.target && lhs.camera == rhs.camera;
}

bool SendMouseEvents::HitInfo::op_Implicit(HitInfo exists)
{
    return static_cast<bool>(exists.target) && static_cast<bool>(exists.camera);
}

// m_LastHit stands for all four arrays made here; m_Cameras is sized separately, as its length
// follows the camera count.
void SendMouseEvents::MakeStatics()
{
    if (m_LastHit != nullptr)
        return;
    m_LastHit = ScriptNewArray<HitInfo>(3);
    m_MouseDownHit = ScriptNewArray<HitInfo>(3);
    m_CurrentHit = ScriptNewArray<HitInfo>(3);
    m_MouseRayHits2D = ScriptNewArray<RaycastHit2D>(1);
}

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras)
{
    MakeStatics();
    const Vector3 mouse = Input::get_mousePosition();
    int32_t count = Camera::get_allCamerasCount();
    // The array is reused between calls and made anew only when the number of cameras changes.
    if (m_Cameras == nullptr || m_Cameras->GetLength() != count)
        m_Cameras = ScriptNewArray<Camera*>(count);
    count = Camera::GetAllCameras(m_Cameras);
    for (int32_t i = 0; i < 3; ++i)
        (*m_CurrentHit)[i] = HitInfo();

    // When this block is skipped the slots stay empty, yet SendEvents still runs below, so an
    // object hovered before gets its OnMouseExit.
    if (mouseUsed == 0 && count >= 1)
    {
        // Cameras are taken in array order and write to the same slots, so a later camera's hit
        // replaces an earlier one's.
        for (int32_t index = 0; index < count; ++index)
        {
            Camera* camera = (*m_Cameras)[index];
            if (!Object::op_Implicit(camera))
                continue;
            if (skipRTCameras != 0 && Object::op_Implicit(camera->get_targetTexture()))
                continue;
            if (!camera->get_vaderRect().Contains(mouse))
                continue;

            // A camera with a GUI layer writes its slot even on a miss, which clears an earlier
            // camera's GUI hit; a camera without one leaves the slot alone.
            if (GUILayer* layer = camera->GetComponent<GUILayer>(); Object::op_Implicit(layer))
            {
                GUIElement* element = layer->HitTest(mouse);
                HitInfo hit;
                if (Object::op_Implicit(element))
                {
                    hit.target = element->get_gameObject();
                    hit.camera = camera;
                }
                (*m_CurrentHit)[m_HitIndexGUI] = hit;
            }
            // Tested after the GUI layer, so an empty event mask turns off only the physics slots.
            if (camera->get_eventMask() == 0)
                continue;

            const Ray ray = camera->ScreenPointToRay(mouse);
            const float z = ray.get_direction().z;
            // Stretches the clip depth along the slanted ray: near 1, far 101 and z 0.5 give 100 /
            // 0.5 = 200. A z close to zero would make the division meaningless, so the length
            // becomes infinite.
            const float distance = Mathf::Approximately(0.0f, z)
                                       ? std::numeric_limits<float>::infinity()
                                       : std::fabs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / z);
            // A layer counts only if the camera both draws it and accepts events for it.
            const int32_t mask = camera->get_cullingMask() & camera->get_eventMask() & ~kIgnoreRaycastLayerBit;

            RaycastHit hit3D;
            if (Physics::Raycast(ray, hit3D, distance + 1.0f, mask))
            {
                HitInfo hit;
                hit.target = BodyOrColliderObject(hit3D.get_rigidbody(), hit3D.get_collider());
                hit.camera = camera;
                (*m_CurrentHit)[m_HitIndexPhysics3D] = hit;
            }
            else if (ClearsTheScreen(camera))
            {
                (*m_CurrentHit)[m_HitIndexPhysics3D] = HitInfo();
            }

            // The buffer holds one element, so the result is 1 for a hit and 0 for none.
            if (Physics2D::GetRayIntersectionNonAlloc(ray, m_MouseRayHits2D, distance, mask) == 1)
            {
                const RaycastHit2D& found = (*m_MouseRayHits2D)[0];
                HitInfo hit;
                hit.target = BodyOrColliderObject(found.get_rigidbody(), found.get_collider());
                hit.camera = camera;
                (*m_CurrentHit)[m_HitIndexPhysics2D] = hit;
            }
            else if (ClearsTheScreen(camera))
            {
                (*m_CurrentHit)[m_HitIndexPhysics2D] = HitInfo();
            }
        }
    }
    for (int32_t i = 0; i < 3; ++i)
        SendEvents(i, (*m_CurrentHit)[i]);
}

// Handles the button first and the hover second, both against the state kept for slot i.
void SendMouseEvents::SendEvents(int32_t i, HitInfo hit)
{
    // Scripts may call this by name before the first frame's DoSendMouseEvents made the slots,
    // and with any slot number: the slots are made first, and a number past them raises as an
    // array index would.
    MakeStatics();
    if (i < 0 || i >= m_LastHit->GetLength())
        ScriptRuntime::RaiseIndexOutOfRange();
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    // A reference into the array, so the assignments below last until the next call.
    HitInfo& pressed = (*m_MouseDownHit)[i];
    if (down)
    {
        if (HitInfo::op_Implicit(hit))
        {
            pressed = hit;
            SendIfAlive(pressed, "OnMouseDown");
        }
    }
    else if (!held)
    {
        if (HitInfo::op_Implicit(pressed))
        {
            // Sent only if the release happens over the same target through the same camera as the
            // press, and ahead of OnMouseUp, which goes out wherever the pointer is.
            if (HitInfo::Compare(hit, pressed))
                SendIfAlive(pressed, "OnMouseUpAsButton");
            SendIfAlive(pressed, "OnMouseUp");
            pressed = HitInfo();
        }
    }
    else
    {
        // The drag goes to the object that was pressed, even after the pointer has left it.
        SendIfAlive(pressed, "OnMouseDrag");
    }

    HitInfo& last = (*m_LastHit)[i];
    // Two empty hits also compare equal; SendIfAlive then sends nothing.
    if (HitInfo::Compare(hit, last))
    {
        SendIfAlive(hit, "OnMouseOver");
    }
    else
    {
        SendIfAlive(last, "OnMouseExit");
        SendIfAlive(hit, "OnMouseEnter");
        SendIfAlive(hit, "OnMouseOver");
    }
    last = hit;
}

SCRIPT_MEMBERS(SendMouseEvents::HitInfo)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(camera);
    SCRIPT_METHOD(SendMessage);
    SCRIPT_METHOD(Compare);
    SCRIPT_METHOD(op_Implicit);
}

SCRIPT_MEMBERS(SendMouseEvents)
{
    builder.Sealed();
    SCRIPT_STATIC_FIELD(m_LastHit).Private();
    SCRIPT_STATIC_FIELD(m_MouseDownHit).Private();
    SCRIPT_STATIC_FIELD(m_CurrentHit).Private();
    SCRIPT_STATIC_FIELD(m_MouseRayHits2D).Private();
    SCRIPT_STATIC_FIELD(m_Cameras).Private();
    SCRIPT_METHOD(DoSendMouseEvents);
    SCRIPT_METHOD(SendEvents).Private();
}
}
