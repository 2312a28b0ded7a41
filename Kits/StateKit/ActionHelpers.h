// ActionHelpers: what the action library shares: visibility and position queries, finding a
// machine component by name, weighted random choice, mouse picking from the main camera (one
// raycast a frame serves every later request with a shorter distance and the same mask), layer
// masks from layer numbers, the end of a legacy animation, the warning texts of wrongly set-up
// actions and two logging shortcuts. Also the small enumerations the actions share. Uses the script side's physics,
// camera, input and rendering types and the kit's machines, variables and logs.
#pragma once

#include <cstdint>

#include "Kits/StateKit/KitAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace StateWorks::StateKit
{
enum class CollisionType : int32_t
{
    OnCollisionEnter = 0,
    OnCollisionStay = 1,
    OnCollisionExit = 2,
    OnControllerColliderHit = 3
};

enum class TriggerType : int32_t
{
    OnTriggerEnter = 0,
    OnTriggerStay = 1,
    OnTriggerExit = 2
};

enum class InterpolationType : int32_t
{
    Linear = 0,
    EaseInOut = 1
};

enum class MouseEventType : int32_t
{
    OnMouseEnter = 0,
    OnMouseOver = 1,
    OnMouseExit = 2,
    OnMouseDown = 3,
    OnMouseUp = 4,
    OnMouseDrag = 5
};

enum class MouseButton : int32_t
{
    None = -1,
    Left = 0,
    Right = 1,
    Middle = 2
};

enum class LogLevel : int32_t
{
    Info = 0,
    Warning = 1,
    Error = 2
};
}
SCRIPT_ENUM(StateWorks::StateKit::CollisionType, kStateKitAssemblyName, "StateWorks.StateKit", "CollisionType");
SCRIPT_ENUM(StateWorks::StateKit::TriggerType, kStateKitAssemblyName, "StateWorks.StateKit", "TriggerType");
SCRIPT_ENUM(StateWorks::StateKit::InterpolationType, kStateKitAssemblyName, "StateWorks.StateKit", "InterpolationType");
SCRIPT_ENUM(StateWorks::StateKit::MouseEventType, kStateKitAssemblyName, "StateWorks.StateKit", "MouseEventType");
SCRIPT_ENUM(StateWorks::StateKit::MouseButton, kStateKitAssemblyName, "StateWorks.StateKit", "MouseButton");
SCRIPT_ENUM(StateWorks::StateKit::LogLevel, kStateKitAssemblyName, "StateWorks.StateKit", "LogLevel");

namespace StateWorks::StateKit
{
class Fsm;
class FsmFloat;
class FsmGameObject;
class FsmInt;
class FsmOwnerDefault;
class FsmState;
class FsmStateAction;
class FsmVector3;
class StateKitFSM;

class ActionHelpers
{
public:
    // 1 x 1 opaque white, made on first request (again after it was destroyed).
    static RevazErevav::Texture2D* get_WhiteTexture();

    // False for no object or no renderer; else the renderer's visibility.
    static bool IsVisible(RevazErevav::GameObject* go);
    // The first machine component named fsmName; the first of any name when the name is empty or
    // none matches; null without one.
    static StateKitFSM* GetGameObjectFsm(RevazErevav::GameObject* go, ScriptString* fsmName);
    // An index drawn with probability proportional to the weights; -1 when the draw equals the sum.
    static int32_t GetRandomWeightedIndex(ScriptArrayOf<FsmFloat*>* weights);
    // The vector itself without a game object, the object's position for an unset vector, else the
    // vector taken from the object's local space to the world.
    static RevazErevav::Vector3 GetPosition(FsmGameObject* fsmGameObject, FsmVector3* fsmVector3);

    static bool IsMouseOver(RevazErevav::GameObject* gameObject, float distance, int32_t layerMask);
    static RevazErevav::GameObject* MouseOver(float distance, int32_t layerMask);
    static RevazErevav::RaycastHit MousePick(float distance, int32_t layerMask);
    static void DoMousePick(float distance, int32_t layerMask);

    // Bits of the layers (each taken modulo 32), inverted on request; 0 becomes the default
    // raycast layers (-5).
    static int32_t LayerArrayToLayerMask(ScriptArrayOf<FsmInt*>* layers, bool invert);
    // Loop (2) and PingPong (4).
    static bool IsLoopingWrapMode(RevazErevav::WrapMode wrapMode);
    // Whether the state's time, going from previousTime to currentTime, ended its clip: never for
    // the looping modes; for Default and Once also when the time went back to 0 (a stopped state).
    static bool HasAnimationFinished(RevazErevav::AnimationState* anim, float previousTime, float currentTime);

    static ScriptString* CheckRayDistance(float rayDistance);
    static ScriptString* CheckForValidEvent(FsmState* state, ScriptString* eventName);
    static ScriptString* CheckPhysicsSetup(FsmOwnerDefault* ownerDefault);
    static ScriptString* CheckOwnerPhysicsSetup(RevazErevav::GameObject* gameObject);
    static ScriptString* CheckPhysicsSetup(RevazErevav::GameObject* gameObject);

    // The action's LogError with "<Namespace.Class> : <error>".
    static void RuntimeError(FsmStateAction* action, ScriptString* error);
    // Into the machine's log while logging is enabled; levels outside the three do nothing.
    static void DebugLog(Fsm* fsm, LogLevel logLevel, ScriptString* text);
};
}
