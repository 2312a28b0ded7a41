// The transition component that plays an animation clip of its object (forwards or reversed) and
// completes when the clip ends.
#pragma once

#include "Game/Framework/Anim/CvTransitionBase.h"
#include "Game/Framework/Anim/Transition.h"
#include "ScriptEngine/AnimationTypes.h"

class CvAnimTransition : public CvTransitionBase
{
    SCRIPT_CLASS(CvAnimTransition, CvTransitionBase, kGameAssemblyName, "", "CvAnimTransition")
public:
    bool get_reverse() const { return m_reverse; }
    void set_reverse(bool value) { m_reverse = value; }
    RevazErevav::Animation* get_anim();
    ScriptString* get_clipName();
    void set_clipName(ScriptString* value) { m_clipName = value; }
    RevazErevav::AnimationClip* get_clip();

    RevazErevav::Animation* m_animation = nullptr;
    bool m_reverse = false;
    ScriptString* m_clipName = nullptr;
    Corvane::Anim::Transition* m_transition = nullptr;

protected:
    // The clip's transition, or (logged once) one that completes at once when there is no clip.
    Corvane::Anim::Transition* get_transitionDelegate() override;

private:
    RevazErevav::AnimationClip* ClipNamed(ScriptString* name);
};
