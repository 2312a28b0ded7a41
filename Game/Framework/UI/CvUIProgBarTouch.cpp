/*
 * Turns pointer input into progress bar values. Start collects the bar, the box collider and a
 * camera, and removes the component if one of them is missing. Update then sends the held mouse
 * position and the touch positions through one routine, which casts a ray at the box, rounds the
 * hit to a fifth of the box width, sets the bar and selects the object's button keys if it has
 * them.
 */
#include "Game/Framework/UI/CvUIProgBarTouch.h"

#include <algorithm>
#include <limits>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"

using RevazErevav::Component;

namespace
{
// Gives an empty string for null, so the log message can be built from exactly the references that
// may be missing.
std::string TextOf(RevazErevav::Object* object)
{
    return object != nullptr ? Framework::Utf8(object->ToString()) : std::string();
}
}

void CvUIProgBarTouch::Start()
{
    m_cachedProgBar = CvUtils::GetComponent<CvUIProgBar>(get_gameObject());
    m_cachedBoxCollider = CvUtils::GetComponent<RevazErevav::BoxCollider>(get_gameObject());
    // A camera set beforehand wins; otherwise the nearest one on this object or its parents is
    // used.
    if (!Framework::IsAlive(m_touchCamera))
        m_touchCamera = get_gameObject()->GetComponentInParent<RevazErevav::Camera>();
    // All three are needed to turn a screen point into a bar value, so lacking one makes the
    // component useless.
    if (!Framework::IsAlive(m_touchCamera) || m_cachedProgBar == nullptr || !Framework::IsAlive(m_cachedBoxCollider))
    {
        RevazErevav::Debug::Log(Framework::Text(
            std::to_string(RevazErevav::Time::get_frameCount()) + " CvUIProgBarTouch on " +
            Framework::Utf8(get_gameObject()->get_name()) +
            " is self destructing because something is unexpectantly null. m_touchCamera: " + TextOf(m_touchCamera) +
            ", m_cachedProgBar: " + TextOf(m_cachedProgBar) + ", m_cachedBoxCollider: " + TextOf(m_cachedBoxCollider)));
        // Destroys just this component; the game object and its bar stay.
        RevazErevav::Object::Destroy(this);
    }
    // This one is optional: null means that there are no keys to select.
    m_buttonKeys = FrameworkGame::ButtonKeysOf(get_gameObject());
}

void CvUIProgBarTouch::Update()
{
    using RevazErevav::Input;
    // True for as long as button 0 is held, not just on the press, so dragging keeps updating the
    // bar.
    if (Input::GetMouseButton(0))
        SetFromScreenPoint(Input::get_mousePosition());
    if (Input::get_touchCount() < 1)
        return;
    ScriptArrayOf<RevazErevav::Touch>* touches = Input::get_touches();
    // Touches are applied in order after the mouse, so when several hit the box in one frame the
    // last hit decides the value.
    for (int32_t i = 0; i < touches->GetLength(); ++i)
    {
        const RevazErevav::Vector2 position = (*touches)[i].get_position();
        // Touch positions are two-dimensional, while the ray routine takes a 3D point; z is set to
        // zero.
        SetFromScreenPoint(RevazErevav::Vector3(position.x, position.y, 0.0f));
    }
}

// Shared by mouse and touch; a point whose ray misses the box changes nothing.
void CvUIProgBarTouch::SetFromScreenPoint(RevazErevav::Vector3 position)
{
    RevazErevav::RaycastHit hit{};
    // The ray is tested against this one collider, so other colliders in front of the box do not
    // block it, and the distance is practically unlimited.
    if (!m_cachedBoxCollider->Raycast(m_touchCamera->ScreenPointToRay(position), hit,
                                      std::numeric_limits<float>::max()))
        return;
    // The bounds are in world space, like the hit point, so the two can be subtracted; just x
    // counts, which suits a bar that runs along the world x axis.
    const RevazErevav::Bounds area = m_cachedBoxCollider->get_bounds();
    const float min = area.get_min().x;
    const float max = area.get_max().x;
    // With min 2, max 12 and a hit at x 6.4, this is 4.4 * 5 / 10 = 2.2, rounded to step 2, and
    // the bar becomes 0.4. A hit at x 2.3 gives 0.15 and so step 0, which lets the user empty the
    // bar.
    const int32_t steps = RevazErevav::Mathf::RoundToInt((hit.get_point().x - min) * 5.0f / (max - min));
    // Dividing as float keeps the fraction, which integer division would drop; the clamp keeps the
    // result within 0 and 1.
    m_cachedProgBar->set_pctFull(std::clamp(static_cast<float>(steps) / 5.0f, 0.0f, 1.0f));
    if (m_buttonKeys != nullptr)
        FrameworkGame::SelectButtonKeys(m_buttonKeys);
}

SCRIPT_MEMBERS(CvUIProgBarTouch)
{
    // Asks the engine to have both components on the object, though Start still checks for them.
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<RevazErevav::BoxCollider>());
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<CvUIProgBar>());
    // The camera is the one serialized reference; the other three are found again in Start.
    SCRIPT_FIELD(m_touchCamera);
    SCRIPT_FIELD(m_cachedProgBar).NotSerialized();
    SCRIPT_FIELD(m_cachedBoxCollider).NotSerialized();
    SCRIPT_FIELD(m_buttonKeys).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
