/*
 * Places a floating stick where a touch begins on the left half of the screen and keeps its knob
 * on that finger, within a radius. Each Update first lets HandleInput settle which touch drives
 * the stick, then moves the knob. The axes are worked out from the knob's position, so they change
 * only when Update has moved it. fingerId and m_dragging carry the drag from frame to frame.
 */
#include "Game/Input/VirtualAnalogStick.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Input/VirtualGamepadSupport.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Screen.h"

namespace
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;
}

float VirtualAnalogStick::GetHorizontalAxis()
{
    return Direction().x;
}

float VirtualAnalogStick::GetVerticalAxis()
{
    return Direction().y;
}

Vector2 VirtualAnalogStick::Direction()
{
    const Vector3 centre = get_transform()->get_position();
    const Vector3 at = Framework::Required(knob)->get_transform()->get_position();
    const Vector2 offset(at.x - centre.x, at.y - centre.y);
    // The distance is dropped: offsets of (3, 4) and (0.3, 0.4) both give (0.6, 0.8). A centred
    // knob has no direction and gives zero.
    return offset.get_magnitude() > 0.0f ? offset.get_normalized() : Vector2(0.0f, 0.0f);
}

void VirtualAnalogStick::Reset()
{
    // The knob is not moved here; the next Update without a drag puts it back on the centre.
    fingerId = -1;
    m_dragging = false;
}

bool VirtualAnalogStick::FindStartingTouch()
{
    const int32_t half = RevazErevav::Screen::get_width() / 2;
    for (const RevazErevav::Touch& touch : *RevazErevav::Input::get_touches())
    {
        // Only a touch that begins this frame can start a drag, so a finger sliding in from the
        // right half is not picked up.
        if (touch.get_phase() != RevazErevav::TouchPhase::Began || touch.get_position().x >= static_cast<float>(half))
            continue;
        const Vector3 centre = get_transform()->get_position();
        const Vector2 at = touch.get_position();
        const Vector3 world = Framework::Required(m_camera)->ScreenToWorldPoint(Vector3(at.x, at.y, centre.z));
        // The stick moves under the finger but keeps its own depth.
        get_transform()->set_position(Vector3(world.x, world.y, centre.z));
        fingerId = touch.get_fingerId();
        return true;
    }
    return false;
}

void VirtualAnalogStick::HandleInput()
{
    if (!m_dragging)
    {
        // A drag found here goes on into the loop below, which meets the same touch and keeps the
        // drag.
        m_dragging = FindStartingTouch();
        if (!m_dragging)
            return;
    }
    for (const RevazErevav::Touch& touch : *RevazErevav::Input::get_touches())
    {
        if (touch.get_fingerId() != fingerId)
            continue;
        if (touch.get_phase() == RevazErevav::TouchPhase::Ended || touch.get_phase() == RevazErevav::TouchPhase::Canceled)
            m_dragging = false;
        // The driving touch was found, so the fallback after the loop must not run; other fingers
        // have no say.
        return;
    }
    // The driving touch is gone without ending (the view lost it): the drag ends rather than
    // leaving the hero walking on its own.
    m_dragging = false;
}

void VirtualAnalogStick::Update()
{
    HandleInput();
    // The camera and the knob are required: without one the stick raises the null-reference
    // error, as a script would, rather than crashing.
    RevazErevav::Transform* knobTransform = Framework::Required(knob)->get_transform();
    const Vector3 centre = get_transform()->get_position();
    if (!m_dragging)
    {
        SetActive(background, false);
        SetActive(knob, false);
        // Hidden or not, the knob must return to the centre, or the axes would keep reporting the
        // last direction.
        knobTransform->set_position(centre);
        return;
    }
    SetActive(background, true);
    SetActive(knob, true);
    Vector2 screen(0.0f, 0.0f);
    for (const RevazErevav::Touch& touch : *RevazErevav::Input::get_touches())
    {
        // HandleInput has just ended any drag whose finger is not in the list, so a match is
        // expected here.
        if (touch.get_fingerId() == fingerId)
            screen = touch.get_position();
    }
    Vector3 at = Framework::Required(m_camera)->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
    const Vector3 offset = at - centre;
    // Too long an offset is cut to the radius with its direction kept: with radius 2, (3, 4, 0)
    // becomes (1.2, 1.6, 0).
    if (offset.get_magnitude() > m_radius)
        at = centre + offset.get_normalized() * m_radius;
    knobTransform->set_position(at);
}

SCRIPT_MEMBERS(VirtualAnalogStick)
{
    SCRIPT_FIELD(m_radius);
    SCRIPT_FIELD(m_camera);
    SCRIPT_FIELD(m_buttonCollider);
    SCRIPT_FIELD(background);
    SCRIPT_FIELD(knob);
    SCRIPT_FIELD(fingerId).Private().NotSerialized();
    SCRIPT_FIELD(m_dragging).Private().NotSerialized();
    SCRIPT_METHOD(GetHorizontalAxis);
    SCRIPT_METHOD(GetVerticalAxis);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Update);
}
