/*
 * Wraps a transition so that its completion is passed on while updates made through the proxy are
 * dropped.
 */
#include "Game/Framework/Anim/StubbedUpdateTransitionProxy.h"

#include "Game/Framework/Anim/JITTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
StubbedUpdateTransitionProxy* StubbedUpdateTransitionProxy::JIT(CvCallback* tfac)
{
    // Two proxies deep: the inner one holds the factory and calls it when it is itself started or
    // completed.
    return ScriptNew<StubbedUpdateTransitionProxy>(ScriptNew<JITTransition>(tfac));
}

void StubbedUpdateTransitionProxy::StartTransition(float, bool)
{
    // Sets proxyTransition and subscribes to its completion; both arguments are unused.
    InitTransition();
}
}

SCRIPT_MEMBERS(Corvane::Anim::StubbedUpdateTransitionProxy)
{
    builder.Interface<Corvane::Anim::Transition>();
}
