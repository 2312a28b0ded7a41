// Plays a toolkit tween; completes when the tweener reports it finished (or from outside).
#pragma once

#include "Game/Framework/Anim/TransitionBase.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"

namespace Corvane::RIRI
{
class UITweenerTransition : public Anim::TransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UITweenerTransition, Anim::TransitionBase, kGameAssemblyName, "Corvane.RIRI",
                                   "UITweenerTransition")
public:
    UITweenerTransition(UITweener* tweener, bool forward);
    UITweenerTransition() = default;

    float get_endSample() const { return m_forward ? 1.0f : 0.0f; }
    // The tweener's completion report: the reporting tween is UITweener.current.
    void OnFinished();

    UITweener* m_tweener = nullptr;
    bool m_forward = false;

protected:
    void DoStartTransition(float time) override;
    void DoComplete() override;
    void DoCompleteEarly() override;

private:
    EventDelegate::Callback* FinishedCallback();
};
}
