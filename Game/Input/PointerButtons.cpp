/*
 * Makes clickable areas in world space, round or rectangular, that poll the mouse once per update.
 * The Cv components hold the scene's settings, build their button object on first use and call its
 * UpdateButton each Update. The button turns the pointer into a world point through its camera,
 * tests it against an area around its transform, and raises the click events on a hit. Cameras are
 * looked up on or above the transform when none is set or the known one has gone.
 */
#include "Game/Input/PointerButtons.h"

#include "ScriptEngine/Input.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace
{
// Local to this source. Including PointerButtonSupport.h here as well would make calls to both
// helpers ambiguous, since it declares the same names in the enclosing namespace.
RevazErevav::Camera* CameraOnOrAbove(RevazErevav::Transform* transform)
{
    if (transform == nullptr || !Framework::IsAlive(transform))
        return nullptr;
    return transform->get_gameObject()->GetComponentInParent<RevazErevav::Camera>();
}

bool Present(RevazErevav::Object* object)
{
    return object != nullptr && Framework::IsAlive(object);
}
}

// The lookup uses the argument because m_transform is set only in the body, after the initializers
// have run.
BaseWiiBtn::BaseWiiBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera)
    : m_camera(Present(camera) ? camera : CameraOnOrAbove(transform))
{
    m_transform = transform;
}

RevazErevav::Camera* BaseWiiBtn::get_camera()
{
    // A lost camera is replaced here, and a failed lookup is tried again on the next call.
    if (!Present(m_camera))
        m_camera = CameraOnOrAbove(m_transform);
    return m_camera;
}

void BaseWiiBtn::SetCamera(RevazErevav::Camera* camera)
{
    // A null or dead camera is ignored, so the button keeps the one it has.
    if (Present(camera))
        m_camera = camera;
}

void BaseWiiBtn::Click()
{
    RaiseEvent(Clicked);
    // Clicked is raised first. The event arguments are created only when GotClicked has a
    // listener.
    if (!GotClicked.empty())
        RaiseEvent<ScriptObject*, ScriptObject*>(GotClicked, this, ScriptNew<System::EventArgs>());
}

// Writes the point only when it returns true, so callers must not read it after false. A missing
// or disabled camera means no pointer, and so no click. The depth is dropped, as hits are tested
// in x and y only.
bool BaseWiiBtn::PointerInWorld(RevazErevav::Vector2& point)
{
    RevazErevav::Camera* camera = get_camera();
    if (camera == nullptr || !camera->get_enabled())
        return false;
    const RevazErevav::Vector3 world = camera->ScreenToWorldPoint(RevazErevav::Input::get_mousePosition());
    point = RevazErevav::Vector2(world.x, world.y);
    return true;
}

RevazErevav::Vector2 BaseWiiBtn::Centre(RevazErevav::Vector2 offset)
{
    const RevazErevav::Vector3 position = m_transform->get_position();
    return RevazErevav::Vector2(position.x + offset.x, position.y + offset.y);
}

WiiBtn::WiiBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera, float radius, RevazErevav::Vector2 offset)
    : BaseWiiBtn(transform, camera), m_offset(offset), m_radius(radius)
{
}

void WiiBtn::UpdateButton()
{
    // Only the frame of the press counts, so holding the button down or dragging into the circle
    // does not click.
    if (!RevazErevav::Input::GetMouseButtonDown(0))
        return;
    RevazErevav::Vector2 point;
    if (!PointerInWorld(point))
        return;
    const RevazErevav::Vector2 centre = Centre(m_offset);
    // The edge is outside: with a radius of 0.5, a distance of 0.49 clicks and 0.5 does not.
    if (RevazErevav::Vector2::Distance(point, centre) < m_radius)
        Click();
}

WiiRectBtn::WiiRectBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera, RevazErevav::Vector2 size,
                       RevazErevav::Vector2 offset)
    : BaseWiiBtn(transform, camera), m_size(size), m_offset(offset)
{
}

void WiiRectBtn::UpdateButton()
{
    bool hover = false;
    RevazErevav::Vector2 point;
    // Hover here means pressed and inside, not just pointing. Releasing, leaving the area or
    // losing the camera all turn it off.
    if (RevazErevav::Input::GetMouseButton(0) && PointerInWorld(point))
    {
        const RevazErevav::Vector2 centre = Centre(m_offset);
        const float halfWidth = m_size.x * 0.5f;
        const float halfHeight = m_size.y * 0.5f;
        // The size is the full extent and the edges count as inside: size 2 by 1 around (3, 0)
        // covers x from 2 to 4 and y from -0.5 to 0.5.
        if (point.x >= centre.x - halfWidth && point.x <= centre.x + halfWidth && point.y >= centre.y - halfHeight &&
            point.y <= centre.y + halfHeight)
        {
            // A press that began outside and was dragged in gives hover but no click.
            if (RevazErevav::Input::GetMouseButtonDown(0))
                Click();
            hover = true;
        }
    }
    // OnHover goes out only when the state changes, not each frame, and after any click of the
    // same frame. The new state is stored before the message is sent.
    if (hover != m_hoverLastFrame)
    {
        m_hoverLastFrame = hover;
        m_transform->get_gameObject()->SendMessage(Framework::Text("OnHover"), Framework::BoxBool(hover),
                                                   RevazErevav::SendMessageOptions::DontRequireReceiver);
    }
}

void CvBaseWiiBtn::SetCamera(RevazErevav::Camera* camera)
{
    // Unlike the button's own setter, this stores a null too; FindCamera then searches again,
    // while an existing button keeps its camera.
    m_camera = camera;
    if (BaseWiiBtn* button = get_baseWiiBtn())
        button->SetCamera(camera);
}

RevazErevav::Camera* CvBaseWiiBtn::FindCamera()
{
    if (!Present(m_camera))
        m_camera = CameraOnOrAbove(get_transform());
    return m_camera;
}

Corvane::UI::UIBtn* CvWiiBtn::get_button()
{
    // Created once, with copies of the radius and offset, so later changes to those fields do not
    // reach the existing button.
    if (m_wiiButton == nullptr)
        m_wiiButton = ScriptNew<WiiBtn>(get_transform(), FindCamera(), m_radius, m_offset);
    return m_wiiButton;
}

void CvWiiBtn::Update()
{
    // Called for its effect: it makes sure m_wiiButton exists before the next line uses it.
    get_button();
    m_wiiButton->UpdateButton();
}

Corvane::UI::UIBtn* CvWiiRectBtn::get_button()
{
    if (m_wiiButton == nullptr)
        m_wiiButton = ScriptNew<WiiRectBtn>(get_transform(), FindCamera(), m_size, m_offset);
    return m_wiiButton;
}

void CvWiiRectBtn::Awake()
{
    // Builds the button before the first Update; the round version waits until its first use.
    get_button();
}

void CvWiiRectBtn::Update()
{
    get_button();
    m_wiiButton->UpdateButton();
}

void WiiDisableHomeButtonAction::Reset()
{
    m_description = Framework::Text("Unchecked, will allow the Home button on the Wii U. Checked, will disable it.");
    m_disableHomeButton = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseWiiBtn)
{
    // Abstract, since the area test belongs to the round and rectangular classes.
    builder.Abstract();
    Corvane::UI::DeclareButtonContracts(builder);
    SCRIPT_FIELD(m_camera);
    // The transform is the contract base's member, seen as the class's own.
    builder.Field("m_transform", static_cast<RevazErevav::Transform* Corvane::Speck::BaseWiiBtn::*>(
                                     &Corvane::Speck::BaseWiiBtn::m_transform));
}

SCRIPT_MEMBERS(Corvane::Speck::WiiBtn)
{
    SCRIPT_FIELD(m_offset);
    SCRIPT_FIELD(m_radius);
}

SCRIPT_MEMBERS(Corvane::Speck::WiiRectBtn)
{
    SCRIPT_FIELD(m_hoverLastFrame);
    SCRIPT_FIELD(m_size);
    SCRIPT_FIELD(m_offset);
}

SCRIPT_MEMBERS(Corvane::Speck::CvBaseWiiBtn)
{
    SCRIPT_FIELD(m_camera);
    SCRIPT_METHOD(SetCamera);
}

SCRIPT_MEMBERS(Corvane::Speck::CvWiiBtn)
{
    SCRIPT_FIELD(m_radius);
    SCRIPT_FIELD(m_offset);
    // Built at run time from the two fields above, so it is not saved with the scene.
    SCRIPT_FIELD(m_wiiButton).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::CvWiiRectBtn)
{
    SCRIPT_FIELD(m_size);
    SCRIPT_FIELD(m_offset);
    SCRIPT_FIELD(m_wiiButton).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::CvWiiBtnAssignCamera)
{
    SCRIPT_FIELD(m_cameraNameToAssign);
}

SCRIPT_MEMBERS(Corvane::Speck::UICameraToggler)
{
    SCRIPT_FIELD(m_gamepadCamera);
    SCRIPT_METHOD(OnEnable);
}

SCRIPT_MEMBERS(Corvane::Speck::WiiDisableHomeButtonAction)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_disableHomeButton);
}
