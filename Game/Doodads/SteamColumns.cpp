/*
 * Runs the steam columns each frame: Update resizes the box, tests it against the hero's
 * controller box and hands the result to a setter that calls the vent's callback only on a change.
 * Init has to come first, because Resize returns early until it has run, and the box then waits at
 * the mouth without length until set_isRunning(true). The direction rules differ only in the axis,
 * sign and ray they pass to Grow, which moves the far end while running and the near end while
 * stopped. UnderwaterBubbles cuts the result at the water surface afterwards.
 */
#include "Game/Doodads/SteamColumns.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/MovementController.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Math/VectorHelper.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Bounds;
using SE::Vector2;
using SE::Vector3;

namespace
{
constexpr float kColumnMouthRay = 1.0f;
constexpr float kColumnOffWall = 0.0001f;

float ColumnAxis(Vector3 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

void SetColumnAxis(Vector3& v, int axis, float value)
{
    (axis == 0 ? v.x : v.y) = value;
}

// A ray from `origin` along `direction` within `length`; a hit gives its coordinate on the axis.
bool CastAlongColumn(Vector3 origin, Vector3 direction, float length, int32_t mask, int axis, float& hitValue)
{
    if (length <= 0.0f)
        return false;
    SE::RaycastHit hit;
    if (!SE::Physics::Raycast(origin, direction, hit, length, mask))
        return false;
    hitValue = ColumnAxis(hit.get_point(), axis);
    return true;
}

BaseController* ColumnHeroController()
{
    // Each link may be missing, and a gap anywhere in the chain gives null, which Update treats as
    // no contact.
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    return movement != nullptr ? movement->get_controller() : nullptr;
}
}

void BaseSteam::Update()
{
    // Resizing first makes the overlap test use this frame's box.
    Resize();
    BaseController* controller = ColumnHeroController();
    // A null controller still reaches the setter as false, so a hero who disappears inside the
    // column ends the effect.
    set_isTriggeringTobbin(controller != nullptr && BoundsUtility::Intersect2D(get_bounds(), controller->get_bounds()));
}

void SteamColumn::set_isTriggeringTobbin(bool value)
{
    if (value == m_isTriggeringTobbin)
        return;
    m_isTriggeringTobbin = value;
    if (m_triggeringCallback != nullptr)
        m_triggeringCallback->Call<void, bool>(value);
}

void SteamColumn::set_isRunning(bool value)
{
    if (value == m_isRunning)
        return;
    m_isRunning = value;
    // Only a start resets the box; after a stop, Grow needs the old ends to draw the column away
    // from the mouth.
    if (value)
        ResetBounds();
}

void SteamColumn::OnDisable()
{
    set_isTriggeringTobbin(false);
}

float SteamColumn::Step() const
{
    return speed * GameTime::get_deltaTime();
}

void SteamColumn::StartAtMouth(Vector3 size, Vector3 forward)
{
    Bounds box(get_transform()->get_position(), size);
    SE::RaycastHit hit;
    // The ray runs against the growth, to find a wall the vent is mounted on or sunk into; without
    // a hit the box stays at the object's position.
    if (SE::Physics::Raycast(box.get_center(), -forward, hit, kColumnMouthRay, blockingLayers.get_value()))
        box.set_center(hit.get_point() + forward.get_normalized() * kColumnOffWall);
    bounds = box;
}

Bounds SteamColumn::Grow(Bounds box, const Growth& growth, float step)
{
    const Vector3 centre = box.get_center();
    Vector3 low = box.get_min();
    Vector3 high = box.get_max();
    const float length = ColumnAxis(box.get_size(), growth.axis);
    Vector3& nearEnd = growth.sign > 0.0f ? low : high;
    Vector3& farEnd = growth.sign > 0.0f ? high : low;
    const int32_t mask = blockingLayers.get_value();
    float hitValue = 0.0f;
    if (m_isRunning)
    {
        Vector3 origin = centre;
        // The ray starts at the near end on the box's centre line, so a blocker that misses this
        // line doesn't stop the column, however wide the box is.
        SetColumnAxis(origin, growth.axis, ColumnAxis(nearEnd, growth.axis));
        if (CastAlongColumn(origin, growth.ray, length + step, mask, growth.axis, hitValue))
            SetColumnAxis(farEnd, growth.axis, hitValue);
        else
            SetColumnAxis(farEnd, growth.axis, ColumnAxis(farEnd, growth.axis) + growth.sign * step);
    }
    else
    {
        // Looking back from the far end toward the mouth over what is left of the column.
        const float rest = std::max(0.0f, length - step);
        // For a box from 0 to 3 and a step of 0.5, the ray runs from 3 back to 0.5. A blocker met
        // at 2 moves the near end straight to 2, dropping the steam between it and the mouth; a
        // miss moves the near end to 0.5.
        Vector3 origin = centre;
        SetColumnAxis(origin, growth.axis, ColumnAxis(farEnd, growth.axis));
        if (CastAlongColumn(origin, -growth.ray, rest, mask, growth.axis, hitValue))
            SetColumnAxis(nearEnd, growth.axis, hitValue);
        else
        {
            const float moved = ColumnAxis(nearEnd, growth.axis) + growth.sign * step;
            const float far = ColumnAxis(farEnd, growth.axis);
            // Once both ends meet, the length is 0, no ray is cast and the box stays where it is
            // until the next reset.
            SetColumnAxis(nearEnd, growth.axis, growth.sign > 0.0f ? std::min(far, moved) : std::max(far, moved));
        }
    }
    box.SetMinMax(low, high);
    return box;
}

// ---------------------------------------------------------------------------------------------
// RotatableSteam

RotatableSteam::Direction RotatableSteam::DetermineAxisDirection(Vector2 v)
{
    // A tie goes to the vertical: (0.7, -0.7) is Down, while (-1, 0.5) is Left.
    if (std::fabs(v.x) <= std::fabs(v.y))
        return v.y < 0.0f ? Direction::Down : Direction::Up;
    return v.x >= 0.0f ? Direction::Right : Direction::Left;
}

void RotatableSteam::Init(Vector2 direction, CvCallback* triggeringCallback)
{
    // Set before ResetBounds, which reads the direction for the box's shape and for the ray behind
    // the mouth.
    m_direction = direction;
    ResetBounds();
    m_triggeringCallback = triggeringCallback;
    // Comes after the new callback is stored, so contact left over from an earlier Init is ended
    // through the new callback.
    set_isTriggeringTobbin(false);
    m_initialized = true;
}

void RotatableSteam::ResetBounds()
{
    const Direction axis = get_axisDirection();
    const bool vertical = axis == Direction::Up || axis == Direction::Down;
    // The box starts with zero length along its axis and is 2 wide across it; Grow adds the
    // length.
    StartAtMouth(vertical ? Vector3(2.0f, 0.0f, 1.0f) : Vector3(0.0f, 2.0f, 1.0f), get_direction());
}

void RotatableSteam::Resize()
{
    if (!m_initialized)
        return;
    const Direction axis = get_axisDirection();
    ApplyRule(axis);
    const Vector3 position = get_transform()->get_position();
    Vector3 centre = bounds.get_center();
    // Only the coordinate across the axis follows the object, so a vent that moves sideways
    // carries its column along while the ends on the axis stay where Grow put them. This runs
    // after the rule, so the next frame's ray is the first to use the new line.
    if ((axis == Direction::Up || axis == Direction::Down) && centre.x != position.x)
        centre.x = position.x;
    else if ((axis == Direction::Left || axis == Direction::Right) && centre.y != position.y)
        centre.y = position.y;
    bounds.set_center(centre);
}

void RotatableSteam::ApplyRule(Direction rule)
{
    switch (rule)
    {
    case Direction::Left:
        ResizeLeft();
        break;
    case Direction::Right:
        ResizeRight();
        break;
    case Direction::Up:
        ResizeUp();
        break;
    case Direction::Down:
        ResizeDown();
        break;
    }
}

void RotatableSteam::ResizeLeft()
{
    // With sign -1 the far end is the box's minimum x, and growth lowers it.
    bounds = Grow(bounds, Growth{0, -1.0f, get_direction()}, Step());
}

// Retracting, the look back covers the column's whole length as the other three rules do, so a
// blocker in its near half cuts it too.
void RotatableSteam::ResizeRight()
{
    bounds = Grow(bounds, Growth{0, 1.0f, get_direction()}, Step());
}

void RotatableSteam::ResizeUp()
{
    // Casts along the exact up vector, where the other rules cast along the vent's direction; a
    // slanted (0.3, 1) is still probed straight up.
    bounds = Grow(bounds, Growth{1, 1.0f, Vector3::get_up()}, Step());
}

void RotatableSteam::ResizeDown()
{
    bounds = Grow(bounds, Growth{1, -1.0f, get_direction()}, Step());
}

void RotatableSteam::ClampFarBounds(Vector2 p)
{
    // The point can only shorten the column: growing Left with low.x at -8, a point at -5 gives
    // -5, while one at -10 leaves -8. The limit isn't stored, so a running column grows on from
    // the clamped end at the next Resize.
    Vector3 low = bounds.get_min();
    Vector3 high = bounds.get_max();
    switch (get_axisDirection())
    {
    case Direction::Left:
        low.x = std::max(low.x, p.x);
        break;
    case Direction::Right:
        high.x = std::min(high.x, p.x);
        break;
    case Direction::Up:
        high.y = std::min(high.y, p.y);
        break;
    case Direction::Down:
        low.y = std::max(low.y, p.y);
        break;
    }
    bounds.SetMinMax(low, high);
}

// ---------------------------------------------------------------------------------------------
// VerticalSteam

void VerticalSteam::Init(Vector2 direction, CvCallback* triggeringCallback)
{
    // Only a warning: the direction isn't kept, and the column grows upward regardless.
    if (direction != Vector2(0.0f, 1.0f))
        Framework::LogWarning(std::to_string(SE::Time::get_frameCount()) +
                              " VerticalSteam is expecting to move only up! Instead, got direction " +
                              Framework::Utf8(VectorHelper::GetString(direction)));
    ResetBounds();
    m_triggeringCallback = triggeringCallback;
    set_isTriggeringTobbin(false);
    m_initialized = true;
}

void VerticalSteam::ResetBounds()
{
    StartAtMouth(Vector3(2.0f, 0.0f, 1.0f), Vector3::get_up());
}

void VerticalSteam::Resize()
{
    if (!m_initialized)
        return;
    const float x = get_transform()->get_position().x;
    Vector3 centre = bounds.get_center();
    // Done before Grow, so this frame's ray already starts on the object's current line. Only x
    // follows; a change in the object's height shows at the next ResetBounds.
    if (centre.x != x)
    {
        centre.x = x;
        bounds.set_center(centre);
    }
    bounds = Grow(bounds, Growth{1, 1.0f, Vector3::get_up()}, Step());
}

void VerticalSteam::OnTriggerEnter(SE::Collider* col)
{
    // Shares the flag with Update, which decides it again from the boxes on its next run. Testing
    // the flag first skips the component lookup when nothing would change.
    if (!m_isTriggeringTobbin && col->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        set_isTriggeringTobbin(true);
}

void VerticalSteam::OnTriggerExit(SE::Collider* col)
{
    if (m_isTriggeringTobbin && col->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        set_isTriggeringTobbin(false);
}

// ---------------------------------------------------------------------------------------------
// UnderwaterBubbles

void UnderwaterBubbles::Resize()
{
    // The base rule goes first, since its growth may carry the top above the surface; the cut
    // below then corrects it within the same frame.
    RotatableSteam::Resize();
    IRoomView* room = IRoomView::get_active();
    // Without an active room or water the column keeps its full height, and the water level is
    // asked for only past this check.
    if (room == nullptr || !room->get_hasWater())
        return;
    const float waterLevel = Framework::Required(IRoomWater::get_current())->get_waterLevel();
    Vector3 high = bounds.get_max();
    if (high.y > waterLevel)
    {
        // With the surface at 5, a top that grew to 5.3 comes back to 5, and so again each frame
        // while the column runs.
        high.y = waterLevel;
        bounds.set_max(high);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseSteam)
{
    // Resize, Init and the state accessors are pure here; Update is shared by the columns and
    // reaches them through those virtual calls.
    builder.Abstract();
    SCRIPT_FIELD(blockingLayers);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::SteamColumn)
{
    builder.Abstract();
    SCRIPT_FIELD(speed);
    // Run-time state is kept out of serialisation, so a freshly loaded column has m_initialized
    // false and waits for Init.
    SCRIPT_FIELD(m_isTriggeringTobbin).Private().NotSerialized();
    SCRIPT_FIELD(m_isRunning).Private().NotSerialized();
    SCRIPT_FIELD(m_triggeringCallback).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(bounds).Private().NotSerialized();
    SCRIPT_METHOD(OnDisable);
}

SCRIPT_MEMBERS(Corvane::Speck::RotatableSteam)
{
    SCRIPT_FIELD(m_direction).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::VerticalSteam)
{
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}

SCRIPT_MEMBERS(Corvane::Speck::UnderwaterBubbles) {}
