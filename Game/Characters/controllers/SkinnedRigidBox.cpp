/*
 * Moves a box collider's transform by casting the box first and placing it just short of what it
 * meets. FixedUpdate turns the stored velocity into a displacement for Move, which goes sideways
 * first, over steps and slopes, then vertically, and last restores the gap below. Contacts
 * reported by physics enter through HandleCollision, which feeds the same Move. Position writes go
 * through set_position, which stops a disabled box and a value that is not finite; GoToGround
 * alone writes the transform itself. The ground search and the bottom gap share one hit buffer, so
 * its content lasts only until the next of those calls.
 */
#include "Game/Characters/controllers/SkinnedRigidBox.h"

#include <cmath>

#include "Game/Characters/NoGrabOrSlide.h"
#include "Game/Characters/controllers/Box.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::RaycastHit;
using SE::Vector2;
using SE::Vector3;

namespace
{
const Vector2 kBoxWorldRight(1.0f, 0.0f);
const Vector2 kBoxWorldUp(0.0f, 1.0f);

// A quarter turn counterclockwise: (1, 0) becomes (0, 1). Together with the opposite turn below it
// gives the two directions along a surface from its normal.
Vector2 BoxTurned90(Vector2 n)
{
    return Vector2(-n.y, n.x);
}

Vector2 BoxTurnedMinus90(Vector2 n)
{
    return Vector2(n.y, -n.x);
}

// Made once: the mover allocates nothing per move.
ScriptString* HandleHitName()
{
    static ScriptString* name = ScriptRuntime::StringNewUTF8("HandleHit");
    return name;
}

ScriptString* EmptyBlockingName()
{
    static ScriptString* name = ScriptRuntime::StringNewUTF8("");
    return name;
}

// A move or a place that is no finite number would put the body at no number for good (every
// later cast and move starts from there): it is refused with an error and the body stays.
bool FiniteOrRefused(SE::GameObject* body, Vector2 v, const char* what)
{
    if (IsFinite(v))
        return true;
    Framework::LogError("The box controller of " + Framework::Utf8(body->get_name()) + " cannot " + what + " (" +
                        ScriptRuntime::FormatFloat(v.x, "") + ", " + ScriptRuntime::FormatFloat(v.y, "") +
                        "), which is not finite; it stays where it is.");
    return false;
}
}

SkinnedRigidBox::SkinnedRigidBox(SE::BoxCollider* c, int32_t layerMask, bool allowSteps)
{
    m_cachedBottomHits = ScriptNewArray<RaycastHit>(BoxHelper::_verticalRays);
    m_allowSteps = allowSteps;
    m_boxCollider = Framework::Required(c);
    m_cachedTransform = c->get_transform();
    const Vector3 size = c->get_size();
    // Only z is raised, so width and height stay: a size of (1, 2, 1) becomes (1, 2, 255).
    if (size.z < _minimumColliderDepth)
        c->set_size(Vector3(size.x, size.y, _minimumColliderDepth));
    collisionLayerMask = layerMask;
    // Both flags are read before set_enabled runs, because that call overwrites them and needs the
    // original values to restore them later.
    m_originallyKinematic = Framework::Required(get_rigidbody())->get_isKinematic();
    m_originallyTrigger = c->get_isTrigger();
    // set_enabled returns at once while this is false, so it has to be set first. m_enabled starts
    // as false, so the call below does its full work.
    m_initialized = true;
    set_enabled(true);
}

// Only the offset turns with the box; the collider's centre is added as it stands, as in
// get_position and get_bounds. For a box turned by 90 degrees in the plane, an offset of (0.5, 0,
// 0) lands at (0, 0.5, 0) from the middle.
Vector3 SkinnedRigidBox::Corner(Vector3 offset)
{
    return m_cachedTransform->get_position() + m_boxCollider->get_center() + m_cachedTransform->get_rotation() * offset;
}

Vector2 SkinnedRigidBox::get_position()
{
    return Flat(m_cachedTransform->get_position() + m_boxCollider->get_center());
}

void SkinnedRigidBox::set_position(Vector2 value)
{
    if (!m_enabled || !FiniteOrRefused(get_gameObject(), value, "be placed at"))
        return;
    // The inverse of get_position: the collider's centre is taken off so that the middle of the
    // box, not the transform's origin, lands on the value. With a centre of (0, 0.5), a value of
    // (3, 2) puts the transform at (3, 1.5).
    const Vector2 wanted = value - Flat(m_boxCollider->get_center());
    const Vector3 current = m_cachedTransform->get_position();
    // A write also puts z at 0, which keeps the box in the plane; when x and y need no change, z
    // is left alone too.
    if (wanted != Vector2(current.x, current.y))
        m_cachedTransform->set_position(Vector3(wanted.x, wanted.y, 0.0f));
}

Vector2 SkinnedRigidBox::get_size()
{
    return Flat(m_boxCollider->get_size());
}

float SkinnedRigidBox::get_height()
{
    return m_boxCollider->get_size().y;
}

// The collider's centre is not touched, so the box grows both ways: going from 1 to 2 lowers the
// bottom face by 0.5 and raises the top by 0.5.
void SkinnedRigidBox::set_height(float value)
{
    const Vector3 size = m_boxCollider->get_size();
    m_boxCollider->set_size(Vector3(size.x, value, size.z));
}

float SkinnedRigidBox::get_width()
{
    return m_boxCollider->get_size().x;
}

void SkinnedRigidBox::set_width(float value)
{
    const Vector3 size = m_boxCollider->get_size();
    m_boxCollider->set_size(Vector3(value, size.y, size.z));
}

SE::Quaternion SkinnedRigidBox::get_rotation()
{
    return m_cachedTransform->get_rotation();
}

void SkinnedRigidBox::set_rotation(SE::Quaternion value)
{
    m_cachedTransform->set_rotation(value);
}

Vector2 SkinnedRigidBox::get_right()
{
    return Flat(m_cachedTransform->get_right());
}

Vector2 SkinnedRigidBox::get_up()
{
    return Flat(m_cachedTransform->get_up());
}

SE::Collider* SkinnedRigidBox::get_collider()
{
    return m_boxCollider;
}

SE::GameObject* SkinnedRigidBox::get_gameObject()
{
    return m_boxCollider->get_gameObject();
}

SE::Rigidbody* SkinnedRigidBox::get_rigidbody()
{
    return m_boxCollider->get_gameObject()->GetComponent<SE::Rigidbody>();
}

Vector2 SkinnedRigidBox::get_topRightPosition()
{
    const Vector3 s = m_boxCollider->get_size();
    return Placed(Vector3(s.x / 2.0f, s.y / 2.0f, s.z / 2.0f));
}

Vector2 SkinnedRigidBox::get_bottomRightPosition()
{
    const Vector3 s = m_boxCollider->get_size();
    return Placed(Vector3(s.x / 2.0f, -s.y / 2.0f, 0.0f));
}

Vector2 SkinnedRigidBox::get_topLeftPosition()
{
    const Vector3 s = m_boxCollider->get_size();
    return Placed(Vector3(-s.x / 2.0f, s.y / 2.0f, 0.0f));
}

Vector2 SkinnedRigidBox::get_bottomLeftPosition()
{
    const Vector3 s = m_boxCollider->get_size();
    return Placed(Vector3(-s.x / 2.0f, -s.y / 2.0f, -s.z / 2.0f));
}

Vector2 SkinnedRigidBox::get_topCenterPosition()
{
    return Placed(Vector3(0.0f, m_boxCollider->get_size().y / 2.0f, 0.0f));
}

Vector2 SkinnedRigidBox::get_leftCenterPosition()
{
    return Placed(Vector3(-m_boxCollider->get_size().x / 2.0f, 0.0f, 0.0f));
}

Vector2 SkinnedRigidBox::get_rightCenterPosition()
{
    return Placed(Vector3(m_boxCollider->get_size().x / 2.0f, 0.0f, 0.0f));
}

Vector2 SkinnedRigidBox::get_bottomCenterPosition()
{
    return Placed(Vector3(0.0f, -m_boxCollider->get_size().y / 2.0f, 0.0f));
}

SE::Bounds SkinnedRigidBox::get_bounds()
{
    // The physics step moves the collider's bounds; in between they lag the transform.
    SE::Bounds bounds = m_boxCollider->get_bounds();
    const Vector3 centre = m_cachedTransform->get_position() + m_boxCollider->get_center();
    if (bounds.get_center() != centre)
        bounds.set_center(centre);
    return bounds;
}

// The bounds as the collider reports them, without the correction for a moved transform that
// get_bounds makes.
SE::Bounds SkinnedRigidBox::get_physxBounds()
{
    return m_boxCollider->get_bounds();
}

void SkinnedRigidBox::set_enabled(bool value)
{
    if (!m_initialized || value == m_enabled)
        return;
    m_enabled = value;
    SE::Rigidbody* body = get_rigidbody();
    // While disabled, the body is forced kinematic and the collider a trigger; when enabled, each
    // flag returns to what the constructor recorded. A body that began as not kinematic gets true
    // when switched off and false when switched on.
    body->set_isKinematic(!value || m_originallyKinematic);
    m_boxCollider->set_isTrigger(!value || m_originallyTrigger);
    m_boxCollider->set_enabled(value);
    if (value)
        body->WakeUp();
    else
        body->Sleep();
}

// Projects the velocity onto the box's axes. For a box turned by 90 degrees, right is (0, 1) and
// up is (-1, 0), so a velocity of (0, 3) reads as (3, 0).
Vector2 SkinnedRigidBox::get_localVelocity()
{
    return Vector2(Vector2::Dot(m_DEBUGVelocity, get_right()), Vector2::Dot(m_DEBUGVelocity, get_up()));
}

void SkinnedRigidBox::set_localVelocity(Vector2 value)
{
    set_velocity(Vector2(Vector2::Dot(value, kBoxWorldRight), Vector2::Dot(value, kBoxWorldUp)));
}

void SkinnedRigidBox::HitController(ICharacterController* c)
{
    RaiseEvent(HitControllerEvent, c);
}

bool SkinnedRigidBox::get_hitAbove()
{
    return BoxHelper::HitAbove(this, _terrainCheckDistance, collisionLayerMask);
}

// The check distance of 0.025 is wider than the gap of 0.001 that moves leave, so a box resting at
// that gap still counts as on the ground.
bool SkinnedRigidBox::get_hitBelow()
{
    return BoxHelper::HitBelow(this, _terrainCheckDistance, collisionLayerMask);
}

bool SkinnedRigidBox::get_hitRight()
{
    return BoxHelper::HitRight(this, _terrainCheckDistance, collisionLayerMask);
}

bool SkinnedRigidBox::get_hitLeft()
{
    return BoxHelper::HitLeft(this, _terrainCheckDistance, collisionLayerMask);
}

bool SkinnedRigidBox::HitBelowLeft(int32_t bitLayerMask)
{
    return BoxHelper::HitBelowOnLeft(this, _terrainCheckDistance, bitLayerMask);
}

bool SkinnedRigidBox::HitBelowRight(int32_t bitLayerMask)
{
    return BoxHelper::HitBelowOnRight(this, _terrainCheckDistance, bitLayerMask);
}

int32_t SkinnedRigidBox::GetBottomHits(int32_t layerMask, RaycastHitArray*& hits)
{
    return BoxHelper::GetBottomHits(this, _terrainCheckDistance, layerMask, hits);
}

// The terrain check distance is added here, while the left and right overloads that take a
// distance pass it on as given.
int32_t SkinnedRigidBox::GetBottomHits(float distance, int32_t layerMask, RaycastHitArray*& hits)
{
    return BoxHelper::GetBottomHits(this, distance + _terrainCheckDistance, layerMask, hits);
}

RaycastHitArray* SkinnedRigidBox::GetTopHits(int32_t layerMask)
{
    return BoxHelper::GetTopHits(this, _terrainCheckDistance, layerMask);
}

RaycastHitArray* SkinnedRigidBox::GetLeftHits(int32_t layerMask)
{
    return BoxHelper::GetLeftHits(this, _terrainCheckDistance, layerMask);
}

RaycastHitArray* SkinnedRigidBox::GetRightHits(int32_t layerMask)
{
    return BoxHelper::GetRightHits(this, _terrainCheckDistance, layerMask);
}

RaycastHitArray* SkinnedRigidBox::GetLeftHits(float distance, int32_t layerMask)
{
    return BoxHelper::GetLeftHits(this, distance, layerMask);
}

RaycastHitArray* SkinnedRigidBox::GetRightHits(float distance, int32_t layerMask)
{
    return BoxHelper::GetRightHits(this, distance, layerMask);
}

// Records what stopped the sideways part of a move, slides along slopes included. Hits of the
// vertical part are announced but not recorded.
void SkinnedRigidBox::NoteBlocking(SE::Collider* collider)
{
    lastHitObject = collider->get_gameObject();
    lastHitName = collider->get_name();
}

void SkinnedRigidBox::AnnounceCharacterControllerHit(SE::Collider* x)
{
    x->get_gameObject()->SendMessage(HandleHitName(), get_gameObject(),
                                     SE::SendMessageOptions::DontRequireReceiver);
}

void SkinnedRigidBox::Move(Vector2 d)
{
    if (!m_enabled || d == Vector2(0.0f, 0.0f) || !FiniteOrRefused(get_gameObject(), d, "move by"))
        return;
    // Cleared only once the move is accepted, so a zero, refused or disabled move keeps the record
    // of the one before.
    lastHitObject = nullptr;
    lastHitName = EmptyBlockingName();
    // Ground contact and height are both taken before the sideways part, because that part can
    // change either of them.
    const bool grounded = get_hitBelow();
    const float y0 = get_position().y;
    if (d.x != 0.0f)
        AttemptHorizontalMovement(d);
    float dy = d.y;
    // On the ground, a downward move aims at least as far down as it goes sideways, so the box
    // follows falling slopes of up to 45 degrees. A d of (0.2, -0.05) gives a dy of -0.2.
    if (dy < 0.0f && grounded)
        dy = std::min(dy, -std::fabs(d.x));
    // The target counts from the starting height, so height gained on a slope or step is given
    // back unless ground stops it. With d.y at 0 and a climb of 0.1, the box casts downward and
    // settles on the slope.
    const float target = y0 + dy;
    const float y = get_position().y;
    if (y != target)
    {
        const Vector2 u = target > y ? kBoxWorldUp : -kBoxWorldUp;
        const float s = std::fabs(target - y);
        RaycastHit hit{};
        // The cast is longer by the skin, so a surface just past the end of the move still keeps
        // its gap. For s = 0.1 and a hit at 0.1005, the box moves 0.0995.
        if (BoxHelper::BoxCast(this, u, hit, s + _defaultSkinThickness, collisionLayerMask))
        {
            AnnounceCharacterControllerHit(hit.get_collider());
            Place(get_position() + u * (hit.get_distance() - _defaultSkinThickness));
        }
        else
        {
            Place(get_position() + u * s);
        }
    }
    KeepSkinWidthAwayBottom();
}

void SkinnedRigidBox::AttemptHorizontalMovement(Vector2 d)
{
    if (d.x == 0.0f)
        return;
    const Vector2 start = get_position();
    const Vector2 u = d.x > 0.0f ? kBoxWorldRight : -kBoxWorldRight;
    RaycastHit hit{};
    if (!BoxHelper::BoxCast(this, u, hit, std::fabs(d.x) + _defaultSkinThickness, collisionLayerMask))
    {
        Place(get_position() + u * std::fabs(d.x));
        return;
    }
    // A hit nearer than the skin makes this length negative and backs the box off: a hit at 0.0004
    // moves it back by 0.0006.
    Place(get_position() + u * (hit.get_distance() - _defaultSkinThickness));
    NoteBlocking(hit.get_collider());
    AnnounceCharacterControllerHit(hit.get_collider());
    // The rest is the planned x less the x reached, with its sign. For a d.x of 0.5 and a hit at
    // 0.301, the box goes 0.3 and 0.2 is passed on.
    HorizontalSlopeMovement((start + d).x - get_position().x, hit);
}

void SkinnedRigidBox::HorizontalSlopeMovement(float r, RaycastHit h)
{
    if (r == 0.0f)
        return;
    if (NormalIsFromWall(Flat(h.get_normal())))
        AnnounceCharacterControllerHit(h.get_collider());
    // h and r are this method's own copies, and the step may change both: h can become an obstacle
    // met after the lift, and r the distance still to go. The normal is therefore read again after
    // this call.
    const bool blocked = AttemptStep(h, r);
    const Vector2 n = Flat(h.get_normal());
    // A face seen head-on along z has no direction in the plane: it stops the move like a wall.
    if (NormalIsFromWall(n) || n == Vector2(0.0f, 0.0f))
        return;
    Vector2 t;
    // Picks the direction along the surface. Going right into the normal (-0.707, 0.707), the
    // minus 90 turn gives (0.707, 0.707), up and right. Going left into (0.707, 0.707), the other
    // turn gives (-0.707, 0.707), up and left. When the step is not blocked, r has come back as 0
    // and no length is left to slide.
    if (r > 0.0f && blocked)
        t = n.y <= 0.0f ? BoxTurned90(n) : BoxTurnedMinus90(n).get_normalized();
    else
        t = n.y > 0.0f ? BoxTurned90(n) : BoxTurnedMinus90(n);
    MovePositionInDirection(t, r);
}

void SkinnedRigidBox::MovePositionInDirection(Vector2 t, float r)
{
    const float a = Vector2::Angle(kBoxWorldRight, t);
    // Stretched so that the horizontal part of the path equals r: at 45 degrees an r of 0.2 gives
    // 0.283. The angle has no sign and runs from 0 to 180, so a t pointing left has a negative
    // cosine, which cancels the sign of a negative r.
    const float s = r / std::cos(a * 3.1415927f / 180.0f);
    // A negative length means that t points against r; sliding that way would take the box
    // backwards.
    if (s < 0.0f)
        return;
    RaycastHit hit{};
    if (BoxHelper::BoxCast(this, t, hit, s, collisionLayerMask))
    {
        NoteBlocking(hit.get_collider());
        AnnounceCharacterControllerHit(hit.get_collider());
        Place(get_position() + t * (hit.get_distance() - _defaultSkinThickness));
        return;
    }
    Place(get_position() + t * s);
}

// Tries to lift the box onto a low ledge and carry on. True means the way is still blocked, either
// because no step was possible or because something was met after the lift; false means that
// nothing of r is left. The box does not move until all the probes have passed.
bool SkinnedRigidBox::AttemptStep(RaycastHit& h, float& r)
{
    if (r == 0.0f)
        return false;
    if (!m_allowSteps || !get_hitBelow() || h.get_collider()->get_gameObject()->GetComponent<NoGrabOrSlide>() != nullptr)
        return true;
    const Vector2 up = get_up();
    const Vector2 p = get_bottomCenterPosition() + up * _stepProbeHeight;
    const float reach = get_width() * 0.5f + _stepReach;
    const Vector2 v = r > 0.0f ? get_right() : -get_right();
    // A ray at step height, from the middle of the box to 0.025 past its side. A hit means that
    // the obstacle is too tall to step on.
    if (PlaneRaycast(p, v, reach, collisionLayerMask))
        return true;
    RaycastHit top{};
    // From the far end of that reach, a ray looks down for the top of the step. It starts 0.25
    // above the bottom face and ends 0.001 beneath it.
    if (!PlaneRaycast(p + v * reach, -up, top, _stepProbeDrop, collisionLayerMask))
        return true;
    const Vector2 s = Flat(top.get_point());
    // Above the point found there must be a full box height of free space.
    if (PlaneRaycast(s, up, get_height(), collisionLayerMask))
        return true;
    // The skin is added so that the box ends up clear of the step: a top 0.2 above the bottom face
    // gives a rise of 0.201.
    const float rise = s.y - get_bottomCenterPosition().y + _defaultSkinThickness;
    if (rise > 0.0f)
    {
        // The ray above tested a single point, so the lift itself is cast with the whole box.
        if (BoxHelper::BoxCast(this, up, rise, collisionLayerMask))
            return true;
        Place(get_position() + up * rise);
    }
    // Overwrites h, so the caller goes on with the new obstacle and its normal, not with the step
    // it has climbed.
    if (BoxHelper::BoxCast(this, v, h, std::fabs(r), collisionLayerMask))
    {
        Place(get_position() + v * (h.get_distance() - _defaultSkinThickness));
        // Brings r closer to zero from either side: with a hit at 0.1, 0.3 becomes 0.2 and -0.3
        // becomes -0.2.
        r = r > 0.0f ? r - h.get_distance() : r + h.get_distance();
        return true;
    }
    // r carries the direction itself, so it goes with the right axis and not with v, which is
    // already turned.
    Place(get_position() + get_right() * r);
    r = 0.0f;
    return false;
}

// Distances are measured from the middle of the box, hence the half. With a half of 0.5, hits at
// 0.5 and 0.495 ask for 0.001 and 0.006, and the larger wins. Hits beyond the skin give a negative
// value and leave the result at 0.
float SkinnedRigidBox::Push(const RaycastHit* hits, int32_t count, float half)
{
    float push = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        push = std::max(push, half + _defaultSkinThickness - hits[i].get_distance());
    return push;
}

void SkinnedRigidBox::KeepSkinWidthAwayBottom()
{
    if (!m_enabled)
        return;
    const int32_t count = BoxHelper::GetBottomHits(this, _defaultSkinThickness, collisionLayerMask, m_cachedBottomHits);
    // The returned count limits the reading, not the length of the buffer, which is reused between
    // calls.
    const float push = count > 0 ? Push(&(*m_cachedBottomHits)[0], count, get_height() * 0.5f) : 0.0f;
    if (push > 0.0f)
        Place(get_position() + get_up() * push);
}

void SkinnedRigidBox::KeepSkinWidthAwayTop()
{
    RaycastHitArray* hits = BoxHelper::GetTopHits(this, _defaultSkinThickness, collisionLayerMask);
    const int32_t count = static_cast<int32_t>(hits->GetLength());
    // Element 0 exists only in an array that is not empty, so the count is tested before its
    // address is taken. The right and left versions do the same.
    const float push = count > 0 ? Push(&(*hits)[0], count, get_height() * 0.5f) : 0.0f;
    if (push > 0.0f)
        Place(get_position() - get_up() * push);
}

void SkinnedRigidBox::KeepSkinWidthAwayRight()
{
    RaycastHitArray* hits = BoxHelper::GetRightHits(this, _defaultSkinThickness, collisionLayerMask);
    const int32_t count = static_cast<int32_t>(hits->GetLength());
    const float push = count > 0 ? Push(&(*hits)[0], count, get_width() * 0.5f) : 0.0f;
    if (push > 0.0f)
        Place(get_position() - get_right() * push);
}

void SkinnedRigidBox::KeepSkinWidthAwayLeft()
{
    RaycastHitArray* hits = BoxHelper::GetLeftHits(this, _defaultSkinThickness, collisionLayerMask);
    const int32_t count = static_cast<int32_t>(hits->GetLength());
    const float push = count > 0 ? Push(&(*hits)[0], count, get_width() * 0.5f) : 0.0f;
    if (push > 0.0f)
        Place(get_position() + get_right() * push);
}

void SkinnedRigidBox::Unstick()
{
    if (!m_enabled)
        return;
    // Each call measures from where the one before left the box. The bottom comes last, so its gap
    // is the one that holds when floor and ceiling are both too close.
    KeepSkinWidthAwayTop();
    KeepSkinWidthAwayRight();
    KeepSkinWidthAwayLeft();
    KeepSkinWidthAwayBottom();
}

void SkinnedRigidBox::HandleCollision(SE::Collision* collision)
{
    if (!m_enabled)
        return;
    Vector2 push(0.0f, 0.0f);
    int32_t count = 0;
    ScriptArrayOf<SE::ContactPoint>* contacts = collision->get_contacts();
    const Vector2 bodyPosition = Flat(get_rigidbody()->get_position());
    const int32_t contactCount = contacts != nullptr ? static_cast<int32_t>(contacts->GetLength()) : 0;
    for (int32_t i = 0; i < contactCount; ++i)
    {
        const SE::ContactPoint& contact = (*contacts)[i];
        const Vector2 point = Flat(contact.get_point());
        // The distance from the contact to the body serves as the length of the probe, which
        // starts that far out along the normal.
        const float depth = Vector2::Distance(point, bodyPosition);
        const Vector3 normal = contact.get_normal();
        RaycastHit hit{};
        // Looks back at the other collider alone, from outside toward the contact. The point it
        // hits lies on the surface, so the difference from the contact is the way out. A contact
        // 0.02 under a floor gives a push of (0, 0.02).
        if (contact.get_otherCollider()->Raycast(SE::Ray(contact.get_point() + normal * depth, -normal), hit, depth))
        {
            push = push + (Flat(hit.get_point()) - point);
            ++count;
        }
    }
    // Probes that missed do not count in the mean, and the test avoids dividing by zero. Using
    // Move lets other colliders stop the push.
    if (count >= 1)
        Move(push / static_cast<float>(count));
    AnnounceCharacterControllerHit(collision->get_collider());
}

void SkinnedRigidBox::GoToGround()
{
    const int32_t n = GetBottomHits(_groundSearchReach, collisionLayerMask, m_cachedBottomHits);
    if (n < 1)
        return;
    // The hits are searched for the smallest distance, with no reliance on their order; on a tie
    // the earlier one stays.
    int32_t nearest = 0;
    for (int32_t i = 1; i < n; ++i)
    {
        if ((*m_cachedBottomHits)[i].get_distance() < (*m_cachedBottomHits)[nearest].get_distance())
            nearest = i;
    }
    // The ground's height less that of the bottom face, plus the skin. With the middle at 2, a
    // height of 1 and ground at 0, dy is -1.499.
    const float dy =
        (*m_cachedBottomHits)[nearest].get_point().y - (get_position().y - get_height() * 0.5f) + _defaultSkinThickness;
    m_cachedTransform->set_position(m_cachedTransform->get_position() + Vector3(0.0f, dy, 0.0f));
}

void SkinnedRigidBox::FixedUpdate()
{
    // Taken before the move and also while disabled, so it is where the box stood at the start of
    // the latest step.
    positionLastFrame = get_position();
    if (!m_enabled)
        return;
    // The velocity is per second: 3 to the right with a step of 0.02 moves the box by 0.06.
    Move(m_DEBUGVelocity * SE::Time::get_fixedDeltaTime());
    SE::Rigidbody* body = get_rigidbody();
    // Move has already placed the box, so speed left in the body would make physics carry it
    // further. A kinematic body is skipped.
    if (!body->get_isKinematic())
        body->set_velocity(Vector3(0.0f, 0.0f, 0.0f));
}

// Clears the speed that the contact may have given the body, so that it does not drift on between
// steps.
void SkinnedRigidBox::OnCollisionExit()
{
    SE::Rigidbody* body = get_rigidbody();
    if (!body->get_isKinematic())
        body->set_velocity(Vector3(0.0f, 0.0f, 0.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::SkinnedRigidBox)
{
    builder.Interface<Corvane::Speck::IBox>();
    builder.Interface<Corvane::Speck::ICharacterController>();
    SCRIPT_FIELD(lastHitObject);
    SCRIPT_FIELD(lastHitName);
    // Private here concerns the script declaration only; in the C++ class these fields are public.
    SCRIPT_FIELD(m_enabled).Private();
    SCRIPT_FIELD(m_cachedBottomHits).Private();
    SCRIPT_FIELD(m_DEBUGVelocity).Private();
    SCRIPT_FIELD(m_boxCollider).Private();
    SCRIPT_FIELD(m_originallyKinematic).Private();
    SCRIPT_FIELD(m_originallyTrigger).Private();
    SCRIPT_FIELD(m_initialized).Private();
    SCRIPT_FIELD(m_allowSteps).Private();
    SCRIPT_FIELD(m_cachedTransform).Private();
    SCRIPT_FIELD(positionLastFrame).Private();
    SCRIPT_FIELD(collisionLayerMask).Private();
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(get_hitBelow);
    SCRIPT_METHOD(get_hitAbove);
    SCRIPT_METHOD(get_hitRight);
    SCRIPT_METHOD(get_hitLeft);
    SCRIPT_METHOD(GoToGround);
    SCRIPT_METHOD(Move);
    SCRIPT_METHOD(Unstick);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnCollisionExit);
    SCRIPT_METHOD(AnnounceCharacterControllerHit);
}
