// The transition component that plays a toolkit tween forwards or backwards.
#pragma once

#include "Game/Framework/Anim/CvTransitionBase.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/Anim/UITweenerTransition.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class CvUITweenerTransition : public CvTransitionBase
{
    SCRIPT_CLASS(CvUITweenerTransition, CvTransitionBase, kGameAssemblyName, "", "CvUITweenerTransition")
public:
    // The assigned field alone, so null when the tween is found on the object instead.
    RevazErevav::Component* get_tweener() const { return m_tweener; }

    RevazErevav::Component* m_tweener = nullptr;
    // Read when the delegate is made; changing it later does not turn an existing one round.
    bool m_forward = true;
    // Null until the delegate is first asked for.
    Corvane::RIRI::UITweenerTransition* m_transition = nullptr;

protected:
    Corvane::Anim::Transition* get_transitionDelegate() override;
};
