// Coroutine actions: ScriptObject* (an engine enumerator) (const CvCallback&).
#pragma once

#include "Game/Framework/Anim/TransitionBase.h"
#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Anim
{
class CoroutineTransition : public TransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CoroutineTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "CoroutineTransition")
public:
    CoroutineTransition(RevazErevav::ScriptBehaviour* runner, CvCallback* coroutine)
        : m_coroutine(coroutine), m_runner(runner)
    {
    }
    CoroutineTransition() = default;

    // Called on each start, from the routine's first step, to get the inner coroutine.
    CvCallback* m_coroutine = nullptr;
    // Runs both the outer routine and the inner coroutine it waits for.
    RevazErevav::ScriptBehaviour* m_runner = nullptr;

protected:
    void DoStartTransition(float time) override;
    // Empty because the routine started by DoStartTransition completes the transition, not the
    // per-frame update.
    void DoUpdateTransition(float, float) override {}
};
}
