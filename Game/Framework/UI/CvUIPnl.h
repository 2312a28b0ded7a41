// A panel component: every member goes to the inner panel a subclass supplies.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/PanelFaces.h"
#include "Game/Framework/UI/PanelTransition.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

// Lets a scene component stand in for a panel: transitions, their completion events and immediate
// changes all run in the inner panel, and no progress is stored here.
class CvUIPnl : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIPnl
{
    SCRIPT_CLASS(CvUIPnl, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIPnl")
public:
    // Completion listeners live in the inner panel, so add and remove must reach the same panel
    // object for a removal to work.
    void add_DismissCompleted(CvCallback* callback) override { Panel()->add_DismissCompleted(callback); }
    void remove_DismissCompleted(CvCallback* callback) override { Panel()->remove_DismissCompleted(callback); }
    void add_BringInCompleted(CvCallback* callback) override { Panel()->add_BringInCompleted(callback); }
    void remove_BringInCompleted(CvCallback* callback) override { Panel()->remove_BringInCompleted(callback); }
    // Comes from this component and needs no inner panel.
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    // Both the transition kind and the frame callback pass through unchanged, and the caller
    // receives the inner panel's own transition object.
    Corvane::Anim::Transition* PrepareTransition(Corvane::UI::PanelTransition t, CvCallback* onFrameDel) override
    {
        return Panel()->PrepareTransition(t, onFrameDel);
    }
    void StartTransition(Corvane::UI::PanelTransition t) override { Panel()->StartTransition(t); }
    // The immediate variants are separate calls on the inner panel, not a StartTransition with a
    // special argument.
    void BringInImmediate() override { Panel()->BringInImmediate(); }
    void DismissImmediate() override { Panel()->DismissImmediate(); }

protected:
    // The subclass decides which panel is driven; it is asked again on each forwarded call.
    virtual Corvane::UI::UIPnl* get_pnl() = 0;

private:
    // Turns a null panel into an error at the call that needed it.
    Corvane::UI::UIPnl* Panel() { return Framework::Required(get_pnl()); }
};
