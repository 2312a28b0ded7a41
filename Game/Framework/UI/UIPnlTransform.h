// The panel made of the transitions on a transform's game object. It raises BringInCompleted
// when a transition it prepared or started for "in" or "in-back" completes, DismissCompleted for
// "out" or "out-back" (screen presenters wait on the latter to release their views).
#pragma once

#include "Game/Framework/Anim/TransitionGroups.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/PanelFaces.h"
#include "Game/Framework/UI/PanelTransition.h"

namespace Corvane::UI
{
class UIPnlTransform : public ScriptObject, public virtual UIPnl
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIPnlTransform, ScriptObject, kGameAssemblyName, "Corvane.UI", "UIPnlTransform")
public:
    explicit UIPnlTransform(RevazErevav::Transform* t) : transform(t) {}
    UIPnlTransform() = default;

    void add_DismissCompleted(CvCallback* callback) override { DismissCompleted.push_back(callback); }
    void remove_DismissCompleted(CvCallback* callback) override { RemoveLastSame(DismissCompleted, callback); }
    void add_BringInCompleted(CvCallback* callback) override { BringInCompleted.push_back(callback); }
    void remove_BringInCompleted(CvCallback* callback) override { RemoveLastSame(BringInCompleted, callback); }
    RevazErevav::Transform* get_transform() override { return transform; }
    Anim::Transition* PrepareTransition(PanelTransition t, CvCallback* onFrameDel) override;
    void StartTransition(PanelTransition t) override;
    void BringInImmediate() override;
    void DismissImmediate() override;

    // The group of that name (exact), grouped once on first use; false when there is none.
    bool GetTransitions(ScriptString* name, ScriptArrayOf<ScriptObject*>*& tlist);

    Anim::TransitionGroups* m_transitionsByName = nullptr;
    CvCallbackList BringInCompleted;
    CvCallbackList DismissCompleted;
    RevazErevav::Transform* transform = nullptr;

private:
    // One transition for the name: the group's only member or a new join of all; null for none.
    bool GetTransition(ScriptString* name, Anim::Transition*& t);
    // The found transition, told to raise the panel's completion event for `t`.
    Anim::Transition* Watched(Anim::Transition* transition, PanelTransition t);
    // Starts the transition of `t` at the current time; null when there is none.
    Anim::Transition* Start(PanelTransition t);
};
}
