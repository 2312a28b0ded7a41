// A proxy whose own updates do nothing: its transition updates itself once started.
#pragma once

#include "Game/Framework/Anim/ProxyTransitionBase.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
// For a transition that gets its updates elsewhere: an owner can hold the proxy in a sequence and
// wait for it without stepping the wrapped transition a second time.
class StubbedUpdateTransitionProxy : public ProxyTransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(StubbedUpdateTransitionProxy, ProxyTransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "StubbedUpdateTransitionProxy")
public:
    explicit StubbedUpdateTransitionProxy(Transition* t) : m_transition(t) {}
    StubbedUpdateTransitionProxy() = default;
    static StubbedUpdateTransitionProxy* JIT(CvCallback* tfac);

    using ProxyTransitionBase::StartTransition;
    void StartTransition(float time, bool andRun) override;
    void UpdateTransition(float, float) override {}
    // Hands over the transition given at construction, so nothing is built here. It is null after
    // the default constructor, and completing the proxy then just raises its own callbacks.
    Transition* CreateTransition() override { return m_transition; }

    Transition* m_transition = nullptr;
};
}
