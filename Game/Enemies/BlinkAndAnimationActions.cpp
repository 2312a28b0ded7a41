/*
 * State machine actions that start or stop a flash, play a legacy animation clip, or add a
 * platform component to a bone. The flash and platform actions finish whether or not their target
 * exists, so a missing one does not hold the state. The two clip actions share PlayClip and then
 * watch the animation each update, ending with finishedEvent once it has stopped or is gone.
 */
#include "Game/Enemies/BlinkAndAnimationActions.h"

#include <algorithm>

#include "Game/Characters/NpcAction.h"
#include "Game/Doodads/MovingPlatformSelfRunner.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void BlinkAction::OnEnter()
{
    // An action can be entered again, so the wait starts from zero each time.
    elapsedTime = 0.0f;
    // A delay that is not a number would never be reached and hold the state for good: it counts
    // as no delay, as a missing one does.
    if (!(blinkDelay > 0.0f))
        StartBlinking();
}

void BlinkAction::OnUpdate()
{
    elapsedTime += GameTime::get_deltaTime();
    // With a delay of 0.5 and frames of 0.2, the sums are 0.2, 0.4 and 0.6, so the flash starts on
    // the third update.
    if (elapsedTime >= blinkDelay)
        StartBlinking();
}

void BlinkAction::StartBlinking()
{
    if (Framework::IsAlive(blinker))
    {
        // Set before StartBlink, which copies blinkSpeed into the running speed. The override
        // stays on the blinker for later flashes.
        if (overrideSpeed)
            blinker->blinkSpeed = speedOverride;
        blinker->StartBlink(blinkDuration);
    }
    Finish();
}

void StopBlinkAction::OnEnter()
{
    if (Framework::IsAlive(blinker))
        blinker->StopBlink();
    Finish();
}

// The caller must pass a live animation; the clip name may be null or empty.
bool PlayAnimationAction::PlayClip(SE::Animation* animation, ScriptString* clipName, float speed)
{
    ScriptString* name = clipName;
    if (name == nullptr || name->GetLength() == 0)
    {
        SE::AnimationClip* clip = animation->get_clip();
        if (clip == nullptr)
            return false;
        name = clip->get_name();
    }
    // The speed is applied even when the clip already plays, so entering again can change the pace
    // without restarting it.
    if (SE::AnimationState* state = animation->GetState(name))
        state->set_speed(speed);
    if (!animation->IsPlaying(name))
    {
        // Play takes no name, so the wanted clip has to be made the default first.
        animation->set_clip(animation->GetClip(name));
        animation->Play();
    }
    return true;
}

void PlayAnimationAction::OnEnter()
{
    // The liveness test comes first, because PlayClip uses the animation at once.
    if (!Framework::IsAlive(animation) || !PlayClip(animation, clipName, speed))
        EndWith(this, finishedEvent);
}

void PlayAnimationAction::OnUpdate()
{
    if (!Framework::IsAlive(animation) || !animation->get_isPlaying())
        EndWith(this, finishedEvent);
}

void PlayPrefabAnimationAction::OnEnter()
{
    // Without a prefab there is nothing to play: the data is reported and the action ends, so its
    // state does not stall on it.
    if (!Framework::IsAlive(animationPrefab))
    {
        SE::GameObject* owner = get_Owner();
        const std::string on = Framework::IsAlive(owner) ? " on " + Framework::Utf8(owner->get_name()) : std::string();
        Framework::LogError(Framework::RealTimeInBraces() + "PlayPrefabAnimationAction" + on +
                            " has no animationPrefab.");
        // Forgets the copy of an earlier entry, so get_instance does not return it for this one.
        animation = nullptr;
        EndWith(this, finishedEvent);
        return;
    }
    animation = FrameworkViewAs<SE::Animation>(SE::Object::Instantiate(animationPrefab));
    SE::Transform* transform = Framework::Required(animation)->get_transform();
    // Parent first, then the local position: zero is then measured from the spawn point, and the
    // copy lands on it.
    transform->set_parent(spawnPoint);
    transform->set_localPosition(SE::Vector3::get_zero());
    // An unknown name becomes null, which PlayClip takes as a request for the default clip.
    ScriptString* clip = clipName != nullptr && animation->GetClip(clipName) != nullptr ? clipName : nullptr;
    // With fireAndForget the action ends at once while the copy plays on.
    if (!PlayAnimationAction::PlayClip(animation, clip, speed) || fireAndForget)
        EndWith(this, finishedEvent);
}

void PlayPrefabAnimationAction::OnUpdate()
{
    if (!Framework::IsAlive(animation) || !animation->get_isPlaying())
        EndWith(this, finishedEvent);
}

void SMAddMovingPlatformAction::OnEnter()
{
    Anim* art = ArtOrNull();
    auto* bones = art != nullptr ? art->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>() : nullptr;
    // Stays null without art, a bone animation or a bone name, and then no platform is added.
    SE::Transform* bone =
        bones != nullptr && !IsUnset(m_targetBoneName) ? bones->GetBoneTransform(m_targetBoneName->get_Value()) : nullptr;
    if (Framework::IsAlive(bone))
        bone->get_gameObject()->AddComponent<MovingPlatformSelfRunner>();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::BlinkAction)
{
    SCRIPT_FIELD(blinker);
    SCRIPT_FIELD(blinkDuration);
    SCRIPT_FIELD(blinkDelay);
    SCRIPT_FIELD(overrideSpeed);
    SCRIPT_FIELD(speedOverride);
    SCRIPT_FIELD(elapsedTime).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::StopBlinkAction)
{
    SCRIPT_FIELD(blinker);
}
SCRIPT_MEMBERS(Corvane::Speck::PlayAnimationAction)
{
    SCRIPT_FIELD(animation);
    SCRIPT_FIELD(clipName);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::PlayPrefabAnimationAction)
{
    SCRIPT_FIELD(animationPrefab);
    SCRIPT_FIELD(animation).Private();
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(clipName);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(fireAndForget);
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::SMAddMovingPlatformAction)
{
    SCRIPT_FIELD(m_targetBoneName);
}
