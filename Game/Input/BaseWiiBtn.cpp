/*
 * Gives pointer buttons their shared parts: a camera that is found again when lost, the raising of
 * clicks, and the world positions a hit test compares.
 */
#include "Game/Input/BaseWiiBtn.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Input/PointerButtonSupport.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
BaseWiiBtn::BaseWiiBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera)
    : m_camera(Present(camera) ? camera : CameraOnOrAbove(transform))
{
    // Set in the body because the member belongs to the base class; the camera lookup above
    // therefore uses the parameter, as the member is not filled yet.
    m_transform = transform;
}

RevazErevav::Camera* BaseWiiBtn::get_camera()
{
    // The lookup can fail too, so the result may be null and the next call tries again.
    if (!Present(m_camera))
        m_camera = CameraOnOrAbove(m_transform);
    return m_camera;
}

void BaseWiiBtn::SetCamera(RevazErevav::Camera* camera)
{
    if (Present(camera))
        m_camera = camera;
}

void BaseWiiBtn::Click()
{
    RaiseEvent(Clicked);
    // The event arguments are allocated only when somebody listens.
    if (!GotClicked.empty())
        RaiseEvent<ScriptObject*, ScriptObject*>(GotClicked, this, ScriptNew<System::EventArgs>());
}

bool BaseWiiBtn::PointerInWorld(RevazErevav::Vector2& point)
{
    RevazErevav::Camera* camera = get_camera();
    // On false the caller's point is left untouched.
    if (camera == nullptr || !camera->get_enabled())
        return false;
    const RevazErevav::Vector3 world = camera->ScreenToWorldPoint(RevazErevav::Input::get_mousePosition());
    point = RevazErevav::Vector2(world.x, world.y);
    return true;
}

RevazErevav::Vector2 BaseWiiBtn::Centre(RevazErevav::Vector2 offset)
{
    // The offset is added along the world's axes, without the transform's rotation or scale:
    // position (3, 2) with offset (0.5, -1) gives (3.5, 1).
    const RevazErevav::Vector3 position = m_transform->get_position();
    return RevazErevav::Vector2(position.x + offset.x, position.y + offset.y);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseWiiBtn)
{
    builder.Abstract();
    Corvane::UI::DeclareButtonContracts(builder);
    SCRIPT_FIELD(m_camera);
    // The transform is the contract base's member, seen as the class's own.
    builder.Field("m_transform", static_cast<RevazErevav::Transform* Corvane::Speck::BaseWiiBtn::*>(
                                     &Corvane::Speck::BaseWiiBtn::m_transform));
}
