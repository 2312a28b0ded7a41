// A transition that runs its subtransitions side by side and completes when the last of them does.
#pragma once

#include <initializer_list>

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/Anim/TransitionBase.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::Anim
{
// Lets several transitions count as one step of a sequence. The Add methods return the join
// itself, so calls can be chained while it is being filled.
class JoinTransition : public TransitionBase
{
    SCRIPT_CLASS(JoinTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim", "JoinTransition")
public:
    JoinTransition* Add(std::initializer_list<Transition*> subtransitions);
    JoinTransition* AddAll(std::initializer_list<Transition*> subtransitions) { return Add(subtransitions); }
    JoinTransition* AddAction(CvCallback* action);
    JoinTransition* AddJIT(std::initializer_list<CvCallback*> factories);

    // Order decides who is started and stepped first within a frame, not who waits for whom.
    ScriptVector<Transition*> m_subtransitions;

protected:
    void DoStartTransition(float time) override;
    void DoUpdateTransition(float time, float deltaTime) override;
    void DoComplete() override;
    void DoCompleteEarly() override;

private:
    // Asks the entries for their state instead of counting Completed callbacks, so the join
    // subscribes to none of them.
    bool AllComplete();
};
}
