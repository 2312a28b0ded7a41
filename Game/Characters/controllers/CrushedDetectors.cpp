/*
 * Starts a character's death when level geometry presses into it, by two separate means. The box
 * and sphere detectors keep a scaled collider on a kinematic body, fitted to their controller
 * through the hooks get_controllerCollider and ResizeAndReposition, and lasting contacts go
 * through CrushIfCrushing to the BaseCharacter above them. The hero's detector has no such
 * collider to fit and casts rays across its own box instead. The derived Start methods call the
 * base one first, as it demands the rigidbody and copies the controller's layer.
 */
#include "Game/Characters/controllers/CrushedDetectors.h"

#include <algorithm>

#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Characters/controllers/RigidbodySphereController.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
// Layers 10 and 16 crush; layer 28, which the hit simulator's ground mask also holds, does not.
bool LayerCrushes(SE::Collider* other)
{
    const int32_t layer = other->get_gameObject()->get_layer();
    return layer == 10 || layer == 16;
}
}

// A sleeping body stops reporting lasting contacts, and the crush test depends on those, so the
// body is woken in every frame and every fixed step.
void BaseCrushedDetector::WakeBody()
{
    if (auto* body = get_gameObject()->GetComponent<SE::Rigidbody>())
        body->WakeUp();
}

void BaseCrushedDetector::Start()
{
    Framework::Required(get_gameObject()->GetComponent<SE::Rigidbody>())->set_isKinematic(true);
    get_gameObject()->set_layer(get_controllerCollider()->get_gameObject()->get_layer());
}

void BaseCrushedDetector::Update()
{
    ResizeAndReposition();
    WakeBody();
}

void BaseCrushedDetector::FixedUpdate()
{
    WakeBody();
}

// Runs again for as long as the contact lasts, so StartDeath can be reached repeatedly for one
// crush. Without a BaseCharacter on this object or above it, nothing happens.
void BaseCrushedDetector::CrushIfCrushing(SE::Collider* other)
{
    if (!LayerCrushes(other))
        return;
    if (auto* character = get_gameObject()->GetComponentInParent<BaseCharacter>())
        character->StartDeath();
}

void BaseCrushedDetector::OnCollisionStay(SE::Collision* collision)
{
    CrushIfCrushing(collision->get_collider());
}

// ---------------------------------------------------------------------------------------------
// Box

SE::Collider* BoxCrushedDetector::get_controllerCollider()
{
    return ScriptCastTo<SE::Collider>(Framework::Required(m_boxController)->get_gameObject()->get_collider());
}

void BoxCrushedDetector::Start()
{
    BaseCrushedDetector::Start();
    m_crushedDectectorBox = ScriptCastTo<SE::BoxCollider>(get_gameObject()->get_collider());
    // Without a box collider the detector stays idle in ResizeAndReposition too, which makes the
    // same test.
    if (m_crushedDectectorBox == nullptr)
        return;
    const Vector3 size = m_crushedDectectorBox->get_size();
    m_radius = std::min(size.x, size.y) * 0.49f;
    // Not tested for null because the base Start has already required this component.
    SE::Rigidbody* body = get_gameObject()->GetComponent<SE::Rigidbody>();
    Framework::LogInfo(std::to_string(GameTime::get_fixedFrameCount()) + " BoxCrushedDetector has rigidbody: " +
                       Framework::Utf8(body->get_name()));
}

void BoxCrushedDetector::ResizeAndReposition()
{
    if (m_crushedDectectorBox == nullptr)
        return;
    // Follows the controller's present size, which may change during play. A controller of 1 x 2
    // with m_scale 0.8 gives a box of 0.8 x 1.6 and a radius of 0.8 * 0.49 = 0.392.
    const Vector2 s = m_boxController->get_size() * m_scale;
    // The depth is fixed and takes no part in the scaling, so the box reaches geometry at
    // differing z.
    const Vector3 wanted(s.x, s.y, 255.0f);
    if (m_crushedDectectorBox->get_size() != wanted)
    {
        m_crushedDectectorBox->set_size(wanted);
        m_radius = std::min(s.x, s.y) * 0.49f;
    }
}

void BoxCrushedDetector::FixedUpdate()
{
    // The override replaces the base step, so the wake-up has to be called explicitly. Position is
    // followed here in the fixed step, while the size is refreshed per frame in Update.
    BaseCrushedDetector::FixedUpdate();
    const Vector3 centre = m_boxController->get_bounds().get_center();
    if (get_transform()->get_position() != centre)
        get_transform()->set_position(centre);
}

void BoxCrushedDetector::OnTriggerStay(SE::Collider* c)
{
    Framework::LogInfo(std::to_string(GameTime::get_fixedFrameCount()) + " OnTriggerStay(" +
                       Framework::Utf8(c->get_name()) + ")");
    CrushIfCrushing(c);
}

// Only logs; death comes from the lasting contact in OnCollisionStay. A null contact array counts
// as empty and leaves just the opening sentence.
void BoxCrushedDetector::OnCollisionEnter(SE::Collision* collision)
{
    std::string text = "CrushedDetector collided with something.";
    ScriptArrayOf<SE::ContactPoint>* contacts = collision->get_contacts();
    const int32_t count = contacts != nullptr ? static_cast<int32_t>(contacts->GetLength()) : 0;
    for (int32_t i = 0; i < count; ++i)
        text += " Hit: " + Framework::Utf8((*contacts)[i].get_otherCollider()->get_name());
    Framework::LogInfo(text);
}

// ---------------------------------------------------------------------------------------------
// Sphere

SE::Collider* SphereCrushedDetector::get_controllerCollider()
{
    return ScriptCastTo<SE::Collider>(Framework::Required(m_sphereController)->get_gameObject()->get_collider());
}

void SphereCrushedDetector::Start()
{
    BaseCrushedDetector::Start();
    m_crushedDectectorSphere = ScriptCastTo<SE::SphereCollider>(get_gameObject()->get_collider());
    // Fetched once, so a collider that replaces the controller's later on is not noticed.
    m_sphereControllerCollider = ScriptCastTo<SE::SphereCollider>(get_controllerCollider());
}

void SphereCrushedDetector::ResizeAndReposition()
{
    if (m_crushedDectectorSphere == nullptr || m_sphereControllerCollider == nullptr)
        return;
    const float r = m_scale * m_sphereControllerCollider->get_radius();
    // With m_scale 0.8 and a controller radius of 0.5 the target is 0.4. While the radius already
    // matches, neither it nor the position is touched.
    if (m_crushedDectectorSphere->get_radius() == r)
        return;
    m_crushedDectectorSphere->set_radius(r);
    const Vector3 centre = m_crushedDectectorSphere->get_bounds().get_center();
    if (get_transform()->get_position() != centre)
        get_transform()->set_position(centre);
}

// ---------------------------------------------------------------------------------------------
// The hero's

void TobbinCrushedDetector::Awake()
{
    m_characterController = get_gameObject()->GetComponent<BaseBoxController>();
}

// The character is required only once a crush is found, so a missing reference shows up at that
// moment and not earlier.
void TobbinCrushedDetector::CheckForCrush()
{
    if (RaycastCheck())
        Framework::Required(m_baseCharacter)->StartDeath();
}

// Casts from the middle of each side across to the opposite one and reports a crush at the first
// hit that is near enough. The cast must succeed before the distance is read, since all four share
// one hit record.
bool TobbinCrushedDetector::RaycastCheck()
{
    BaseBoxController* box = Framework::Required(m_characterController);
    const float w = box->get_width();
    const float h = box->get_height();
    // Equals w * (1 + m_scale) / 2, the same form as reachY. With w 1 and m_scale 0.8 it is 0.9,
    // so geometry reaching no more than 0.1 in from the far side is tolerated; at m_scale 1 that
    // margin vanishes.
    const float reachX = w + w * (1.0f - m_scale) * -0.5f;
    const float reachY = h * (1.0f + m_scale) / 2.0f;
    const Vector2 right = box->get_right();
    const Vector2 up = box->get_up();
    SE::RaycastHit hit{};
    if (PlaneRaycast(box->get_leftCenterPosition(), right, hit, w, _crushingLayers) && hit.get_distance() < reachX)
        return true;
    if (PlaneRaycast(box->get_rightCenterPosition(), -right, hit, w, _crushingLayers) && hit.get_distance() < reachX)
        return true;
    if (PlaneRaycast(box->get_topCenterPosition(), -up, hit, h, _crushingLayers) && hit.get_distance() < reachY)
        return true;
    return PlaneRaycast(box->get_bottomCenterPosition(), up, hit, h, _crushingLayers) && hit.get_distance() < reachY;
}
}

SCRIPT_MEMBERS(Corvane::Speck::ICrushedDetector)
{
}

SCRIPT_MEMBERS(Corvane::Speck::BaseCrushedDetector)
{
    // Abstract because the controller's collider and the fitting of the detector are supplied by
    // the box and sphere classes.
    builder.Abstract();
    SCRIPT_FIELD(m_scale).Protected().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnTriggerStay);
}

SCRIPT_MEMBERS(Corvane::Speck::BoxCrushedDetector)
{
    SCRIPT_FIELD(m_boxController).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_radius).Private().NotSerialized();
    SCRIPT_FIELD(m_crushedDectectorBox).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnCollisionEnter);
}

SCRIPT_MEMBERS(Corvane::Speck::SphereCrushedDetector)
{
    SCRIPT_FIELD(m_sphereController).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_crushedDectectorSphere).Private().NotSerialized();
    SCRIPT_FIELD(m_sphereControllerCollider).Private().NotSerialized();
    // Start alone is listed; the per-frame and contact methods are registered with the base class.
    SCRIPT_METHOD(Start);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinCrushedDetector)
{
    SCRIPT_FIELD(m_baseCharacter).Private().Attribute<RevazErevav::SerializeField>();
    // A scale of its own, separate from the one in BaseCrushedDetector: here it shortens the rays'
    // reach and sizes no collider.
    SCRIPT_FIELD(m_scale).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_characterController).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(CheckForCrush);
    SCRIPT_METHOD(RaycastCheck);
}
