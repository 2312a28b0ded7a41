// The tween kit: a script component that moves, turns, scales, punches or shakes its game object
// over time. Each tween is started by a static operation with the object and an argument table
// (System.Collections.Hashtable: lower-case text keys, boxed values; TweenArguments.h fills
// one), runs by itself on the engine's Update and reports the start and the end of each pass by
// message. Beside the tweens: one damped step per call toward a target (the *Update operations)
// and the scene-wide stop, pause and resume of running tweens. Uses the script side only.
//
// Keys every tween reads (defaults in brackets):
//   "name" string                      the tween's name, for StopByName [none]
//   "time" number [1] or "speed" number  seconds of a pass, or units per second over the pass's
//                                      distance (degrees for turns; speed wins when both are given)
//   "delay" number [0]                 seconds before every pass, loops included (none when
//                                      not a positive number)
//   "easetype" EaseType [linear]       the curve of a pass (punch and shake keep their own)
//   "looptype" LoopType [none]         none (or a value of no member): one pass; loop: restart;
//                                      pingPong: back and forth
//   "ignoretimescale" bool [false]     run on unscaled time
//   "onstart", "oncomplete" string     a message sent, with "onstartparams" / "oncompleteparams"
//                                      as its one argument, to every component of the object (or
//                                      of the game object "oncompletetarget" for the completion)
//                                      when a pass begins (after the delay) and when it ends; no
//                                      receiver is required
// The values a pass runs between are taken when its first pass begins. Kinds and their keys:
//   move to / from    "position" Vector3 or Transform; "islocal" (local coordinates); "path"
//                     Vector3[] (a Catmull-Rom curve through the points, instead of "position"),
//                     "movetopath" [true: the curve starts where the object is]
//   move add / by     "amount" Vector3 along the "space" axes [add World, by Self]
//   every move        "orienttopath" [false] faces where it goes ("lookahead" [0.05] of a path
//                     ahead), "looktarget" Vector3 or Transform faces a point instead, "looktime"
//                     [0: at once] seconds to turn, "axis" ("x", "xy", ...) the only axes turned
//   rotate to / from  "rotation" Euler degrees or Transform, "islocal"; the shorter way round
//   rotate add / by   "amount" degrees (add) or whole turns (by) about the "space" axes
//   scale to / from   "scale" Vector3 or Transform (local scale); add / by: "amount" added to, or
//                     multiplying, the scale
//   look to / from    "looktarget" Vector3 or Transform, "axis" (look from is a rotate tween)
//   punch             "amount", "space", "axis" (position): a decaying sine that ends where it began
//   shake             "amount", "space", "axis" (position): random offsets within the amount,
//                     fading to nothing, ending where it began
// A Transform given as a target stands for its current value (local with "islocal").
#pragma once

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Color.h"

namespace TweenKit
{
class TweenRegistry;
}

class iTween : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(iTween, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "iTween")
public:
    enum class EaseType : int32_t
    {
        easeInQuad = 0,
        easeOutQuad = 1,
        easeInOutQuad = 2,
        easeInCubic = 3,
        easeOutCubic = 4,
        easeInOutCubic = 5,
        easeInQuart = 6,
        easeOutQuart = 7,
        easeInOutQuart = 8,
        easeInQuint = 9,
        easeOutQuint = 10,
        easeInOutQuint = 11,
        easeInSine = 12,
        easeOutSine = 13,
        easeInOutSine = 14,
        easeInExpo = 15,
        easeOutExpo = 16,
        easeInOutExpo = 17,
        easeInCirc = 18,
        easeOutCirc = 19,
        easeInOutCirc = 20,
        linear = 21,
        spring = 22,
        easeInBounce = 23,
        easeOutBounce = 24,
        easeInOutBounce = 25,
        easeInBack = 26,
        easeOutBack = 27,
        easeInOutBack = 28,
        easeInElastic = 29,
        easeOutElastic = 30,
        easeInOutElastic = 31,
        punch = 32
    };

    enum class LoopType : int32_t
    {
        none = 0,
        loop = 1,
        pingPong = 2
    };

    // What a tween does; the type and method it is known by follow from it.
    enum class Kind : int32_t
    {
        MoveTo,
        MoveFrom,
        MoveAdd,
        MoveBy,
        RotateTo,
        RotateFrom,
        RotateAdd,
        RotateBy,
        ScaleTo,
        ScaleFrom,
        ScaleAdd,
        ScaleBy,
        LookTo,
        LookFrom,
        PunchPosition,
        PunchRotation,
        PunchScale,
        ShakePosition,
        ShakeRotation,
        ShakeScale
    };

    using GameObject = RevazErevav::GameObject;
    using Hashtable = System::Collections::Hashtable;

    // Starts: each adds a tween component to the target and returns at once.
    static void MoveTo(GameObject* target, Hashtable* args) { Launch(target, args, Kind::MoveTo); }
    static void MoveFrom(GameObject* target, Hashtable* args) { Launch(target, args, Kind::MoveFrom); }
    static void MoveAdd(GameObject* target, Hashtable* args) { Launch(target, args, Kind::MoveAdd); }
    static void MoveBy(GameObject* target, Hashtable* args) { Launch(target, args, Kind::MoveBy); }
    static void RotateTo(GameObject* target, Hashtable* args) { Launch(target, args, Kind::RotateTo); }
    static void RotateFrom(GameObject* target, Hashtable* args) { Launch(target, args, Kind::RotateFrom); }
    static void RotateAdd(GameObject* target, Hashtable* args) { Launch(target, args, Kind::RotateAdd); }
    static void RotateBy(GameObject* target, Hashtable* args) { Launch(target, args, Kind::RotateBy); }
    static void ScaleTo(GameObject* target, Hashtable* args) { Launch(target, args, Kind::ScaleTo); }
    static void ScaleFrom(GameObject* target, Hashtable* args) { Launch(target, args, Kind::ScaleFrom); }
    static void ScaleAdd(GameObject* target, Hashtable* args) { Launch(target, args, Kind::ScaleAdd); }
    static void ScaleBy(GameObject* target, Hashtable* args) { Launch(target, args, Kind::ScaleBy); }
    static void LookTo(GameObject* target, Hashtable* args) { Launch(target, args, Kind::LookTo); }
    static void LookFrom(GameObject* target, Hashtable* args) { Launch(target, args, Kind::LookFrom); }
    static void PunchPosition(GameObject* target, Hashtable* args) { Launch(target, args, Kind::PunchPosition); }
    static void PunchRotation(GameObject* target, Hashtable* args) { Launch(target, args, Kind::PunchRotation); }
    static void PunchScale(GameObject* target, Hashtable* args) { Launch(target, args, Kind::PunchScale); }
    static void ShakePosition(GameObject* target, Hashtable* args) { Launch(target, args, Kind::ShakePosition); }
    static void ShakeRotation(GameObject* target, Hashtable* args) { Launch(target, args, Kind::ShakeRotation); }
    static void ShakeScale(GameObject* target, Hashtable* args) { Launch(target, args, Kind::ShakeScale); }

    // One damped step toward the table's target, a fraction frame time / "time" of the way (all
    // of it when "time" is 0 or less): "position" (with the move's looking keys), "rotation",
    // "scale", "looktarget" (with "axis").
    static void MoveUpdate(GameObject* target, Hashtable* args);
    static void RotateUpdate(GameObject* target, Hashtable* args);
    static void ScaleUpdate(GameObject* target, Hashtable* args);
    static void LookUpdate(GameObject* target, Hashtable* args);

    // Control. A type matches a tween whose type followed by its method ("moveto", "shakescale")
    // begins with it, ignoring case; the forms without an object reach every running tween in the
    // scene, and includechildren adds the object's descendants. A stopped tween sends nothing more;
    // a paused one keeps its progress and the rest of its delay.
    static void Stop();
    static void Stop(ScriptString* type);
    static void Stop(GameObject* target, ScriptString* type) { Stop(target, type, false); }
    static void Stop(GameObject* target, ScriptString* type, bool includechildren);
    // Every tween whose "name" is exactly that text.
    static void StopByName(ScriptString* name);
    static void Pause();
    static void Pause(ScriptString* type);
    static void Pause(GameObject* target, ScriptString* type, bool includechildren);
    static void Resume();
    static void Resume(ScriptString* type);
    static void Resume(GameObject* target, ScriptString* type, bool includechildren);
    // Running tweens in the scene, and on one object.
    static int32_t Count();
    static int32_t Count(GameObject* target);

    // The path a "path" key describes, as lines in the gizmo pass.
    static void DrawPathGizmos(ScriptArrayOf<RevazErevav::Vector3>* path, RevazErevav::Color color);

    // The curve at fraction t of a pass: 0 at the start, 1 at the end (punch: 0 at both ends).
    static float Ease(EaseType easeType, float t);

    // The tween's kind, its table and its progress.
    ScriptString* type;
    ScriptString* method;
    Hashtable* tweenArguments;
    ScriptString* tweenName;
    float time;
    float delay;
    EaseType easeType;
    LoopType loopType;
    bool isRunning;
    bool isPaused;
    // How far the current pass has come, 0 to 1.
    float percentage;

    void Update();
    void OnDestroy();

private:
    friend class TweenKit::TweenRegistry;

    static void Launch(GameObject* target, Hashtable* args, Kind kind);
    void Configure(Kind kind, Hashtable* args);
    // The pass's end values and, for a speed, its duration: taken when the first pass begins.
    void ResolveValues();
    float PassDistance() const;
    void Advance(double deltaTime);
    void BeginPass();
    void EndPass();
    // Sets the object at fraction t of the current pass's time.
    void Apply(float t);
    void ApplyMove(float eased);
    void ApplyPunchOrShake(float t, float along);
    // False when the tween was stopped while the message ran.
    bool SendCallback(ScriptString* message, ScriptObject* argument, GameObject* receiver);
    // Ends the tween: no more passes or messages, the component destroyed.
    void Kill();

    Kind m_Kind;
    RevazErevav::Transform* m_Transform;
    int32_t m_GameObjectID;
    // The type followed by the method, lower case, as control matches it.
    char m_TypeMethod[24];

    // Timing: seconds run of the current pass and of the delay before it, in double so that a
    // second of sixty frame steps ends on the sixtieth.
    double m_RunningTime;
    double m_DelayElapsed;
    float m_FrameTime;
    int32_t m_StartFrame;
    bool m_Counting;
    bool m_IgnoreTimeScale;
    bool m_PassStarted;
    bool m_ValuesResolved;
    // A pingPong tween on its way back.
    bool m_Reverse;
    bool m_UsesSpeed;
    float m_Speed;

    // The values a pass runs between: positions, Euler angles or scales; for add, by, punch and
    // shake of a rotation, degrees about m_StartRotation; for punch and shake the amount in m_To.
    RevazErevav::Vector3 m_From;
    RevazErevav::Vector3 m_To;
    RevazErevav::Quaternion m_StartRotation;
    bool m_IsLocal;
    bool m_SpaceIsWorld;
    // Catmull-Rom control points of a path, else none.
    ScriptArrayOf<RevazErevav::Vector3>* m_Path;
    int32_t m_AxisMask;

    // Looking while moving.
    bool m_OrientToPath;
    bool m_HasLookTarget;
    RevazErevav::Vector3 m_LookPoint;
    RevazErevav::ObjectRef<RevazErevav::Transform> m_LookTransform;
    float m_LookTime;
    float m_LookAhead;

    ScriptString* m_OnStart;
    ScriptObject* m_OnStartParams;
    ScriptString* m_OnComplete;
    ScriptObject* m_OnCompleteParams;
    RevazErevav::ObjectRef<GameObject> m_OnCompleteTarget;
    bool m_HasCompleteTarget;
};

SCRIPT_ENUM(iTween::EaseType, kGameAssemblyName, "", "iTween/EaseType");
SCRIPT_ENUM(iTween::LoopType, kGameAssemblyName, "", "iTween/LoopType");
