// FsmStateAction: the base of every action a state runs, with its virtual operations in slot
// order and their do-nothing defaults; MissingAction, the placeholder for a stored action whose
// class no module has.
#pragma once

#include "Kits/StateKit/ActionAnnotations.h"
#include "Kits/StateKit/KitAssembly.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace StateWorks::StateKit
{
class Fsm;
class FsmEvent;
class FsmState;

class FsmStateAction : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmStateAction, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmStateAction")
public:
    // Enabled and open.
    FsmStateAction();

    ScriptString* name;
    bool enabled;
    bool isOpen;
    bool active;
    bool finished;
    RevazErevav::ObjectRef<RevazErevav::GameObject> owner;
    FsmState* fsmState;
    Fsm* fsm;
    // OnEnter has run at least once; never cleared.
    bool Entered;

    // Reaches the state, its machine and the machine's game object; runs before every call.
    virtual void Init(FsmState* state);
    virtual void Reset() {}
    // Once after loading; actions raise their machine's handle flags here.
    virtual void Awake() {}
    virtual bool Event(FsmEvent*) { return false; }
    virtual void OnEnter() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnGUI() {}
    virtual void OnLateUpdate() {}
    virtual void OnExit() {}
    virtual void OnDrawGizmos() {}
    virtual void OnDrawGizmosSelected() {}
    virtual void DoCollisionEnter(RevazErevav::Collision*) {}
    virtual void DoCollisionStay(RevazErevav::Collision*) {}
    virtual void DoCollisionExit(RevazErevav::Collision*) {}
    virtual void DoTriggerEnter(RevazErevav::Collider*) {}
    virtual void DoTriggerStay(RevazErevav::Collider*) {}
    virtual void DoTriggerExit(RevazErevav::Collider*) {}
    virtual void DoControllerColliderHit(RevazErevav::ControllerColliderHit*) {}
    virtual ScriptString* ErrorCheck() { return KitEmptyString(); }

    // Ends the action; its state notices at the end of the current pass.
    void Finish();
    // Entries in the machine's log, only while logging is enabled.
    void Log(ScriptString* text);
    void LogWarning(ScriptString* text);
    void LogError(ScriptString* text);

    ScriptString* get_Name() const { return name; }
    void set_Name(ScriptString* value) { name = value; }
    bool get_Enabled() const { return enabled; }
    void set_Enabled(bool value) { enabled = value; }
    bool get_IsOpen() const { return isOpen; }
    void set_IsOpen(bool value) { isOpen = value; }
    bool get_Active() const { return active; }
    bool get_Finished() const { return finished; }
    // Finishing also clears active.
    void set_Finished(bool value);
    bool get_Entered() const { return Entered; }
    void set_Entered(bool value) { Entered = value; }
    Fsm* get_Fsm() const { return fsm; }
    FsmState* get_State() const { return fsmState; }
    RevazErevav::GameObject* get_Owner() const { return owner.Get(); }
};

}

namespace StateWorks::StateKit::Actions
{
// Stands in for a stored action whose class is gone; does nothing when its state runs.
class MissingAction : public FsmStateAction
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(MissingAction, FsmStateAction, kStateKitAssemblyName, "StateWorks.StateKit.Actions",
                                   "MissingAction")
public:
    MissingAction() = default;
    // The missing class's name without its namespace.
    ScriptString* actionName;
};
}
