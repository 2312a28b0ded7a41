// The per-frame damped steps: each call moves the object a share of the way to its target, the
// share a frame's time is of "time", so a caller repeating it every frame eases in on a target
// that may itself move.
#include "Kits/Tween/TweenSupport.h"

namespace SE = RevazErevav;
using TweenKit::ArgumentReader;
using TweenKit::Key;

namespace
{
SE::Transform* TransformOf(SE::GameObject* target)
{
    return SE::ObjectRef<SE::GameObject>(target)->get_transform();
}

// The share applies to the distance still left, so "time" is not an arrival time: with 0.02 second
// frames and "time" 1, each call covers 2 percent, and after fifty calls about 36 percent of the
// distance remains.
float StepOf(const ArgumentReader& read)
{
    return TweenKit::StepFraction(read.FrameTime(), read.Number(Key::time, 1.0f));
}

}

void iTween::MoveUpdate(GameObject* target, Hashtable* args)
{
    SE::Transform* transform = TransformOf(target);
    const ArgumentReader read(args);
    const bool local = read.Flag(Key::islocal, false);
    SE::Vector3 goal;
    // The function passed picks which position a Transform target stands for, so that goal and
    // current value are in the same space. Without a "position" the move is skipped, but the
    // turning below still runs.
    const bool hasGoal = read.Target(Key::position, local ? &TweenKit::LocalPosition : &TweenKit::WorldPosition, goal);
    // Taken in world space before the move, even for a local one, because the facing direction
    // below is a world difference.
    const SE::Vector3 before = transform->get_position();
    if (hasGoal)
    {
        const float step = StepOf(read);
        if (local)
        {
            const SE::Vector3 current = transform->get_localPosition();
            transform->set_localPosition(current + (goal - current) * step);
        }
        else
            transform->set_position(before + (goal - before) * step);
    }

    // Facing a look target, else the way the step went.
    SE::Vector3 direction;
    SE::Vector3 lookPoint;
    // Read after the move, so the direction starts from the new position; a look target wins over
    // "orienttopath".
    if (read.Target(Key::looktarget, &TweenKit::WorldPosition, lookPoint))
        direction = lookPoint - transform->get_position();
    else if (read.Flag(Key::orienttopath, false))
        direction = transform->get_position() - before;
    else
        return;
    // Turning has its own share from "looktime", whose default of 0 turns all the way at once.
    TweenKit::TurnToward(transform, direction, TweenKit::AxisMask(read.Text(Key::axis)),
                         TweenKit::StepFraction(read.FrameTime(), read.Number(Key::looktime, 0.0f)));
}

void iTween::RotateUpdate(GameObject* target, Hashtable* args)
{
    SE::Transform* transform = TransformOf(target);
    const ArgumentReader read(args);
    const bool local = read.Flag(Key::islocal, false);
    SE::Vector3 goal;
    if (!read.Target(Key::rotation, local ? &TweenKit::LocalAngles : &TweenKit::WorldAngles, goal))
        return;
    const SE::Vector3 current = local ? transform->get_localEulerAngles() : transform->get_eulerAngles();
    // Plain subtraction would take a turn from 350 to 10 degrees back through 340, so the goal
    // first goes through NearestAngles with the current angles.
    const SE::Vector3 next = current + (TweenKit::NearestAngles(current, goal) - current) * StepOf(read);
    if (local)
        transform->set_localEulerAngles(next);
    else
        transform->set_eulerAngles(next);
}

void iTween::ScaleUpdate(GameObject* target, Hashtable* args)
{
    SE::Transform* transform = TransformOf(target);
    const ArgumentReader read(args);
    SE::Vector3 goal;
    // Without a "scale" the object stays untouched. Scale is always the local one here, so
    // "islocal" is not read.
    if (!read.Target(Key::scale, &TweenKit::LocalScale, goal))
        return;
    const SE::Vector3 current = transform->get_localScale();
    transform->set_localScale(current + (goal - current) * StepOf(read));
}

void iTween::LookUpdate(GameObject* target, Hashtable* args)
{
    SE::Transform* transform = TransformOf(target);
    const ArgumentReader read(args);
    SE::Vector3 point;
    if (!read.Target(Key::looktarget, &TweenKit::WorldPosition, point))
        return;
    // The share comes from "time", not from the "looktime" that MoveUpdate uses, so without a key
    // the turn is gradual.
    TweenKit::TurnToward(transform, point - transform->get_position(), TweenKit::AxisMask(read.Text(Key::axis)),
                         StepOf(read));
}
