/*
 * Runs clips on tagged objects, on the hero and on an action's owner, turns objects by mirroring
 * their scale, and holds the hero in place. Work starts in OnEnter; the actions that may need more
 * than one frame carry on in OnUpdate until they call Finish. The owner-based actions share
 * FindOwnerAnim and keep its result in m_anim, checking that it is still alive before later use.
 * The tag-based facing actions share TaggedObjectToFace for validation and FaceObject for the
 * turn. The tables at the end register the fields with the script runtime.
 */
#include "Game/Scripting/AnimationActions.h"

#include <cmath>

#include "Game/Characters/NpcAction.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/FsmVariables.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;

float HeroX()
{
    return Framework::Required(Tobbin::get_instance())->get_transform()->get_position().x;
}

// Turns the object right or left by the sign of its local scale's x.
void FaceObject(RevazErevav::GameObject* object, bool right)
{
    RevazErevav::Transform* transform = object->get_transform();
    Vector3 scale = transform->get_localScale();
    // The absolute value makes the turn repeatable: a scale of -2 becomes 2 for right and stays -2
    // for left, however often it is applied. Only the local scale is read, so a mirrored parent is
    // not allowed for.
    scale.x = right ? std::fabs(scale.x) : -std::fabs(scale.x);
    transform->set_localScale(scale);
}

// The tagged object of a facing action; none (after its warning) when there is none to turn.
RevazErevav::GameObject* TaggedObjectToFace(StateWorks::StateKit::FsmString* tag, StateWorks::StateKit::FsmBool* flag)
{
    const std::string prefix = Framework::EngineTimePrefix();
    if (IsUnset(tag) || IsUnset(flag))
    {
        Framework::LogWarning(prefix + "An FsmString or FsmBool is null. Finishing immediately.");
        return nullptr;
    }
    if (ScriptRuntime::StringIsNullOrEmpty(tag->get_Value()))
    {
        Framework::LogWarning(prefix + "No tag name found. Finishing immediately.");
        return nullptr;
    }
    RevazErevav::GameObject* object = RevazErevav::GameObject::FindWithTag(tag->get_Value());
    if (!Framework::IsAlive(object))
        Framework::LogWarning(prefix + "Could not find a CvAnim component with tag " + Framework::Utf8(tag->get_Value()) +
                              " to play.");
    // A destroyed object is turned into a plain null here, so callers need only a pointer test. A
    // non-null result also proves that both tag and flag are set, which lets them read the flag
    // directly.
    return Framework::IsAlive(object) ? object : nullptr;
}
}

CvAnim* FindOwnerAnim(StateWorks::StateKit::FsmStateAction* action)
{
    RevazErevav::GameObject* owner = action->get_Owner();
    CvAnim* anim = owner->GetComponentInChildren<CvAnim>();
    // Children win over parents; the search goes upward only when nothing is found below.
    if (anim == nullptr)
        anim = owner->GetComponentInParent<CvAnim>();
    if (anim != nullptr && anim->get_gameObject()->CompareTag(Framework::Text("EditorOnly")))
    {
        // The whole game object goes, not just its animation. Null is returned at once so that no
        // caller plays or stores art that is being removed.
        RevazErevav::Object::Destroy(anim->get_gameObject());
        return nullptr;
    }
    return anim;
}

void AnimAction::OnEnter()
{
    const std::string prefix = Framework::EngineTimePrefix();
    if (IsUnset(m_tagName) || IsUnset(m_animName))
        Framework::LogWarning(prefix + "An FsmString is null. Finishing immediately.");
    else if (ScriptRuntime::StringIsNullOrEmpty(m_tagName->get_Value()) ||
             ScriptRuntime::StringIsNullOrEmpty(m_animName->get_Value()))
        Framework::LogWarning(prefix + "No tag name or clip name found. Finishing immediately.");
    else
    {
        ScriptArrayOf<RevazErevav::GameObject*>* tagged = RevazErevav::GameObject::FindGameObjectsWithTag(m_tagName->get_Value());
        for (int32_t i = 0; tagged != nullptr && i < tagged->GetLength(); ++i)
        {
            RevazErevav::GameObject* object = (*tagged)[i];
            // Only a component on the tagged object itself counts, not one on its children. An
            // object without one is logged and skipped, and the loop goes on to the others.
            CvAnim* anim = Framework::IsAlive(object) ? object->GetComponent<CvAnim>() : nullptr;
            if (!Framework::IsAlive(object))
                Framework::LogInfo(prefix + "Could not find a CvAnim component to play.");
            else if (anim == nullptr)
                Framework::LogInfo(prefix + "Found the gameObject, but the CvAnim component doesn't exist");
            else
                anim->Play(m_animName->get_Value());
        }
    }
    // Reached on every path, so a missing parameter or an unknown tag never holds up the state.
    Finish();
}

void TobbinQueueAnimAction::OnEnter()
{
    ScriptString* clip = TextParameter(m_animName);
    Tobbin* hero = Tobbin::get_instance();
    TobbinAnimationController* animations = hero != nullptr ? hero->get_animationController() : nullptr;
    Anim* anim = animations != nullptr ? animations->get_characterAnimation() : nullptr;
    // A missing hero, controller, animation or clip leaves nothing queued, and the action still
    // finishes. It does not wait for the queued clip to play.
    if (!ScriptRuntime::StringIsNullOrEmpty(clip) && anim != nullptr && anim->HasClip(clip))
        anim->Queue(clip);
    Finish();
}

void PlacementAnimAction::OnEnter()
{
    m_anim = FindAnim();
    // With no animation yet, the action stays unfinished and OnUpdate repeats the search.
    if (m_anim != nullptr)
        Play();
}

void PlacementAnimAction::Play()
{
    ScriptString* clip = TextParameter(m_animClipToPlay);
    m_anim->Play(clip);
    // The end is stored as a moment on the game clock: a 1.5 second clip started at 12.0 gives
    // 13.5, and the first OnUpdate at or past 13.5 finishes. OnUpdate relies on this being set
    // whenever m_anim is.
    m_finishTime = GameTime::get_gameTime() + m_anim->GetLength(clip);
    if (!FlagParameter(m_finishAtEnd))
        Finish();
}

void PlacementAnimAction::OnUpdate()
{
    // Art destroyed since it was found counts as none, as the engine's objects do.
    if (!Framework::IsAlive(m_anim))
    {
        m_anim = FindAnim();
        if (m_anim != nullptr)
            Play();
        // Newly found art starts the clip from Play with a fresh finish time, so time spent on
        // destroyed art is not credited. The end check waits for the next update.
        return;
    }
    if (GameTime::get_gameTime() >= m_finishTime)
        Finish();
}

void PlacementAnimFaceTobbinAction::FaceTobbin()
{
    if (!Framework::IsAlive(m_anim))
        return;
    RevazErevav::Transform* transform = m_anim->get_transform();
    const float a = transform->get_position().x;
    const float b = HeroX();
    // A positive world scale counts as facing right. At 3 with the hero at 5 and scale 1, both
    // tests are true and nothing changes; with the hero at 1 they differ and the art is flipped.
    // Equal positions keep the present facing, which avoids flipping back and forth on the spot.
    if (a == b || (transform->get_lossyScale().x > 0.0f) == (a < b))
        return;
    Vector3 scale = transform->get_localScale();
    // The world scale decides, but the local one is negated: that reverses the world sign even
    // under a mirrored parent, and keeps the size.
    scale.x = -scale.x;
    transform->set_localScale(scale);
}

void PlacementAnimFaceTobbinAction::OnEnter()
{
    if (IsUnset(m_everyFrame))
    {
        Finish();
        return;
    }
    m_anim = FindAnim();
    // Left unfinished on purpose: OnUpdate looks again until the owner has an animation.
    if (m_anim == nullptr)
        return;
    FaceTobbin();
    if (!m_everyFrame->get_Value())
        Finish();
}

void PlacementAnimFaceTobbinAction::OnUpdate()
{
    // The assignment inside the condition replaces lost art and goes straight on to face the hero
    // in the same update.
    if (!Framework::IsAlive(m_anim) && (m_anim = FindAnim()) == nullptr)
        return;
    FaceTobbin();
    // The flag is read afresh here, so clearing it while the action runs ends it after one more
    // turn.
    if (!FlagParameter(m_everyFrame))
        Finish();
}

void FaceLeftRightAction::OnEnter()
{
    if (RevazErevav::GameObject* object = TaggedObjectToFace(m_tagName, m_faceRight))
    {
        const bool right = m_faceRight->get_Value();
        Framework::LogInfo(Framework::EngineTimePrefix() + "Facing " + Framework::Utf8(object->get_name()) +
                           " right: " + (right ? "True" : "False"));
        FaceObject(object, right);
    }
    Finish();
}

void FaceTobbinAction::OnEnter()
{
    // A tie counts as right: with both at 4 the object faces right, whereas
    // PlacementAnimFaceTobbinAction leaves a tie alone.
    if (RevazErevav::GameObject* object = TaggedObjectToFace(m_tagName, m_faceTobbin))
        FaceObject(object, HeroX() >= object->get_transform()->get_position().x);
    Finish();
}

void FreezeTobbinPosition::OnEnter()
{
    const Vector3 position = Framework::Required(Tobbin::get_instance())->get_transform()->get_position();
    // Captured once on entry; each OnUpdate writes this point back, undoing movement made in
    // between.
    savedPosition = RevazErevav::Vector2(position.x, position.y);
}

void FreezeTobbinPosition::OnUpdate()
{
    // Depth is not saved, so the hero is held at z 0. Neither method calls Finish, so the action
    // does not end by itself.
    Framework::Required(Tobbin::get_instance())
        ->get_transform()
        ->set_position(Vector3(savedPosition.x, savedPosition.y, 0.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::AnimAction)
{
    SCRIPT_FIELD(m_tagName);
    SCRIPT_FIELD(m_animName);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinQueueAnimAction)
{
    SCRIPT_FIELD(m_animName);
}

SCRIPT_MEMBERS(Corvane::Speck::PlacementAnimAction)
{
    SCRIPT_FIELD(m_animClipToPlay);
    SCRIPT_FIELD(m_finishAtEnd);
    // The finish time and the animation found are worked out while running, so they are kept out
    // of the serialized data.
    SCRIPT_FIELD(m_finishTime).Private().NotSerialized();
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::PlacementAnimFaceTobbinAction)
{
    SCRIPT_FIELD(m_everyFrame);
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::FaceLeftRightAction)
{
    SCRIPT_FIELD(m_tagName);
    SCRIPT_FIELD(m_faceRight);
}

SCRIPT_MEMBERS(Corvane::Speck::FaceTobbinAction)
{
    SCRIPT_FIELD(m_tagName);
    SCRIPT_FIELD(m_faceTobbin);
}

SCRIPT_MEMBERS(Corvane::Speck::FreezeTobbinPosition)
{
    SCRIPT_FIELD(savedPosition).Private().NotSerialized();
}
