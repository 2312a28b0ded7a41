// Plays a clip of a legacy animation, forward or backward, until it ends or stops playing.
#pragma once

#include "Game/Framework/Anim/TransitionBase.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Anim
{
class AnimTransition : public TransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim", "AnimTransition")
public:
    AnimTransition(RevazErevav::Animation* anim, RevazErevav::AnimationClip* clip, ScriptString* name,
                   bool reverse = false);
    // Leaves the animation and clip null; both must be set before the transition starts.
    AnimTransition() = default;

    // True starts at the clip's end and plays at speed -1.
    bool m_reverse = false;
    RevazErevav::Animation* m_animation = nullptr;
    RevazErevav::AnimationClip* m_clip = nullptr;

protected:
    void DoStartTransition(float time) override;
    // Both arguments go unused: progress is read from the clip's own state.
    void DoUpdateTransition(float time, float deltaTime) override;
    void DoCompleteEarly() override;

private:
    // Looked up by clip name at each call, never null: a missing state raises an error.
    RevazErevav::AnimationState* State();
};
}
