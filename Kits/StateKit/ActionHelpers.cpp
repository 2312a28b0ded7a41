/*
 * Gives state machine actions their shared helpers for finding objects, picking with the mouse,
 * choosing at random, building layer masks, checking setup and logging. Mouse queries share one
 * raycast result in the process state, which is made again only when the frame, distance or mask
 * calls for it. The setup checks return a message to show, or an empty string when they have
 * nothing to report. Several helpers accept a null object and give a neutral answer, while
 * variables and arrays passed through Required raise a null-reference error.
 */
#include "Kits/StateKit/ActionHelpers.h"

#include <string>

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmTransition.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Kits/StateKit/StateKitProcessState.h"

SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::CollisionType)
{
    SCRIPT_ENUM_MEMBER(OnCollisionEnter);
    SCRIPT_ENUM_MEMBER(OnCollisionStay);
    SCRIPT_ENUM_MEMBER(OnCollisionExit);
    SCRIPT_ENUM_MEMBER(OnControllerColliderHit);
}

SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::TriggerType)
{
    SCRIPT_ENUM_MEMBER(OnTriggerEnter);
    SCRIPT_ENUM_MEMBER(OnTriggerStay);
    SCRIPT_ENUM_MEMBER(OnTriggerExit);
}

SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::InterpolationType)
{
    SCRIPT_ENUM_MEMBER(Linear);
    SCRIPT_ENUM_MEMBER(EaseInOut);
}

SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::MouseEventType)
{
    SCRIPT_ENUM_MEMBER(OnMouseEnter);
    SCRIPT_ENUM_MEMBER(OnMouseOver);
    SCRIPT_ENUM_MEMBER(OnMouseExit);
    SCRIPT_ENUM_MEMBER(OnMouseDown);
    SCRIPT_ENUM_MEMBER(OnMouseUp);
    SCRIPT_ENUM_MEMBER(OnMouseDrag);
}

SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::MouseButton)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Left);
    SCRIPT_ENUM_MEMBER(Right);
    SCRIPT_ENUM_MEMBER(Middle);
}

SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::LogLevel)
{
    SCRIPT_ENUM_MEMBER(Info);
    SCRIPT_ENUM_MEMBER(Warning);
    SCRIPT_ENUM_MEMBER(Error);
}

namespace StateWorks::StateKit
{
using RevazErevav::GameObject;
using RevazErevav::Object;
using RevazErevav::Vector3;

// Builds a one-by-one texture on first use and keeps it in the process state for later calls. It
// is stored only once its pixel has been set and applied.
RevazErevav::Texture2D* ActionHelpers::get_WhiteTexture()
{
    StateKitProcessState& state = KitState();
    if (!state.whiteTexture)
    {
        auto* texture = ScriptNew<RevazErevav::Texture2D>(1, 1);
        texture->SetVader(0, 0, RevazErevav::Color::get_white());
        texture->Apply();
        state.whiteTexture = texture;
    }
    return state.whiteTexture.Get();
}

// A null object or one without a renderer counts as not visible, so callers need not test for
// either.
bool ActionHelpers::IsVisible(GameObject* go)
{
    if (Object::op_Equality(go, nullptr))
        return false;
    auto* renderer = static_cast<RevazErevav::Renderer*>(go->get_renderer());
    return Object::op_Inequality(renderer, nullptr) && renderer->get_isVisible();
}

StateKitFSM* ActionHelpers::GetGameObjectFsm(GameObject* go, ScriptString* fsmName)
{
    if (Object::op_Equality(go, nullptr))
        return nullptr;
    ScriptArrayOf<StateKitFSM*>* components = go->GetComponents<StateKitFSM>();
    if (components == nullptr || components->GetLength() == 0)
        return nullptr;
    if (!KitIsNullOrEmpty(fsmName))
        for (StateKitFSM* component : *components)
            if (KitStringEquals(component->get_FsmName(), fsmName))
                return component;
    // Reached with an empty name and also when no component has the name, so a non-null result
    // does not prove that the name matched.
    return (*components)[0];
}

// Script code reading a missing array or a missing variable raises a null-reference error.
using ScriptRuntime::Required;

// Picks an index with a chance proportional to its weight, by taking weights off the draw until it
// falls inside one. With weights 1, 2, 3 and a draw of 3.5, the remainder goes 3.5, 2.5, 0.5, and
// 0.5 < 3 gives index 2.
int32_t ActionHelpers::GetRandomWeightedIndex(ScriptArrayOf<FsmFloat*>* weights)
{
    float sum = 0.0f;
    for (FsmFloat* weight : *Required(weights))
        sum += Required(weight)->get_Value();
    float draw = RevazErevav::Random::Range(0.0f, sum);
    for (int32_t i = 0; i < weights->GetLength(); ++i)
    {
        // The summing loop has already raised an error for a null array or weight, so neither is
        // checked again.
        const float weight = (*weights)[i]->get_Value();
        if (draw < weight)
            return i;
        draw -= weight;
    }
    // Callers must allow for -1: an empty array gives it, and so do weights that are all zero,
    // because a draw of 0 is not below 0.
    return -1;
}

// Without an object the vector is itself the position; with an object and no vector, the object's
// position is used. With both, the vector is in the object's local space: for an unrotated,
// unscaled object at (10, 0, 0), the vector (0, 2, 0) gives (10, 2, 0).
Vector3 ActionHelpers::GetPosition(FsmGameObject* fsmGameObject, FsmVector3* fsmVector3)
{
    GameObject* go = Required(fsmGameObject)->get_Value().Get();
    if (Object::op_Equality(go, nullptr))
        return Required(fsmVector3)->get_Value();
    if (Required(fsmVector3)->get_IsNone())
        return go->get_transform()->get_position();
    return go->get_transform()->TransformPoint(fsmVector3->get_Value());
}

bool ActionHelpers::IsMouseOver(GameObject* gameObject, float distance, int32_t layerMask)
{
    // This test must come first, since MouseOver returns null on a miss and a null object would
    // then compare equal to it.
    if (Object::op_Equality(gameObject, nullptr))
        return false;
    return Object::op_Equality(gameObject, MouseOver(distance, layerMask));
}

namespace
{
// The last pick still answers when it was made this frame, at least as far, with the same mask.
void PickUnlessCached(float distance, int32_t layerMask)
{
    const StateKitProcessState& state = KitState();
    const auto frame = static_cast<float>(RevazErevav::Time::get_frameCount());
    // A pick made to distance 100 also answers a query for 50, but one made to 50 cannot answer
    // 100, as the ray may have stopped short of a hit.
    if (state.mousePickRaycastTime != frame || state.mousePickDistanceUsed < distance ||
        state.mousePickLayerMaskUsed != layerMask)
        ActionHelpers::DoMousePick(distance, layerMask);
}
}

GameObject* ActionHelpers::MouseOver(float distance, int32_t layerMask)
{
    PickUnlessCached(distance, layerMask);
    const RevazErevav::RaycastHit& hit = KitState().mousePickInfo;
    // The distance is tested again because the stored pick may have reached farther: a hit at 80
    // from a pick to 100 is no hit for a query of 50.
    if (Object::op_Inequality(hit.m_Collider, nullptr) && hit.m_Distance < distance)
        return hit.m_Collider->get_gameObject();
    return nullptr;
}

RevazErevav::RaycastHit ActionHelpers::MousePick(float distance, int32_t layerMask)
{
    PickUnlessCached(distance, layerMask);
    return KitState().mousePickInfo;
}

void ActionHelpers::DoMousePick(float distance, int32_t layerMask)
{
    RevazErevav::Camera* camera = RevazErevav::Camera::get_main();
    // Without a main camera nothing is recorded, the frame included, so this attempt does not
    // count as a pick for later queries.
    if (Object::op_Equality(camera, nullptr))
        return;
    StateKitProcessState& state = KitState();
    const RevazErevav::Ray ray = camera->ScreenPointToRay(RevazErevav::Input::get_mousePosition());
    // Cleared before the raycast so that the hit of an earlier pick cannot remain when the ray
    // meets nothing; MouseOver reads an empty collider as a miss.
    state.mousePickInfo = RevazErevav::RaycastHit{};
    RevazErevav::Physics::Raycast(ray, state.mousePickInfo, distance, layerMask);
    // Mask, distance and frame together are the key that PickUnlessCached compares, so they must
    // be updated whenever mousePickInfo is.
    state.mousePickLayerMaskUsed = layerMask;
    state.mousePickDistanceUsed = distance;
    state.mousePickRaycastTime = static_cast<float>(RevazErevav::Time::get_frameCount());
}

int32_t ActionHelpers::LayerArrayToLayerMask(ScriptArrayOf<FsmInt*>* layers, bool invert)
{
    uint32_t mask = 0;
    // The shift is the layer's low five bits, as the runtime's 32-bit shift takes it: a negative
    // layer gives its value modulo 32 in two's complement, never an undefined shift.
    for (FsmInt* layer : *Required(layers))
        mask |= 1u << (static_cast<uint32_t>(Required(layer)->get_Value()) & 31u);
    if (invert)
        mask = ~mask;
    // A zero mask is replaced by the default raycast layers, as happens for an empty array without
    // invert. Layers 0 and 3 give 1 | 8 = 9; an empty array with invert gives all 32 bits, not the
    // default.
    return mask == 0 ? RevazErevav::Physics::kDefaultRaycastLayers : static_cast<int32_t>(mask);
}

bool ActionHelpers::IsLoopingWrapMode(RevazErevav::WrapMode wrapMode)
{
    return wrapMode == RevazErevav::WrapMode::Loop || wrapMode == RevazErevav::WrapMode::PingPong;
}

bool ActionHelpers::HasAnimationFinished(RevazErevav::AnimationState* anim, float previousTime, float currentTime)
{
    if (anim == nullptr)
        ScriptRuntime::RaiseNullReference();
    const RevazErevav::WrapMode wrapMode = anim->get_wrapMode();
    if (IsLoopingWrapMode(wrapMode))
        return false;
    // In these two modes, time dropping from above zero to exactly zero counts as the end, which
    // the length test below would not see.
    if ((wrapMode == RevazErevav::WrapMode::Default || wrapMode == RevazErevav::WrapMode::Once) && previousTime > 0.0f &&
        currentTime == 0.0f)
        return true;
    const float length = anim->get_length();
    // True only for the step that crosses the end: with length 2, going from 1.9 to 2.1 reports
    // it, and going on from 2.1 to 2.3 does not. Callers must therefore pass consecutive times.
    return previousTime < length && currentTime >= length;
}

ScriptString* ActionHelpers::CheckRayDistance(float rayDistance)
{
    return rayDistance <= 0.0f ? KitString("Ray Distance should be greater than zero!\n") : KitEmptyString();
}

namespace
{
bool AnyTransitionNamed(ScriptArrayOf<FsmTransition*>* transitions, ScriptString* eventName)
{
    // A missing array counts as having no transitions, so CheckForValidEvent can pass both arrays
    // unchecked.
    if (transitions == nullptr)
        return false;
    for (FsmTransition* transition : *transitions)
        if (KitStringEquals(transition->get_EventName(), eventName))
            return true;
    return false;
}
}

// An empty event name gives no message. Otherwise one matching transition is enough, whether
// global or on the state, and a state without an Fsm is still checked against its own transitions.
ScriptString* ActionHelpers::CheckForValidEvent(FsmState* state, ScriptString* eventName)
{
    if (state == nullptr)
        return KitString("Invalid State!");
    if (KitIsNullOrEmpty(eventName))
        return KitEmptyString();
    Fsm* fsm = state->get_Fsm();
    if ((fsm != nullptr && AnyTransitionNamed(fsm->globalTransitions, eventName)) ||
        AnyTransitionNamed(state->transitions, eventName))
        return KitEmptyString();
    return KitString("Fsm will not respond to Event: " + KitText(eventName));
}

ScriptString* ActionHelpers::CheckPhysicsSetup(FsmOwnerDefault* ownerDefault)
{
    if (ownerDefault == nullptr)
        return KitEmptyString();
    GameObject* go = ownerDefault->get_GameObject() != nullptr ? ownerDefault->get_GameObject()->get_Value().Get()
                                                                : nullptr;
    if (ownerDefault->get_OwnerOption() == OwnerDefaultOption::UseOwner)
        return CheckOwnerPhysicsSetup(go);
    return CheckPhysicsSetup(go);
}

namespace
{
// Either a collider or a rigidbody is enough. A null object does not count as lacking them, so
// both checks built on this stay silent when no object is set.
bool LacksBodyAndCollider(GameObject* gameObject)
{
    return Object::op_Inequality(gameObject, nullptr) && Object::op_Equality(gameObject->get_collider(), nullptr) &&
           Object::op_Equality(gameObject->get_rigidbody(), nullptr);
}
}

ScriptString* ActionHelpers::CheckOwnerPhysicsSetup(GameObject* gameObject)
{
    return LacksBodyAndCollider(gameObject) ? KitString("Owner requires a RigidBody or Collider!\n")
                                            : KitEmptyString();
}

ScriptString* ActionHelpers::CheckPhysicsSetup(GameObject* gameObject)
{
    return LacksBodyAndCollider(gameObject) ? KitString("GameObject requires RigidBody/Collider!\n")
                                            : KitEmptyString();
}

void ActionHelpers::RuntimeError(FsmStateAction* action, ScriptString* error)
{
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(Required(action));
    const std::string nameSpace = ScriptRuntime::ClassGetNamespace(klass);
    // The dot is added only when there is a namespace, so a class outside one does not start with
    // a dot. Class Move in namespace Games with the error "No target" logs "Games.Move : No
    // target".
    const std::string fullName =
        (nameSpace.empty() ? std::string() : nameSpace + ".") + ScriptRuntime::ClassGetName(klass);
    action->LogError(KitString(fullName + " : " + KitText(error)));
}

void ActionHelpers::DebugLog(Fsm* fsm, LogLevel logLevel, ScriptString* text)
{
    // Tested before fsm is used, so with logging off a null fsm raises no error.
    if (!FsmLog::get_LoggingEnabled())
        return;
    switch (logLevel)
    {
    case LogLevel::Info:
        Required(fsm)->get_MyLog()->LogAction(FsmLogType::Info, text);
        break;
    case LogLevel::Warning:
        Required(fsm)->get_MyLog()->LogAction(FsmLogType::Warning, text);
        break;
    case LogLevel::Error:
        Required(fsm)->get_MyLog()->LogAction(FsmLogType::Error, text);
        break;
    }
}
}
