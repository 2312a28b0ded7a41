/*
 * State machine actions that drive an enemy's clips, sounds, waits and counters. Each does its
 * work on entry, on updates or on exit, and reports completion either through EndWith and a
 * configured event or through a plain Finish. The clip actions fetch the art anew at each use, so
 * those that wait for it to stop simply keep waiting while there is none. The trigger listener is
 * the one that registers with another object, and its entry and exit have to stay paired.
 */
#include "Game/Enemies/NpcAnimationActions.h"

#include <cmath>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/Npc.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using StateWorks::StateKit::FsmString;

namespace
{
// The caller has to check the array and the index. An empty slot gives a null name instead of a
// crash here.
ScriptString* ClipNameAt(ScriptArrayOf<FsmString*>* names, int32_t index)
{
    FsmString* name = (*names)[index];
    return name != nullptr ? name->get_Value() : nullptr;
}

const ScriptMethod* HandleUserTriggerMethod()
{
    // The search runs once, on the first call, and its result is kept even when it is null. The
    // method is matched by its name alone, so renaming HandleUserTrigger means changing this
    // string too.
    static const ScriptMethod* method = []() -> ScriptMethod* {
        ScriptClass* klass = ScriptClassOf<NpcListenToAnimationUserTrigger>();
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
            if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) ==
                "HandleUserTrigger")
                return ScriptRuntime::ClassGetMethod(klass, i);
        return static_cast<ScriptMethod*>(nullptr);
    }();
    return method;
}
}

void NpcPlayAnimation::OnEnter()
{
    // With nothing to play the event is still sent, so the state machine moves on.
    if (m_clipName == nullptr || m_clipName->GetLength() == 0)
    {
        EndWith(this, finishedEvent);
        return;
    }
    ScriptString* chosen = ClipNameAt(m_clipName, SE::Random::Range(0, m_clipName->GetLength()));
    Anim* art = ArtOrNull();
    // The speed is set only together with a new start; a chosen clip that is already playing keeps
    // its current speed.
    if (art != nullptr && !art->IsPlaying(chosen))
    {
        art->set_speed(speed);
        art->Play(chosen);
    }
    // Sent on entry, not at the clip's end. NpcWaitForAnimationEnd is the action that waits for
    // that.
    EndWith(this, finishedEvent);
}

void PlaySequencedAnimationAction::OnEnter()
{
    currentAnimationIndex = 0;
    Anim* art = ArtOrNull();
    // A bad setup finishes without sending finishedEvent. DoUpdate reads m_clipNames unchecked and
    // relies on this Finish.
    if (m_clipNames == nullptr || art == nullptr || m_clipNames->GetLength() == 0)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Animation not set up properly.");
        Finish();
        return;
    }
    art->Play(ClipNameAt(m_clipNames, 0));
}

void PlaySequencedAnimationAction::DoUpdate()
{
    Anim* art = ArtOrNull();
    if (art == nullptr || art->get_isPlaying())
        return;
    // With three names, entry plays 0, the next two stops play 1 and 2, and the third stop makes
    // the index 3, which equals the length and ends the action.
    currentAnimationIndex += 1;
    if (currentAnimationIndex < m_clipNames->GetLength())
        art->Play(ClipNameAt(m_clipNames, currentAnimationIndex));
    else
        EndWith(this, finishedEvent);
}

// Finishes at once in both modes. With executeOnExit the work is left to OnExit, so it happens
// when the state is left.
void PlayCvAnim::OnEnter()
{
    if (!executeOnExit)
        Exec();
    Finish();
}

void PlayCvAnim::OnExit()
{
    if (executeOnExit)
        Exec();
}

void PlayCvAnim::Exec()
{
    if (!Framework::IsAlive(animation))
        return;
    if (play)
        animation->Play();
    else
        animation->Stop();
}

// Art that has already stopped ends the wait on the first update.
void NpcWaitForAnimationEnd::DoUpdate()
{
    Anim* art = ArtOrNull();
    if (art != nullptr && !art->get_isPlaying())
        EndWith(this, finishEvent);
}

void NpcListenToAnimationUserTrigger::OnEnter()
{
    Anim* art = ArtOrNull();
    npcBoneAnimation = art != nullptr ? art->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>() : nullptr;
    if (npcBoneAnimation == nullptr)
    {
        Npc* npc = get_parent();
        npcBoneAnimation = npc != nullptr ? npc->get_gameObject()->GetComponentInChildren<ZiruvoZedez::BoneAnimation>()
                                          : nullptr;
    }
    // Nothing is registered in this case, so m_listener stays null and OnExit has nothing to undo.
    if (npcBoneAnimation == nullptr)
    {
        Framework::LogError("Can't find bone animation.");
        return;
    }
    auto* listener = ScriptDelegateCreate<ZiruvoZedez::UserTriggerDelegate>(this, HandleUserTriggerMethod());
    npcBoneAnimation->RegisterUserTriggerDelegate(listener);
    // Kept so that OnExit can unregister the very delegate that was registered here.
    m_listener = listener;
}

void NpcListenToAnimationUserTrigger::OnExit()
{
    // The bone animation can be destroyed while the state is still active, so it is checked before
    // it is called.
    if (m_listener != nullptr && Framework::IsAlive(npcBoneAnimation))
        npcBoneAnimation->UnregisterUserTriggerDelegate(static_cast<ZiruvoZedez::UserTriggerDelegate*>(m_listener));
    m_listener = nullptr;
}

// The comparison is ordinal, so case counts: "Hit" does not match "hit". Events with other tags
// are ignored.
void NpcListenToAnimationUserTrigger::HandleUserTrigger(ZiruvoZedez::UserTriggerEvent* triggerEvent)
{
    if (triggerEvent != nullptr && ScriptRuntime::StringEqualsOrdinal(triggerEvent->tag, eventTag))
        EndWith(this, onTriggerEvent);
}

void NpcPlaySoundIfOnScreen::DoUpdate()
{
    ICameraView* camera = ICameraView::get_current();
    BaseController* controller = get_controller();
    if (!IsViewAlive(camera) || !Framework::IsAlive(controller))
        return;
    if (BoundsOverlapStrictly(controller->get_bounds(), camera->get_cameraBounds()))
        Corvane::Audio::AudioManager::PlayOneShot(m_clipToPlay);
    // Reached whether or not the sound played. The screen test is made once, on the first update
    // with both a camera and a controller, so an enemy that is off screen then stays silent for
    // this visit.
    Finish();
}

namespace
{
// The counters wrap at the ends of the int range as the script side's arithmetic does; a counter
// stored without its variable says so and only finishes.
void StepIntValue(StateWorks::StateKit::FsmStateAction* action, StateWorks::StateKit::FsmInt* variable,
                  const char* className, int32_t step)
{
    if (variable == nullptr)
    {
        SE::GameObject* owner = action->get_Owner();
        Framework::LogWarning(Framework::RealTimeInBraces() + className + " on " +
                              (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("no object")) +
                              " has no intVariable.");
    }
    else
    {
        // Unsigned arithmetic because signed overflow is undefined in C++. 2147483647 plus 1
        // becomes -2147483648, and a step of -1 is added as 4294967295, which takes 5 to 4.
        const auto stepped = static_cast<uint32_t>(variable->get_Value()) + static_cast<uint32_t>(step);
        variable->set_Value(static_cast<int32_t>(stepped));
    }
    action->Finish();
}
}

void IncrementIntValue::OnEnter()
{
    StepIntValue(this, intVariable, "IncrementIntValue", 1);
}

void DecrementIntValue::OnEnter()
{
    StepIntValue(this, intVariable, "DecrementIntValue", -1);
}
}

void NpcWaitAction::OnEnter()
{
    // A NaN length is never reached and would hold the state for good: it counts as no length.
    if (Corvane::Speck::IsUnset(m_waitSeconds) || std::isnan(m_waitSeconds->get_Value()))
    {
        EndWait();
        return;
    }
    // With a wait of 3 seconds left after 2, the next visit needs 1 more second if the time is
    // preserved and the full 3 if not.
    if (!preserveTimeUntilCompleted)
        m_elapsedTime = 0.0f;
}

void NpcWaitAction::DoUpdate()
{
    if (Corvane::Speck::GameplayManager::IsGameplayPaused())
        return;
    m_elapsedTime += Corvane::Speck::GameTime::get_deltaTime();
    // The length is read again each frame, so a change to the variable during the wait takes
    // effect. A length of zero ends here on the first unpaused update, not on entry.
    if (m_elapsedTime >= m_waitSeconds->get_Value())
        EndWait();
}

void NpcWaitAction::EndWait()
{
    // Cleared before the event goes out, so a visit that the event leads to starts from zero even
    // when time is preserved.
    m_elapsedTime = 0.0f;
    Corvane::Speck::EndWith(this, m_finishedEvent);
}

SCRIPT_MEMBERS(Corvane::Speck::NpcPlayAnimation)
{
    SCRIPT_FIELD(m_clipName);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(speed);
}

SCRIPT_MEMBERS(Corvane::Speck::PlaySequencedAnimationAction)
{
    SCRIPT_FIELD(m_clipNames);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(currentAnimationIndex);
}

SCRIPT_MEMBERS(Corvane::Speck::PlayCvAnim)
{
    SCRIPT_FIELD(animation);
    SCRIPT_FIELD(play);
    SCRIPT_FIELD(executeOnExit);
}

SCRIPT_MEMBERS(Corvane::Speck::NpcWaitForAnimationEnd)
{
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(npcBoneAnimation).Private();
}

SCRIPT_MEMBERS(Corvane::Speck::NpcListenToAnimationUserTrigger)
{
    SCRIPT_FIELD(eventTag);
    SCRIPT_FIELD(onTriggerEvent);
    SCRIPT_FIELD(npcBoneAnimation).Private();
    SCRIPT_FIELD(m_listener).Private().NotSerialized();
    // HandleUserTriggerMethod looks for this name, so the two spellings have to agree.
    SCRIPT_METHOD(HandleUserTrigger);
}

SCRIPT_MEMBERS(Corvane::Speck::NpcPlaySoundIfOnScreen)
{
    SCRIPT_FIELD(m_clipToPlay);
}

SCRIPT_MEMBERS(Corvane::Speck::IncrementIntValue)
{
    SCRIPT_FIELD(intVariable);
}

SCRIPT_MEMBERS(Corvane::Speck::DecrementIntValue)
{
    SCRIPT_FIELD(intVariable);
}

SCRIPT_MEMBERS(NpcWaitAction)
{
    SCRIPT_FIELD(m_waitSeconds);
    SCRIPT_FIELD(m_finishedEvent);
    SCRIPT_FIELD(preserveTimeUntilCompleted);
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_METHOD(get_elapsedTime);
}

SCRIPT_MEMBERS(NpcIdleAction) {}
