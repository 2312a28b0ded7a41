// Panels: regions of the interface brought in and dismissed by the transitions on their own
// game objects, found by the standard names "in", "in-back", "out", "out-back". The name type
// PanelTransition with its registry, the panel and panel-manager contracts with their forwarding
// components, the plain panel over a transform, and the gizmo outlines of UIUtils.
//
// Panel events (BringInCompleted, DismissCompleted) take void(const CvCallback&, UIPnl* panel);
// frame callbacks void(const CvCallback&, float transitionTime, float frameTime).
#pragma once

#include "Game/Framework/Anim/CompositeTransitions.h"
#include "Game/Framework/Anim/TransitionRunner.h"
#include "Game/Framework/UI/Controls.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::UI
{
// A panel transition's name, lower-cased; every name ever made is registered once.
struct PanelTransition
{
    SCRIPT_STRUCT(PanelTransition, kGameAssemblyName, "Corvane.UI", "PanelTransition")
public:
    // Raises "Duplicate PanelTransition name: '<lower>'" for a name already registered.
    explicit PanelTransition(ScriptString* tname);
    PanelTransition() = default;

    // Raises "No PanelTransition matching name '<name>'" for a name never registered.
    static PanelTransition Get(ScriptString* name);
    static PanelTransition get_IN();
    static PanelTransition get_IN_BACK();
    static PanelTransition get_OUT();
    static PanelTransition get_OUT_BACK();

    ScriptString* get_name() const { return name; }
    bool MatchesName(ScriptString* other) const;
    bool Equals(ScriptObject* other) const;
    bool operator==(const PanelTransition& other) const;
    bool operator!=(const PanelTransition& other) const { return !(*this == other); }
    int32_t GetHashCode() const;
    ScriptString* ToString() const { return name; }

    ScriptString* name = nullptr;
};

class PanelTransitionEqualityComparer : public ScriptObject
{
    SCRIPT_CLASS(PanelTransitionEqualityComparer, ScriptObject, kGameAssemblyName, "Corvane.UI",
                 "PanelTransitionEqualityComparer")
public:
    static PanelTransitionEqualityComparer* get_INSTANCE();
    bool Equals(PanelTransition x, PanelTransition y) { return x == y; }
    int32_t GetHashCode(PanelTransition t) { return t.GetHashCode(); }

    static inline PanelTransitionEqualityComparer* INSTANCE = nullptr;
};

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

// The panel made of the transitions on a transform's game object. It raises BringInCompleted
// when a transition it prepared or started for "in" or "in-back" completes, DismissCompleted for
// "out" or "out-back" (screen presenters wait on the latter to release their views).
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

// A panel component: every member goes to the inner panel a subclass supplies.
class CvUIPnl : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIPnl
{
    SCRIPT_CLASS(CvUIPnl, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIPnl")
public:
    void add_DismissCompleted(CvCallback* callback) override { Panel()->add_DismissCompleted(callback); }
    void remove_DismissCompleted(CvCallback* callback) override { Panel()->remove_DismissCompleted(callback); }
    void add_BringInCompleted(CvCallback* callback) override { Panel()->add_BringInCompleted(callback); }
    void remove_BringInCompleted(CvCallback* callback) override { Panel()->remove_BringInCompleted(callback); }
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    Corvane::Anim::Transition* PrepareTransition(Corvane::UI::PanelTransition t, CvCallback* onFrameDel) override
    {
        return Panel()->PrepareTransition(t, onFrameDel);
    }
    void StartTransition(Corvane::UI::PanelTransition t) override { Panel()->StartTransition(t); }
    void BringInImmediate() override { Panel()->BringInImmediate(); }
    void DismissImmediate() override { Panel()->DismissImmediate(); }

protected:
    virtual Corvane::UI::UIPnl* get_pnl() = 0;

private:
    Corvane::UI::UIPnl* Panel() { return Framework::Required(get_pnl()); }
};

class CvUIPnlMgr : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIPnlMgr
{
    SCRIPT_CLASS(CvUIPnlMgr, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIPnlMgr")
public:
    void BringIn(Corvane::UI::UIPnl* p) override { Manager()->BringIn(p); }
    void BringInImmediate(Corvane::UI::UIPnl* p) override { Manager()->BringInImmediate(p); }
    void Dismiss(Corvane::UI::UIPnl* p) override { Manager()->Dismiss(p); }
    void DismissImmediate(Corvane::UI::UIPnl* p) override { Manager()->DismissImmediate(p); }

protected:
    virtual Corvane::UI::UIPnlMgr* get_uipanelmgr() = 0;

private:
    Corvane::UI::UIPnlMgr* Manager() { return Framework::Required(get_uipanelmgr()); }
};

namespace Corvane::UI
{
// The plain panel over the component's own transform, made on first use.
class UIPnlComp : public CvUIPnl
{
    SCRIPT_CLASS(UIPnlComp, CvUIPnl, kGameAssemblyName, "Corvane.UI", "UIPnlComp")
public:
    UIPnlTransform* m_panel = nullptr;

protected:
    UIPnl* get_pnl() override;
};

class UIUtils : public ScriptObject
{
    SCRIPT_CLASS(UIUtils, ScriptObject, kGameAssemblyName, "Corvane.UI", "UIUtils")
public:
    static void DrawGizmoBounds(RevazErevav::Transform* t, UIRect* r, RevazErevav::Color c);
    static void DrawColliderBounds(RevazErevav::Transform* t, RevazErevav::Collider* c, RevazErevav::Color color);
};
}
