// The panel and panel-manager contracts: a region of the interface brought in and dismissed by the
// transitions on its own game object, and the manager that brings panels in and dismisses them.
//
// Panel events (BringInCompleted, DismissCompleted) take void(const CvCallback&, UIPnl* panel);
// frame callbacks void(const CvCallback&, float transitionTime, float frameTime).
//
// Holds UIPnl and UIPnlMgr.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/PanelTransition.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::UI
{
struct UIPnl
{
    SCRIPT_VIRTUAL_INTERFACE(UIPnl, kGameAssemblyName, "Corvane.UI", "UIPnl")
public:
    virtual ~UIPnl() = default;
    // Deprecated: use TransitionCompleted instead.
    virtual void add_DismissCompleted(CvCallback* callback) = 0;
    virtual void remove_DismissCompleted(CvCallback* callback) = 0;
    // Deprecated: use TransitionCompleted instead.
    virtual void add_BringInCompleted(CvCallback* callback) = 0;
    virtual void remove_BringInCompleted(CvCallback* callback) = 0;
    virtual RevazErevav::Transform* get_transform() = 0;
    virtual Anim::Transition* PrepareTransition(PanelTransition t, CvCallback* onFrameDel) = 0;
    virtual void StartTransition(PanelTransition t) = 0;
    virtual void BringInImmediate() = 0;
    virtual void DismissImmediate() = 0;
};

struct UIPnlMgr
{
    SCRIPT_VIRTUAL_INTERFACE(UIPnlMgr, kGameAssemblyName, "Corvane.UI", "UIPnlMgr")
public:
    virtual ~UIPnlMgr() = default;
    virtual void BringIn(UIPnl* p) = 0;
    virtual void BringInImmediate(UIPnl* p) = 0;
    virtual void Dismiss(UIPnl* p) = 0;
    virtual void DismissImmediate(UIPnl* p) = 0;
};
}
