/*
 * Bounces the hero off a trigger and keeps the pad's clips in step with that. Awake makes the art
 * copy and starts the idle clip; after that, stay calls for the hero's collider go to
 * OnTobbinTriggerEnter, which either squashes the pad or bounces him and plays the jump clip. That
 * clip doubles as the cooldown: while it plays, further stay calls do nothing, and the idle clip
 * is queued behind it. The clip methods share jumpAnim, which is null until InstantiateArt
 * succeeds, so they test it before use.
 */
#include "Game/Doodads/JumpPad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
bool IsEmptyClipName(ScriptString* text)
{
    // Null is tested first so that StringLength sees only a real string; an unassigned name and an
    // empty one count alike.
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}

void WarnJumpPad(const std::string& text)
{
    Framework::LogWarning(Framework::RealTimeInBraces() + text);
}

int32_t JumpPadHeroLevel()
{
    return Tobbin::RequiredStats()->get_level();
}
}

bool JumpPad::IsHeroCollider(RevazErevav::Collider* c)
{
    Tobbin* hero = Tobbin::get_instance();
    // Without the null test on c, a hero who has no collider would compare null with null and
    // count as contact.
    return c != nullptr && hero != nullptr && c == hero->get_gameObject()->GetComponent<RevazErevav::Collider>();
}

void JumpPad::Awake()
{
    // The art comes first, because the idle clip plays on the jumpAnim that InstantiateArt sets.
    InstantiateArt();
    PlayIdleAnimation();
}

void JumpPad::OnTriggerStay(RevazErevav::Collider* c)
{
    if (IsHeroCollider(c))
        OnTobbinTriggerEnter();
}

void JumpPad::OnTriggerExit(RevazErevav::Collider* c)
{
    // Leaving is also what brings a squashed pad back to its idle clip, as PlayCrushedAnimation
    // queues nothing after itself.
    if (IsHeroCollider(c))
        PlayIdleAnimation();
}

void JumpPad::OnTobbinTriggerEnter()
{
    // Levels 1 and 2 go on to the bounce; from level 3 the pad is squashed with no sound and no
    // launch.
    if (JumpPadHeroLevel() > 2)
    {
        PlayCrushedAnimation();
        return;
    }
    // The null and empty tests guard IsPlaying. With no art or no clip name there is no cooldown,
    // and the pad still bounces.
    if (jumpAnim != nullptr && !IsEmptyClipName(m_jumpClipName) && jumpAnim->IsPlaying(m_jumpClipName))
        return;
    BounceTobbin();
    PlayJumpAnimation();
}

void JumpPad::BounceTobbin()
{
    // The sound comes before the isJumpingUp test, so it is heard even when no new launch follows.
    PlaySoundEffect();
    TobbinMovementController* movement =
        Framework::Required(Framework::Required(Tobbin::get_instance())->get_tobbinMovementController());
    // A hero who is still rising is not launched a second time.
    if (movement->isJumpingUp)
        return;
    // With the default heights, level 1 bounces to 8 and level 2 to 5.
    movement->Bounce(JumpPadHeroLevel() > 1 ? m_agileTobbinJumpHeight : m_vaderTobbinJumpHeight, true);
}

void JumpPad::PlaySoundEffect()
{
    if (m_jumpSfx == nullptr)
    {
        WarnJumpPad("JumpPad is missing a sound effect.");
        return;
    }
    Corvane::Audio::AudioManager::PlayOneShot(m_jumpSfx);
}

void JumpPad::InstantiateArt()
{
    // The first copy is kept; a second one would replace the pointer and leave the old art in the
    // scene.
    if (jumpAnim != nullptr)
    {
        Framework::LogInfo("[" + Framework::RealTimeStamp() +
                           "} JumpPad was asked to instantiate art even though art was already instantiated.");
        return;
    }
    // Prefab and parent are each reported before the joint return below, so one run names both
    // gaps.
    if (m_jumpAnimPrefab == nullptr)
        WarnJumpPad("Jump Pad doodad is missing art!");
    if (m_jumpAnimParent == nullptr)
        WarnJumpPad("Jump Pad animation parent is not assigned. No place to put the Jump Pad art.");
    if (m_jumpAnimPrefab == nullptr || m_jumpAnimParent == nullptr)
        return;
    auto* copy = ScriptCastTo<CvAnim>(RevazErevav::Object::Instantiate(m_jumpAnimPrefab));
    if (copy == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Error instantiating JumpPad art.");
        return;
    }
    // Set only once the cast has succeeded, so a failed copy leaves jumpAnim null and the clip
    // methods warn.
    jumpAnim = copy;
    RevazErevav::Transform* placed = copy->get_transform();
    // The parent is set before the local position, so that zero means the parent's own origin.
    placed->set_parent(m_jumpAnimParent);
    placed->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    placed->set_rotation(m_jumpAnimParent->get_rotation());
}

bool JumpPad::CanUseIdleClip(const char* missingArtWarning)
{
    // The order matters: HasClip below needs both a usable name and existing art.
    if (IsEmptyClipName(m_idleClipName))
    {
        WarnJumpPad("JumpPad art is missing a name for its idle animation clip");
        return false;
    }
    if (jumpAnim == nullptr)
    {
        WarnJumpPad(missingArtWarning);
        return false;
    }
    if (!jumpAnim->HasClip(m_idleClipName))
    {
        WarnJumpPad("JumpPad art is missing animation clip " + Framework::Utf8(m_idleClipName));
        return false;
    }
    return true;
}

void JumpPad::PlayIdleAnimation()
{
    if (CanUseIdleClip("JumpPad cannot play an idle animation on missing art."))
        jumpAnim->Play(m_idleClipName);
}

void JumpPad::QueueIdleAnimation()
{
    if (CanUseIdleClip("JumpPad cannot queue an idle animation on missing art."))
        jumpAnim->Queue(m_idleClipName);
}

void JumpPad::PlayJumpAnimation()
{
    if (IsEmptyClipName(m_jumpClipName))
    {
        WarnJumpPad("Jump Pad is missing the name of its jump animation clip.");
        return;
    }
    if (jumpAnim == nullptr)
    {
        WarnJumpPad("Missing JumpPad art.");
        return;
    }
    if (!jumpAnim->HasClip(m_jumpClipName))
    {
        WarnJumpPad("JumpPad art is missing animation clip " + Framework::Utf8(m_jumpClipName));
        return;
    }
    // Play starts the jump clip before the idle clip is queued, so idle follows the jump.
    jumpAnim->Play(m_jumpClipName);
    QueueIdleAnimation();
}

void JumpPad::PlayCrushedAnimation()
{
    // Art without this clip is passed over silently, unlike the idle and jump clips, which log a
    // warning.
    ScriptString* squashed = Framework::Text(kSquashedClipName);
    if (jumpAnim != nullptr && jumpAnim->HasClip(squashed))
        jumpAnim->Play(squashed);
}
}

SCRIPT_MEMBERS(Corvane::Speck::JumpPad)
{
    SCRIPT_FIELD(m_jumpSfx);
    SCRIPT_FIELD(m_jumpAnimPrefab);
    SCRIPT_FIELD(m_jumpAnimParent);
    SCRIPT_FIELD(m_idleClipName);
    SCRIPT_FIELD(m_jumpClipName);
    SCRIPT_FIELD(m_vaderTobbinJumpHeight);
    SCRIPT_FIELD(m_agileTobbinJumpHeight);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(BounceTobbin);
    SCRIPT_METHOD(PlayIdleAnimation);
    SCRIPT_METHOD(QueueIdleAnimation);
    SCRIPT_METHOD(PlayJumpAnimation);
    SCRIPT_METHOD(PlayCrushedAnimation);
    SCRIPT_METHOD(PlaySoundEffect);
    SCRIPT_METHOD(InstantiateArt);
}
