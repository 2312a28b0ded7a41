// The abstract panel-manager component: forwards every member of the panel-manager contract to the
// manager a subclass supplies.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/PanelFaces.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

// Tracks no panels itself; which panel is shown is a matter for the inner manager, so this
// component can be exchanged without moving any state.
class CvUIPnlMgr : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIPnlMgr
{
    SCRIPT_CLASS(CvUIPnlMgr, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIPnlMgr")
public:
    // The panel is handed on as given, with no null check or test of whether it is already in.
    void BringIn(Corvane::UI::UIPnl* p) override { Manager()->BringIn(p); }
    void BringInImmediate(Corvane::UI::UIPnl* p) override { Manager()->BringInImmediate(p); }
    void Dismiss(Corvane::UI::UIPnl* p) override { Manager()->Dismiss(p); }
    void DismissImmediate(Corvane::UI::UIPnl* p) override { Manager()->DismissImmediate(p); }

protected:
    // Read on each call, so an override may build its manager on first use.
    virtual Corvane::UI::UIPnlMgr* get_uipanelmgr() = 0;

private:
    // Raises an error if the subclass returns null.
    Corvane::UI::UIPnlMgr* Manager() { return Framework::Required(get_uipanelmgr()); }
};
