/*
 * Plays and adjusts sound for state machines, either on a target object's own audio source or at a
 * point in the world. Actions on a source resolve the target and pass it through AudioSourceOf,
 * which turns a missing object or source into null. The clip-at-a-point actions share
 * PlayClipAtPosition and need no source on the target. AudioPlay alone keeps its source between
 * calls: OnEnter stores it, and OnUpdate watches it until playback ends.
 */
#include "Kits/StateActions/Audio/AudioActions.h"

#include "Kits/StateKit/ActionHelpers.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
// These six names are aliases of three class templates whose methods are defined in the header, so
// no method bodies for them follow here.
STATE_ACTION_INSTANCE(AudioPause);
STATE_ACTION_INSTANCE(AudioStop);
STATE_ACTION_INSTANCE(AudioMute);
STATE_ACTION_INSTANCE(SetAudioLoop);
STATE_ACTION_INSTANCE(SetAudioPitch);
STATE_ACTION_INSTANCE(SetAudioVolume);

namespace
{
// The clip once, on a temporary source at the position, or at the target's position when the
// position is None; nothing without a target then.
void PlayClipAtPosition(FsmStateAction* action, FsmOwnerDefault* gameObject, FsmVector3* position, SE::AudioClip* clip,
                        FsmFloat* volume)
{
    // A given position is used as it stands, not as an offset from the target, and the target is
    // then not looked up at all.
    SE::Vector3 point;
    if (!IsNone(position))
        point = ReadValue(position);
    else
    {
        SE::ObjectRef<SE::GameObject> go = action->get_Fsm()->GetOwnerDefaultTarget(gameObject);
        if (!go)
            return;
        point = go->get_transform()->get_position();
    }
    SE::AudioSource::PlayClipAtPoint(clip, point, ReadValue(volume));
}
}

SE::AudioSource* AudioSourceOf(SE::GameObject* gameObject)
{
    if (!SE::ObjectRef<SE::GameObject>(gameObject))
        return nullptr;
    // An audio component that does not convert to AudioSource ends up as null here, so callers
    // need just one null check.
    SE::ObjectRef<SE::AudioSource> source = ScriptViewAs<SE::AudioSource>(gameObject->get_audio());
    return source ? source.Get() : nullptr;
}

void AudioPlay::Reset()
{
    gameObject = nullptr;
    volume = FsmFloat::op_Implicit(1.0f);
    oneShotClip = nullptr;
    finishedEvent = nullptr;
}

void AudioPlay::OnEnter()
{
    // The source is looked up once per visit; a change of target while the sound plays has no
    // effect until the next entry.
    m_Audio = AudioSourceOf(get_Fsm()->GetOwnerDefaultTarget(gameObject));
    if (!m_Audio)
    {
        Finish();
        return;
    }
    SE::ObjectRef<SE::AudioClip> clip = ScriptViewAs<SE::AudioClip>(ReadValue(oneShotClip));
    // Without a one-shot clip the source plays its own clip. On this path and the one-shot paths
    // alike the action stays unfinished, because OnUpdate decides when playback is over.
    if (!clip)
    {
        m_Audio->Play();
        if (!IsNone(volume))
            m_Audio->set_volume(ReadValue(volume));
    }
    else if (!IsNone(volume))
        m_Audio->PlayOneShot(clip.Get(), ReadValue(volume));
    else
        m_Audio->PlayOneShot(clip.Get());
}

void AudioPlay::OnUpdate()
{
    // The source can go away while the action runs. The action then finishes without sending
    // finishedEvent.
    if (!m_Audio)
    {
        Finish();
        return;
    }
    // A looping source keeps reporting that it plays, so the action lasts until something stops
    // the source.
    if (m_Audio->get_isPlaying())
    {
        // The volume is compared first, so the setter is called only when the parameter or the
        // source has changed.
        if (!IsNone(volume) && m_Audio->get_volume() != ReadValue(volume))
            m_Audio->set_volume(ReadValue(volume));
        return;
    }
    SendToOwnMachine(this, finishedEvent);
    Finish();
}

void SetAudioClip::Reset()
{
    gameObject = nullptr;
    audioClip = nullptr;
}

void SetAudioClip::OnEnter()
{
    if (SE::AudioSource* source = AudioSourceOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        source->set_clip(ScriptViewAs<SE::AudioClip>(ReadValue(audioClip)));
    Finish();
}

void PlaySound::Reset()
{
    gameObject = nullptr;
    // None as the default makes the sound play at the target until a position is chosen.
    position = NoneParameter<FsmVector3>();
    clip = nullptr;
    volume = FsmFloat::op_Implicit(1.0f);
}

void PlaySound::OnEnter()
{
    DoPlaySound();
    Finish();
}

void PlaySound::DoPlaySound()
{
    // An object of another type counts as a missing clip too. The warning does not hold up the
    // machine, since OnEnter finishes afterwards.
    SE::ObjectRef<SE::AudioClip> audioClip = ScriptViewAs<SE::AudioClip>(ReadValue(clip));
    if (!audioClip)
    {
        LogWarning(KitString("Missing Audio Clip!"));
        return;
    }
    PlayClipAtPosition(this, gameObject, position, audioClip.Get(), volume);
}

void PlayRandomSound::Reset()
{
    gameObject = nullptr;
    position = NoneParameter<FsmVector3>();
    // Starts with three clip slots and three matching weights of 1, so no slot is favoured. The
    // two arrays are paired by index and have to be resized together.
    audioClips = ScriptNewArray<SE::AudioClip*>(3);
    weights = ScriptNewArray<FsmFloat*>(3);
    for (int32_t i = 0; i < 3; ++i)
        (*weights)[i] = FsmFloat::op_Implicit(1.0f);
    volume = FsmFloat::op_Implicit(1.0f);
}

void PlayRandomSound::OnEnter()
{
    DoPlayRandomClip();
    Finish();
}

void PlayRandomSound::DoPlayRandomClip()
{
    // Checked before the draw, so no random index is taken when there is nothing to play.
    if (KitArrayLength(audioClips) == 0)
        return;
    const int32_t index = ActionHelpers::GetRandomWeightedIndex(weights);
    // More weights than clips: an index past them plays nothing.
    if (index < 0 || index >= KitArrayLength(audioClips))
        return;
    SE::ObjectRef<SE::AudioClip> audioClip = (*audioClips)[index];
    // An empty slot stays silent without a warning, unlike a missing clip in PlaySound.
    if (audioClip)
        PlayClipAtPosition(this, gameObject, position, audioClip.Get(), volume);
}

void SetGameVolume::Reset()
{
    volume = FsmFloat::op_Implicit(1.0f);
    everyFrame = false;
}

void SetGameVolume::OnEnter()
{
    // This sets the listener's volume for the whole game, and nothing here restores the old value
    // when the state is left.
    SE::AudioListener::set_volume(ReadValue(volume));
    if (!everyFrame)
        Finish();
}

// m_Audio is not listed as a field, as OnEnter looks it up afresh on each visit.
SCRIPT_MEMBERS(AudioPlay)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(volume);
    SCRIPT_FIELD(oneShotClip);
    SCRIPT_FIELD(finishedEvent);
}

SCRIPT_MEMBERS(SetAudioClip)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(audioClip);
}

SCRIPT_MEMBERS(PlaySound)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(clip);
    SCRIPT_FIELD(volume);
}

SCRIPT_MEMBERS(PlayRandomSound)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(audioClips);
    SCRIPT_FIELD(weights);
    SCRIPT_FIELD(volume);
}

SCRIPT_MEMBERS(SetGameVolume)
{
    SCRIPT_FIELD(volume);
    SCRIPT_FIELD(everyFrame);
}
}
