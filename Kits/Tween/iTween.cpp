// A tween's life: configured from its table when started, its end values taken when its first
// pass begins, then each Update runs the delay, the pass and its end.
#include "Kits/Tween/iTween.h"

#include <cstring>

#include "Kits/Tween/TweenPath.h"
#include "Kits/Tween/TweenRegistry.h"
#include "Kits/Tween/TweenSupport.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;
using TweenKit::ArgumentReader;
using TweenKit::Key;

namespace
{
// How far ahead along a path a tween that orients to it looks, as a share of the path.
constexpr float kDefaultLookAhead = 0.05f;

// Rows are found by the kind's number, so they must keep the order of Kind. Configure also joins
// the two texts into m_TypeMethod, whose buffer has to hold the longest pair: "punchposition"
// takes 13 characters and the terminator.
struct KindNames
{
    const char* type;
    const char* method;
};

// By Kind: the type and method each tween is known by (a "from" tween is its type's "to").
constexpr KindNames kKindNames[] = {
    {"move", "to"},        {"move", "to"},         {"move", "add"},     {"move", "by"},
    {"rotate", "to"},      {"rotate", "to"},       {"rotate", "add"},   {"rotate", "by"},
    {"scale", "to"},       {"scale", "to"},        {"scale", "add"},    {"scale", "by"},
    {"look", "to"},        {"rotate", "to"},       {"punch", "position"}, {"punch", "rotation"},
    {"punch", "scale"},    {"shake", "position"},  {"shake", "rotation"}, {"shake", "scale"},
};

// This test and the two below compare positions in the enumeration. A new kind has to be placed
// inside its own group; one added after the shakes would count as a shake.
bool IsMove(iTween::Kind kind)
{
    return kind <= iTween::Kind::MoveBy;
}

bool IsPunch(iTween::Kind kind)
{
    return kind >= iTween::Kind::PunchPosition && kind <= iTween::Kind::PunchScale;
}

bool IsShake(iTween::Kind kind)
{
    return kind >= iTween::Kind::ShakePosition;
}

// The ends are returned as they are because from + (to - from) can miss to by a rounding error.
// Other values are not clamped: an eased value of 1.1 goes a tenth beyond the target.
SE::Vector3 Lerp(SE::Vector3 from, SE::Vector3 to, float eased)
{
    if (eased == 0.0f)
        return from;
    if (eased == 1.0f)
        return to;
    return from + (to - from) * eased;
}

// Whether a tween's "space" is World; add and by differ in the default.
bool SpaceIsWorld(const ArgumentReader& read, bool worldByDefault)
{
    const int32_t fallback = static_cast<int32_t>(worldByDefault ? SE::Space::World : SE::Space::Self);
    return read.EnumValue(Key::space, ScriptClassOf<SE::Space>(), fallback) == static_cast<int32_t>(SE::Space::World);
}
}

// Each launch adds a component of its own, so several tweens can run on one object. The tween is
// registered only after Configure has set its names, object id and running flag.
void iTween::Launch(GameObject* target, Hashtable* args, Kind kind)
{
    SE::ObjectRef<GameObject> owner = target;
    iTween* tween = owner->AddComponent<iTween>();
    tween->Configure(kind, args);
    TweenKit::TweenRegistry::Add(tween);
}

// Reads the settings that hold for the whole tween and leaves the motion values to ResolveValues.
// The table is kept rather than copied, and ResolveValues reads it again after the delay, so a
// motion entry changed in the meantime still counts.
void iTween::Configure(Kind kind, Hashtable* args)
{
    const KindNames& names = kKindNames[static_cast<int32_t>(kind)];
    m_Kind = kind;
    type = ScriptRuntime::StringNewUTF8(names.type);
    method = ScriptRuntime::StringNewUTF8(names.method);
    std::strcpy(m_TypeMethod, names.type);
    std::strcat(m_TypeMethod, names.method);
    tweenArguments = args;
    m_Transform = get_transform();
    m_GameObjectID = get_gameObject()->GetInstanceID();

    const ArgumentReader read(args);
    tweenName = read.Text(Key::name);
    delay = read.Number(Key::delay, 0.0f);
    // A delay that is not a positive number (negative, NaN) is none: counted from the frame's time,
    // a negative one would start each pass part-way through and a NaN one at its end.
    if (!(delay > 0.0f))
        delay = 0.0f;
    // With a time of zero or less, Advance finds the pass over on the very step that begins it, so
    // the object goes straight to its end value.
    time = read.Number(Key::time, 1.0f);
    // Punches and shakes always run for their time, on their own curve.
    m_UsesSpeed = read.Has(Key::speed) && !IsPunch(kind) && !IsShake(kind);
    m_Speed = read.Number(Key::speed, 0.0f);
    // Punches ignore an "easetype" entry. Shakes read one, but Apply branches off before easing is
    // used.
    easeType = IsPunch(kind) ? EaseType::punch
                             : static_cast<EaseType>(read.EnumValue(Key::easetype, ScriptClassOf<EaseType>(),
                                                                    static_cast<int32_t>(EaseType::linear)));
    loopType = static_cast<LoopType>(
        read.EnumValue(Key::looptype, ScriptClassOf<LoopType>(), static_cast<int32_t>(LoopType::none)));
    // A value that names no loop type is one pass: left as it is, no pass end would ever end the
    // tween, and it would complete again every frame.
    if (loopType != LoopType::loop && loopType != LoopType::pingPong)
        loopType = LoopType::none;
    m_IgnoreTimeScale = read.Flag(Key::ignoretimescale, false);
    // Update compares against this frame number to leave out the time of the starting frame.
    m_StartFrame = SE::Time::get_frameCount();
    m_OnStart = read.Text(Key::onstart);
    m_OnStartParams = read.Get(Key::onstartparams);
    m_OnComplete = read.Text(Key::oncomplete);
    m_OnCompleteParams = read.Get(Key::oncompleteparams);
    // Remembered apart from the target itself: when a named target is destroyed, EndPass must send
    // nothing rather than fall back to the tween's own object.
    m_HasCompleteTarget = read.Has(Key::oncompletetarget);
    m_OnCompleteTarget = read.GameObjectValue(Key::oncompletetarget);
    isRunning = true;
}

// Fills m_From and m_To in the form Apply expects for the kind: positions, Euler angles, scales or
// an amount. It runs once, as the first pass begins, so "current" means the state after the delay;
// later passes of a loop reuse the same values and do not build on where the last one ended.
void iTween::ResolveValues()
{
    const ArgumentReader read(tweenArguments);
    m_IsLocal = read.Flag(Key::islocal, false);
    m_AxisMask = TweenKit::AxisMask(read.Text(Key::axis));
    switch (m_Kind)
    {
    case Kind::MoveTo:
    case Kind::MoveFrom:
    {
        const SE::Vector3 current = m_IsLocal ? m_Transform->get_localPosition() : m_Transform->get_position();
        // Only a MoveTo follows a path, and a path with points in it wins over "position". An
        // empty one falls through to the plain move.
        ScriptArrayOf<SE::Vector3>* points = m_Kind == Kind::MoveTo ? read.Points(Key::path) : nullptr;
        if (points != nullptr && points->GetLength() > 0)
        {
            // With "movetopath" the curve starts where the object is, else at the path's first point.
            const bool fromCurrent = read.Flag(Key::movetopath, true);
            // Three points with "movetopath" make four nodes and so three segments, the first
            // leading from the object to the path.
            auto* nodes = ScriptNewArray<SE::Vector3>(points->GetLength() + (fromCurrent ? 1 : 0));
            int32_t count = 0;
            if (fromCurrent)
                (*nodes)[count++] = current;
            for (const SE::Vector3& point : *points)
                (*nodes)[count++] = point;
            m_Path = TweenKit::PathControlPoints(nodes->begin(), count);
            m_From = (*nodes)[0];
            m_To = (*nodes)[count - 1];
            break;
        }
        // Starting from current means a missing or unreadable "position" gives a move that stays
        // in place but still takes its time and sends its callbacks.
        SE::Vector3 target = current;
        read.Target(Key::position, m_IsLocal ? &TweenKit::LocalPosition : &TweenKit::WorldPosition, target);
        // A "from" move swaps the ends: BeginPass puts the object at the given position and the
        // pass brings it back to where it was.
        m_From = m_Kind == Kind::MoveTo ? current : target;
        m_To = m_Kind == Kind::MoveTo ? target : current;
        break;
    }
    case Kind::MoveAdd:
    case Kind::MoveBy:
    {
        // Along world axes or the object's own; the pass runs in world coordinates.
        m_IsLocal = false;
        SE::Vector3 amount = SE::Vector3::get_zero();
        read.Vector(Key::amount, amount);
        m_From = m_Transform->get_position();
        // The rotation is read once here, so an object that turns during the pass still moves
        // along a straight line.
        m_To = m_From + (SpaceIsWorld(read, m_Kind == Kind::MoveAdd) ? amount : m_Transform->get_rotation() * amount);
        break;
    }
    case Kind::RotateTo:
    case Kind::RotateFrom:
    case Kind::LookTo:
    case Kind::LookFrom:
    {
        const bool look = m_Kind == Kind::LookTo || m_Kind == Kind::LookFrom;
        // Looking works on world positions and world angles, so "islocal" has no effect on it.
        m_IsLocal = m_IsLocal && !look;
        const SE::Vector3 current = m_IsLocal ? m_Transform->get_localEulerAngles() : m_Transform->get_eulerAngles();
        SE::Vector3 target = current;
        SE::Vector3 point;
        // A point where the object stands gives no direction: it keeps facing as it does.
        if (look && read.Target(Key::looktarget, &TweenKit::WorldPosition, point) &&
            TweenKit::HasDirection(point - m_Transform->get_position()))
            target = TweenKit::FacingAngles(point - m_Transform->get_position(), current, m_AxisMask);
        if (!look)
            read.Target(Key::rotation, m_IsLocal ? &TweenKit::LocalAngles : &TweenKit::WorldAngles, target);
        const bool toward = m_Kind == Kind::RotateTo || m_Kind == Kind::LookTo;
        // The end is always expressed near the start, whichever way the tween runs. With current
        // 350 and target 10, a "to" tween runs from 350 to 370 and a "from" tween from 10 to -10,
        // 20 degrees either way.
        m_From = toward ? current : target;
        m_To = toward ? TweenKit::NearestAngles(current, target) : TweenKit::NearestAngles(target, current);
        break;
    }
    case Kind::RotateAdd:
    case Kind::RotateBy:
    {
        // These angles are an amount to turn, not a facing, and are not wrapped: a "by" of 0.25 is
        // 90 degrees and one of 2 is 720, two full turns. Apply scales the amount and sets it on
        // top of m_StartRotation.
        SE::Vector3 amount = SE::Vector3::get_zero();
        read.Vector(Key::amount, amount);
        // "by" counts whole turns.
        m_To = m_Kind == Kind::RotateBy ? amount * 360.0f : amount;
        m_From = SE::Vector3::get_zero();
        m_StartRotation = m_Transform->get_rotation();
        m_SpaceIsWorld = SpaceIsWorld(read, m_Kind == Kind::RotateAdd);
        break;
    }
    case Kind::ScaleTo:
    case Kind::ScaleFrom:
    {
        const SE::Vector3 current = m_Transform->get_localScale();
        SE::Vector3 target = current;
        read.Target(Key::scale, &TweenKit::LocalScale, target);
        m_From = m_Kind == Kind::ScaleTo ? current : target;
        m_To = m_Kind == Kind::ScaleTo ? target : current;
        break;
    }
    case Kind::ScaleAdd:
    case Kind::ScaleBy:
    {
        SE::Vector3 amount = SE::Vector3::get_zero();
        read.Vector(Key::amount, amount);
        m_From = m_Transform->get_localScale();
        // Add sums and by multiplies per axis: a scale of (1, 2, 1) with the amount (2, 2, 2) ends
        // at (3, 4, 3) or (2, 4, 2).
        m_To = m_Kind == Kind::ScaleAdd ? m_From + amount : SE::Vector3::Scale(m_From, amount);
        break;
    }
    case Kind::PunchPosition:
    case Kind::PunchRotation:
    case Kind::PunchScale:
    case Kind::ShakePosition:
    case Kind::ShakeRotation:
    case Kind::ShakeScale:
    {
        SE::Vector3 amount = SE::Vector3::get_zero();
        read.Vector(Key::amount, amount);
        const bool position = m_Kind == Kind::PunchPosition || m_Kind == Kind::ShakePosition;
        const bool scale = m_Kind == Kind::PunchScale || m_Kind == Kind::ShakeScale;
        // "axis" limits only position punches and shakes here; with "xz" the y part becomes zero
        // and the object keeps its height when the amount is along world axes.
        if (position && m_AxisMask != 0)
            amount = SE::Vector3((m_AxisMask & 1) != 0 ? amount.x : 0.0f, (m_AxisMask & 2) != 0 ? amount.y : 0.0f,
                                 (m_AxisMask & 4) != 0 ? amount.z : 0.0f);
        m_To = amount;
        // The resting value that ApplyPunchOrShake adds its offset to. Rotations rest on
        // m_StartRotation instead, so their m_From is not used as a base.
        m_From = scale ? m_Transform->get_localScale() : position ? m_Transform->get_position() : SE::Vector3();
        m_StartRotation = m_Transform->get_rotation();
        m_SpaceIsWorld = SpaceIsWorld(read, true);
        break;
    }
    }
    if (IsMove(m_Kind))
    {
        m_OrientToPath = read.Flag(Key::orienttopath, false);
        // A look target may be a fixed point or a Transform. The Transform itself is kept, not its
        // present position, so that ApplyMove can follow it.
        m_HasLookTarget = read.Vector(Key::looktarget, m_LookPoint);
        m_LookTransform = read.TransformValue(Key::looktarget);
        m_HasLookTarget = m_HasLookTarget || m_LookTransform;
        m_LookTime = read.Number(Key::looktime, 0.0f);
        m_LookAhead = read.Number(Key::lookahead, kDefaultLookAhead);
    }
    // Has to come after the switch, since the distance depends on the ends or path chosen there. A
    // distance of 10 at speed 4 takes 2.5 seconds; the result replaces any "time" given.
    if (m_UsesSpeed)
        time = PassDistance() / m_Speed;
    m_ValuesResolved = true;
}

// The unit follows the kind: for rotations it is the length of the difference in Euler angles, so
// speed is in degrees per second. A path counts its straight segments, not the curve.
float iTween::PassDistance() const
{
    if (m_Path != nullptr)
        return TweenKit::PathLength(m_Path);
    return SE::Vector3::Distance(m_From, m_To);
}

// A paused tween returns before any time is added, so both its delay and its pass resume where
// they stood.
void iTween::Update()
{
    if (!isRunning || isPaused)
        return;
    // Time counts from the frame after the start: the starting frame's time had passed before it.
    if (!m_Counting)
    {
        if (SE::Time::get_frameCount() == m_StartFrame)
            return;
        m_Counting = true;
    }
    // Kept in a member because ApplyMove needs the same frame time for its damped turn.
    m_FrameTime = m_IgnoreTimeScale ? SE::Time::get_unscaledDeltaTime() : SE::Time::get_deltaTime();
    Advance(m_FrameTime);
}

// Adds time first to the delay, then to the pass. With a delay of 0.5 and frames of 0.2, the third
// frame brings the delay to 0.6, and the pass starts with 0.1 already run. Looping clears
// m_PassStarted, so the delay is waited out again before the next pass.
void iTween::Advance(double deltaTime)
{
    if (!m_PassStarted)
    {
        m_DelayElapsed += deltaTime;
        if (m_DelayElapsed < delay)
            return;
        // The frame's time past the delay already runs the pass.
        deltaTime = m_DelayElapsed - delay;
        m_DelayElapsed = 0.0;
        BeginPass();
        // The start callback may have stopped the tween, and then nothing more may be applied.
        if (!isRunning)
            return;
    }
    m_RunningTime += deltaTime;
    if (m_RunningTime < time)
    {
        Apply(static_cast<float>(m_RunningTime / time));
        return;
    }
    // The last step uses exactly 1 rather than the ratio, which may lie beyond it. Time left over
    // after the end is dropped, as BeginPass sets the running time back to zero.
    Apply(1.0f);
    EndPass();
}

// Sets the starting state before the start callback is sent, so the receiver sees the object where
// the pass begins. It runs for each pass, so a looping tween sends the callback again every time
// round.
void iTween::BeginPass()
{
    if (!m_ValuesResolved)
        ResolveValues();
    m_PassStarted = true;
    m_RunningTime = 0.0;
    // The start of the pass: a "from" tween's given value, a loop back at its beginning.
    Apply(0.0f);
    SendCallback(m_OnStart, m_OnStartParams, get_gameObject());
}

// The callback goes out before the tween is ended or rewound, so it also comes after each pass of
// a loop. If the receiver stops the tween, the loop handling is skipped and the tween is not
// started again.
void iTween::EndPass()
{
    GameObject* receiver = m_HasCompleteTarget ? m_OnCompleteTarget.Get() : get_gameObject();
    if (!SendCallback(m_OnComplete, m_OnCompleteParams, receiver))
        return;
    switch (loopType)
    {
    case LoopType::loop: m_PassStarted = false; break;
    case LoopType::pingPong:
        // Only the direction flips; m_From and m_To stay. The next pass begins at t = 0 with along
        // = 1, which is where this one ended.
        m_Reverse = !m_Reverse;
        m_PassStarted = false;
        break;
    case LoopType::none: Kill(); break;
    }
}

// Returns whether the tween is still running, also when there was no message to send. Callers must
// check it before they go on.
bool iTween::SendCallback(ScriptString* message, ScriptObject* argument, GameObject* receiver)
{
    SE::ObjectRef<GameObject> alive = receiver;
    // A receiver without such a method is not an error, and one that no longer exists is skipped.
    if (message != nullptr && message->GetLength() > 0 && alive)
        receiver->SendMessage(message, argument, SE::SendMessageOptions::DontRequireReceiver);
    // A receiver may have stopped or destroyed the tween.
    return isRunning;
}

void iTween::Apply(float t)
{
    percentage = t;
    // The fraction is reversed before easing, so the way back retraces the same curve: a move that
    // started slowly also arrives slowly on its return. percentage still counts from 0 to 1 in
    // both directions.
    const float along = m_Reverse ? 1.0f - t : t;
    if (IsPunch(m_Kind) || IsShake(m_Kind))
    {
        // Both values are needed: a punch follows its curve along the direction of the pass, while
        // a shake fades with the time passed, also on a reversed pass.
        ApplyPunchOrShake(t, along);
        return;
    }
    const float eased = Ease(easeType, along);
    switch (m_Kind)
    {
    case Kind::MoveTo:
    case Kind::MoveFrom:
    case Kind::MoveAdd:
    case Kind::MoveBy: ApplyMove(eased); break;
    case Kind::RotateTo:
    case Kind::RotateFrom:
    case Kind::LookTo:
    case Kind::LookFrom:
        if (m_IsLocal)
            m_Transform->set_localEulerAngles(Lerp(m_From, m_To, eased));
        else
            m_Transform->set_eulerAngles(Lerp(m_From, m_To, eased));
        break;
    case Kind::RotateAdd:
    case Kind::RotateBy:
    {
        // Built from the start rotation each time, so rounding errors do not add up. Multiplying
        // on the left turns about world axes, on the right about the object's own.
        const SE::Quaternion turn = SE::Quaternion::Euler(m_To * eased);
        m_Transform->set_rotation(m_SpaceIsWorld ? turn * m_StartRotation : m_StartRotation * turn);
        break;
    }
    default: m_Transform->set_localScale(Lerp(m_From, m_To, eased)); break;
    }
}

// Places the object first and turns it afterwards, because the direction to a look target is
// measured from the new position.
void iTween::ApplyMove(float eased)
{
    const SE::Vector3 position = m_Path != nullptr ? TweenKit::PathPoint(m_Path, eased) : Lerp(m_From, m_To, eased);
    if (m_IsLocal)
        m_Transform->set_localPosition(position);
    else
        m_Transform->set_position(position);
    if (!m_HasLookTarget && !m_OrientToPath)
        return;
    // Where to face: the look target, else the way ahead (a point further along the path, or the
    // pass's end).
    SE::Vector3 direction;
    if (m_HasLookTarget)
    {
        // A Transform to look at is followed; once it is destroyed there is nothing to face.
        if (m_LookTransform)
            m_LookPoint = m_LookTransform->get_position();
        else if (m_LookTransform.Get() != nullptr)
            return;
        // A fixed point reaches this line with the value ResolveValues read; for a Transform the
        // point has just been refreshed.
        direction = m_LookPoint - m_Transform->get_position();
    }
    else
    {
        // May leave the range 0 to 1, which PathPoint answers with an end point: 0.98 + 0.05 looks
        // at the last one. At the very end the direction has no length, and TurnToward keeps the
        // facing.
        const float ahead = m_Reverse ? eased - m_LookAhead : eased + m_LookAhead;
        direction = (m_Path != nullptr ? TweenKit::PathPoint(m_Path, ahead) : m_Reverse ? m_From : m_To) - position;
        // Local points differ by a direction in the parent's coordinates.
        SE::ObjectRef<SE::Transform> parent = m_IsLocal ? m_Transform->get_parent() : nullptr;
        if (parent)
            direction = parent->TransformDirection(direction);
    }
    // With a "looktime" of zero the object faces its direction at once; a longer one makes the
    // turn lag behind.
    TweenKit::TurnToward(m_Transform, direction, m_AxisMask, TweenKit::StepFraction(m_FrameTime, m_LookTime));
}

// Computes an offset from rest and sets rest plus offset, never adding to the present state, so
// shaking does not make the object drift. m_To holds the amount here, not an end value.
void iTween::ApplyPunchOrShake(float t, float along)
{
    SE::Vector3 offset = SE::Vector3::get_zero();
    if (IsPunch(m_Kind))
        offset = m_To * Ease(EaseType::punch, along);
    else if (t > 0.0f && t < 1.0f)
    {
        // Within the amount on each axis, fading over the pass.
        const float fade = 1.0f - t;
        // With an amount of 2 on x and a quarter of the pass gone, the x offset lies within 1.5
        // either way. At t = 0 and t = 1 this branch is skipped, so a shake starts and ends at
        // rest.
        offset = SE::Vector3(m_To.x * SE::Random::Range(-1.0f, 1.0f), m_To.y * SE::Random::Range(-1.0f, 1.0f),
                             m_To.z * SE::Random::Range(-1.0f, 1.0f)) *
                 fade;
    }
    switch (m_Kind)
    {
    case Kind::PunchPosition:
    case Kind::ShakePosition:
        m_Transform->set_position(m_From + (m_SpaceIsWorld ? offset : m_StartRotation * offset));
        break;
    case Kind::PunchRotation:
    case Kind::ShakeRotation:
    {
        const SE::Quaternion turn = SE::Quaternion::Euler(offset);
        m_Transform->set_rotation(m_SpaceIsWorld ? turn * m_StartRotation : m_StartRotation * turn);
        break;
    }
    default: m_Transform->set_localScale(m_From + offset); break;
    }
}

// Clearing isRunning first makes a second call do nothing and tells a pass in progress to stop
// after its callback. The tween leaves the registry at once, without waiting for OnDestroy.
void iTween::Kill()
{
    if (!isRunning)
        return;
    isRunning = false;
    TweenKit::TweenRegistry::Remove(this);
    SE::Object::Destroy(this);
}

// Covers a component destroyed without Kill, for instance along with its object. After a Kill it
// removes the tween a second time, so Remove has to accept one that is no longer listed.
void iTween::OnDestroy()
{
    isRunning = false;
    TweenKit::TweenRegistry::Remove(this);
}

// Lists what script code can reach by name. A field or method added to the class stays unknown to
// scripts until it is entered here.
SCRIPT_MEMBERS(iTween)
{
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(method);
    SCRIPT_FIELD(tweenArguments).NotSerialized();
    SCRIPT_FIELD(tweenName);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(easeType);
    SCRIPT_FIELD(loopType);
    SCRIPT_FIELD(isRunning);
    SCRIPT_FIELD(isPaused);
    SCRIPT_FIELD(percentage);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(MoveTo);
    SCRIPT_METHOD(MoveFrom);
    SCRIPT_METHOD(MoveAdd);
    SCRIPT_METHOD(MoveBy);
    SCRIPT_METHOD(RotateTo);
    SCRIPT_METHOD(RotateFrom);
    SCRIPT_METHOD(RotateAdd);
    SCRIPT_METHOD(RotateBy);
    SCRIPT_METHOD(ScaleTo);
    SCRIPT_METHOD(ScaleFrom);
    SCRIPT_METHOD(ScaleAdd);
    SCRIPT_METHOD(ScaleBy);
    SCRIPT_METHOD(LookTo);
    SCRIPT_METHOD(LookFrom);
    SCRIPT_METHOD(PunchPosition);
    SCRIPT_METHOD(PunchRotation);
    SCRIPT_METHOD(PunchScale);
    SCRIPT_METHOD(ShakePosition);
    SCRIPT_METHOD(ShakeRotation);
    SCRIPT_METHOD(ShakeScale);
    SCRIPT_METHOD(MoveUpdate);
    SCRIPT_METHOD(RotateUpdate);
    SCRIPT_METHOD(ScaleUpdate);
    SCRIPT_METHOD(LookUpdate);
    // Overloaded methods need the cast to select one signature, since the name alone is ambiguous;
    // a new overload needs a line of its own.
    builder.Method<static_cast<void (*)()>(&iTween::Stop)>("Stop");
    builder.Method<static_cast<void (*)(ScriptString*)>(&iTween::Stop)>("Stop");
    builder.Method<static_cast<void (*)(GameObject*, ScriptString*)>(&iTween::Stop)>("Stop");
    builder.Method<static_cast<void (*)(GameObject*, ScriptString*, bool)>(&iTween::Stop)>("Stop");
    SCRIPT_METHOD(StopByName);
    builder.Method<static_cast<void (*)()>(&iTween::Pause)>("Pause");
    builder.Method<static_cast<void (*)(ScriptString*)>(&iTween::Pause)>("Pause");
    builder.Method<static_cast<void (*)(GameObject*, ScriptString*, bool)>(&iTween::Pause)>("Pause");
    builder.Method<static_cast<void (*)()>(&iTween::Resume)>("Resume");
    builder.Method<static_cast<void (*)(ScriptString*)>(&iTween::Resume)>("Resume");
    builder.Method<static_cast<void (*)(GameObject*, ScriptString*, bool)>(&iTween::Resume)>("Resume");
    builder.Method<static_cast<int32_t (*)()>(&iTween::Count)>("Count");
    builder.Method<static_cast<int32_t (*)(GameObject*)>(&iTween::Count)>("Count");
    SCRIPT_METHOD(DrawPathGizmos);
}

// The names scripts use for the curves. A tween reads the member under "easetype" by its number
// and falls back to linear when the key is absent.
SCRIPT_ENUM_MEMBERS(iTween::EaseType)
{
    SCRIPT_ENUM_MEMBER(easeInQuad);
    SCRIPT_ENUM_MEMBER(easeOutQuad);
    SCRIPT_ENUM_MEMBER(easeInOutQuad);
    SCRIPT_ENUM_MEMBER(easeInCubic);
    SCRIPT_ENUM_MEMBER(easeOutCubic);
    SCRIPT_ENUM_MEMBER(easeInOutCubic);
    SCRIPT_ENUM_MEMBER(easeInQuart);
    SCRIPT_ENUM_MEMBER(easeOutQuart);
    SCRIPT_ENUM_MEMBER(easeInOutQuart);
    SCRIPT_ENUM_MEMBER(easeInQuint);
    SCRIPT_ENUM_MEMBER(easeOutQuint);
    SCRIPT_ENUM_MEMBER(easeInOutQuint);
    SCRIPT_ENUM_MEMBER(easeInSine);
    SCRIPT_ENUM_MEMBER(easeOutSine);
    SCRIPT_ENUM_MEMBER(easeInOutSine);
    SCRIPT_ENUM_MEMBER(easeInExpo);
    SCRIPT_ENUM_MEMBER(easeOutExpo);
    SCRIPT_ENUM_MEMBER(easeInOutExpo);
    SCRIPT_ENUM_MEMBER(easeInCirc);
    SCRIPT_ENUM_MEMBER(easeOutCirc);
    SCRIPT_ENUM_MEMBER(easeInOutCirc);
    SCRIPT_ENUM_MEMBER(linear);
    SCRIPT_ENUM_MEMBER(spring);
    SCRIPT_ENUM_MEMBER(easeInBounce);
    SCRIPT_ENUM_MEMBER(easeOutBounce);
    SCRIPT_ENUM_MEMBER(easeInOutBounce);
    SCRIPT_ENUM_MEMBER(easeInBack);
    SCRIPT_ENUM_MEMBER(easeOutBack);
    SCRIPT_ENUM_MEMBER(easeInOutBack);
    SCRIPT_ENUM_MEMBER(easeInElastic);
    SCRIPT_ENUM_MEMBER(easeOutElastic);
    SCRIPT_ENUM_MEMBER(easeInOutElastic);
    SCRIPT_ENUM_MEMBER(punch);
}

// Configure turns a number outside these three into none, so EndPass handles just these cases.
SCRIPT_ENUM_MEMBERS(iTween::LoopType)
{
    SCRIPT_ENUM_MEMBER(none);
    SCRIPT_ENUM_MEMBER(loop);
    SCRIPT_ENUM_MEMBER(pingPong);
}
