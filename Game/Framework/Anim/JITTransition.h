// A proxy whose transition a factory makes when it first starts.
#pragma once

#include "Game/Framework/Anim/ProxyTransitionBase.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
// Delays building a transition until it is started or completed, so the factory can use the state
// of that moment. The result is kept by ProxyTransitionBase and reused on later starts.
class JITTransition : public ProxyTransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(JITTransition, ProxyTransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "JITTransition")
public:
    explicit JITTransition(CvCallback* transitionFactory) : m_transitionFactory(transitionFactory) {}
    JITTransition() = default;
    Transition* CreateTransition() override;

    // Takes no arguments and returns a Transition*. It must be set before the first start or
    // completion, as CreateTransition calls it unchecked.
    CvCallback* m_transitionFactory = nullptr;
};
}
