// Playback by clip name or index over the legacy animation component, the frame-based state
// wrappers and the speed copy onto queued clones.
#include "Kits/BoneAnimation/BoneAnimation.h"

namespace ZiruvoZedez
{
using RevazErevav::AnimationState;
using RevazErevav::PlayMode;
using RevazErevav::QueueMode;

// Linear search by name, so when two clips share a name the lower index wins. A miss is reported
// as -1, the value that get_Item and ClipIndexOfName test for before they use the result.
int32_t BoneAnimation::GetAnimationClipIndex(ScriptString* animationName)
{
    // The loop counter is a member, so its value outlives the call: with three clips, a match on
    // the second leaves 1 in it, and a miss leaves 3 while -1 is returned. Callers should use the
    // return value, not this field.
    for (_animationClipIndex_internal = 0; _animationClipIndex_internal < ClipCount(); ++_animationClipIndex_internal)
        if (BoneStringEquals((*mAnimationClips)[_animationClipIndex_internal]->animationName, animationName))
            return _animationClipIndex_internal;
    return -1;
}

ScriptString* BoneAnimation::GetAnimationClipName(int32_t index)
{
    // An index out of range is answered silently with BoneEmptyString() instead of null. Callers
    // that want a logged message go through ClipIndexOK first.
    if (index >= 0 && index < ClipCount())
        return (*mAnimationClips)[index]->animationName;
    return BoneEmptyString();
}

bool BoneAnimation::AnimationClipExists(int32_t animationClipIndex)
{
    // The quiet form of the range test: ClipIndexOK applies the same bounds but also logs a
    // failure.
    return animationClipIndex >= 0 && animationClipIndex < ClipCount();
}

// Gate for most of the index overloads below. It logs the failure itself, so callers just return
// false, null or nothing. With four clips, 0 to 3 pass, while -1 and 4 are logged and refused.
bool BoneAnimation::ClipIndexOK(int32_t clipIndex)
{
    if (clipIndex >= 0 && clipIndex < ClipCount())
        return true;
    BoneLogError(("Clip Index [" + std::to_string(clipIndex) + "] is outside the range [0.." +
                  std::to_string(ClipCount()) + "]")
                     .c_str());
    return false;
}

AnimationStateSM* BoneAnimation::StateOfClip(int32_t clipIndex)
{
    // The bound here is the length of the state array, not ClipCount(), so a valid clip index
    // still gives null when the states are missing or fewer than the clips. No message is logged
    // in that case.
    if (mAnimationStates == nullptr || clipIndex < 0 || clipIndex >= mAnimationStates->GetLength())
        return nullptr;
    return (*mAnimationStates)[clipIndex];
}

AnimationStateSM* BoneAnimation::get_Item(ScriptString* animationName)
{
    // The result is kept in a member, so each lookup by name overwrites the previous one, also
    // with -1 after a miss.
    _animationClipIndex = GetAnimationClipIndex(animationName);
    if (_animationClipIndex == -1)
    {
        BoneLogError(("The animation named [" + BoneText(animationName) + "] does not exist").c_str());
        return nullptr;
    }
    return StateOfClip(_animationClipIndex);
}

AnimationStateSM* BoneAnimation::get_Item(int32_t clipIndex)
{
    // Null can mean two things: the index was refused, which is logged, or the clip has no state,
    // which is not.
    return ClipIndexOK(clipIndex) ? StateOfClip(clipIndex) : nullptr;
}

AnimationState_Enumerator* BoneAnimation::GetEnumerator()
{
    return ScriptNew<AnimationState_Enumerator>(mAnimationStates);
}

bool BoneAnimation::Play(int32_t clipIndex)
{
    // The short circuit keeps a refused index away from the engine. False therefore means either a
    // bad index or that the engine did not start the clip.
    return ClipIndexOK(clipIndex) && mAnimation->Play(GetAnimationClipName(clipIndex));
}

bool BoneAnimation::Play(int32_t clipIndex, PlayMode mode)
{
    return ClipIndexOK(clipIndex) && mAnimation->Play(GetAnimationClipName(clipIndex), mode);
}

void BoneAnimation::CrossFade(int32_t clipIndex)
{
    // Each overload forwards exactly the arguments it was given, so the engine's own defaults
    // apply to a fade length or mode that is left out.
    if (ClipIndexOK(clipIndex))
        mAnimation->CrossFade(GetAnimationClipName(clipIndex));
}

void BoneAnimation::CrossFade(int32_t clipIndex, float fadeLength)
{
    if (ClipIndexOK(clipIndex))
        mAnimation->CrossFade(GetAnimationClipName(clipIndex), fadeLength);
}

void BoneAnimation::CrossFade(int32_t clipIndex, float fadeLength, PlayMode mode)
{
    if (ClipIndexOK(clipIndex))
        mAnimation->CrossFade(GetAnimationClipName(clipIndex), fadeLength, mode);
}

void BoneAnimation::Blend(int32_t clipIndex)
{
    if (ClipIndexOK(clipIndex))
        mAnimation->Blend(GetAnimationClipName(clipIndex));
}

void BoneAnimation::Blend(int32_t clipIndex, float targetWeight)
{
    if (ClipIndexOK(clipIndex))
        mAnimation->Blend(GetAnimationClipName(clipIndex), targetWeight);
}

void BoneAnimation::Blend(int32_t clipIndex, float targetWeight, float fadeLength)
{
    if (ClipIndexOK(clipIndex))
        mAnimation->Blend(GetAnimationClipName(clipIndex), targetWeight, fadeLength);
}

// A queued clone starts at the engine's default speed; it takes the current speed of the
// clip's own state, which carries the clip's frame rate.
AnimationState* BoneAnimation::CopyClipSpeed(AnimationState* clone, ScriptString* animationName)
{
    // With no clone there is nothing to adjust, and the null goes back to the caller as the result
    // of the queue call.
    if (clone == nullptr)
        return nullptr;
    // The speed is read once, at queue time. If the clip's own state runs at 2.0, the clone is set
    // to 2.0, and no code here passes on later changes. When the name has no state, the clone
    // keeps the speed it came with.
    AnimationState* own = mAnimation->GetState(animationName);
    if (own != nullptr)
        clone->set_speed(own->get_speed());
    return clone;
}

AnimationState* BoneAnimation::CrossFadeQueued(ScriptString* animationName)
{
    // The clip is queued first, as the argument, and the speed is then copied onto the clone that
    // call returned.
    return CopyClipSpeed(mAnimation->CrossFadeQueued(animationName), animationName);
}

AnimationState* BoneAnimation::CrossFadeQueued(int32_t clipIndex)
{
    // The index forms go through the matching name form instead of calling the engine directly,
    // because that is where the speed copy is made.
    return ClipIndexOK(clipIndex) ? CrossFadeQueued(GetAnimationClipName(clipIndex)) : nullptr;
}

AnimationState* BoneAnimation::CrossFadeQueued(ScriptString* animationName, float fadeLength)
{
    return CopyClipSpeed(mAnimation->CrossFadeQueued(animationName, fadeLength), animationName);
}

AnimationState* BoneAnimation::CrossFadeQueued(int32_t clipIndex, float fadeLength)
{
    return ClipIndexOK(clipIndex) ? CrossFadeQueued(GetAnimationClipName(clipIndex), fadeLength) : nullptr;
}

AnimationState* BoneAnimation::CrossFadeQueued(ScriptString* animationName, float fadeLength, QueueMode queueMode)
{
    return CopyClipSpeed(mAnimation->CrossFadeQueued(animationName, fadeLength, queueMode), animationName);
}

AnimationState* BoneAnimation::CrossFadeQueued(int32_t clipIndex, float fadeLength, QueueMode queueMode)
{
    return ClipIndexOK(clipIndex) ? CrossFadeQueued(GetAnimationClipName(clipIndex), fadeLength, queueMode) : nullptr;
}

AnimationState* BoneAnimation::CrossFadeQueued(ScriptString* animationName, float fadeLength, QueueMode queueMode,
                                               PlayMode mode)
{
    return CopyClipSpeed(mAnimation->CrossFadeQueued(animationName, fadeLength, queueMode, mode), animationName);
}

AnimationState* BoneAnimation::CrossFadeQueued(int32_t clipIndex, float fadeLength, QueueMode queueMode, PlayMode mode)
{
    return ClipIndexOK(clipIndex) ? CrossFadeQueued(GetAnimationClipName(clipIndex), fadeLength, queueMode, mode)
                                  : nullptr;
}

AnimationState* BoneAnimation::PlayQueued(ScriptString* animationName)
{
    return CopyClipSpeed(mAnimation->PlayQueued(animationName), animationName);
}

// Not range-checked: an index outside the clips reaches the engine as the empty name.
AnimationState* BoneAnimation::PlayQueued(int32_t clipIndex)
{
    return PlayQueued(GetAnimationClipName(clipIndex));
}

AnimationState* BoneAnimation::PlayQueued(ScriptString* animationName, QueueMode queueMode)
{
    return CopyClipSpeed(mAnimation->PlayQueued(animationName, queueMode), animationName);
}

AnimationState* BoneAnimation::PlayQueued(int32_t clipIndex, QueueMode queueMode)
{
    // The index is passed on without ClipIndexOK, as in the form without a queue mode, so a bad
    // index logs nothing here.
    return PlayQueued(GetAnimationClipName(clipIndex), queueMode);
}

AnimationState* BoneAnimation::PlayQueued(ScriptString* animationName, QueueMode queueMode, PlayMode mode)
{
    return CopyClipSpeed(mAnimation->PlayQueued(animationName, queueMode, mode), animationName);
}

AnimationState* BoneAnimation::PlayQueued(int32_t clipIndex, QueueMode queueMode, PlayMode mode)
{
    // Unlike the two shorter index forms, this one checks the range: a bad index is logged,
    // nothing is queued and null is returned.
    return ClipIndexOK(clipIndex) ? PlayQueued(GetAnimationClipName(clipIndex), queueMode, mode) : nullptr;
}

void BoneAnimation::Stop(int32_t clipIndex)
{
    if (ClipIndexOK(clipIndex))
        mAnimation->Stop(GetAnimationClipName(clipIndex));
}

void BoneAnimation::Rewind(int32_t clipIndex)
{
    if (ClipIndexOK(clipIndex))
        mAnimation->Rewind(GetAnimationClipName(clipIndex));
}

bool BoneAnimation::IsPlaying(int32_t clipIndex)
{
    // A bad index gives false and also logs a message, which matters to callers that use this as a
    // plain condition after other work.
    return ClipIndexOK(clipIndex) && mAnimation->IsPlaying(GetAnimationClipName(clipIndex));
}
}
