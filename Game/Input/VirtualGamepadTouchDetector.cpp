/*
 * Polls the mouse and the touches in Update, casts a ray from each pointer through the touch
 * camera, and reports only changes of the touched state. HitsAny answers for one screen point;
 * Update joins the answers into one flag and compares it with the flag kept from the last frame.
 * On a difference it runs a delegate list and sends "OnPress" to the game object. Awake has to
 * fill the collider array before Update walks it.
 */
#include "Game/Input/VirtualGamepadTouchDetector.h"

#include <limits>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace
{
using RevazErevav::Vector3;
}

namespace Corvane::Speck
{
void VirtualGamepadTouchDetector::Awake()
{
    // Gathered once, so a collider added to the children later is not hit-tested.
    m_cachedColliders = get_gameObject()->GetComponentsInChildren<RevazErevav::Collider>();
}

bool VirtualGamepadTouchDetector::HitsAny(Vector3 screenPoint)
{
    // A detector in a prefab cannot name the scene's camera: it takes the one that draws its
    // layer, looked up at its first touch, once the scene's cameras are all awake.
    if (!Framework::IsAlive(m_touchCamera))
        m_touchCamera = RIRITools::FindCameraForLayer(get_gameObject()->get_layer());
    if (!Framework::IsAlive(m_touchCamera))
        return false;
    const RevazErevav::Ray ray = m_touchCamera->ScreenPointToRay(screenPoint);
    for (RevazErevav::Collider* collider : *m_cachedColliders)
    {
        // Each collider is tested alone against the ray, so other objects in front of it do not
        // block the touch.
        RevazErevav::RaycastHit hit{};
        if (collider->Raycast(ray, hit, std::numeric_limits<float>::infinity()))
            return true;
    }
    return false;
}

void VirtualGamepadTouchDetector::Update()
{
    bool touched = RevazErevav::Input::GetMouseButton(0) && HitsAny(RevazErevav::Input::get_mousePosition());
    for (const RevazErevav::Touch& touch : *RevazErevav::Input::get_touches())
    {
        // One hit is enough: a second finger on the control changes nothing, and the press ends
        // only when the last pointer leaves.
        if (touched)
            break;
        touched = HitsAny(Vector3(touch.get_position().x, touch.get_position().y, 0.0f));
    }
    if (touched == m_touchedLastFrame)
        return;
    m_touchedLastFrame = touched;
    EventDelegate::Execute(touched ? m_onStartTouchDelegate : m_onStopTouchDelegate);
    get_gameObject()->SendMessage(Framework::Text("OnPress"), Framework::BoxBool(touched),
                                  RevazErevav::SendMessageOptions::DontRequireReceiver);
}
}

SCRIPT_MEMBERS(Corvane::Speck::VirtualGamepadTouchDetector)
{
    SCRIPT_FIELD(m_touchCamera);
    SCRIPT_FIELD(m_onStartTouchDelegate);
    SCRIPT_FIELD(m_onStopTouchDelegate);
    SCRIPT_FIELD(m_cachedColliders).Private().NotSerialized();
    SCRIPT_FIELD(m_touchedLastFrame).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
