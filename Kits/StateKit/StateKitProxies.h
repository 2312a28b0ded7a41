// The proxy components a state-machine component adds for the message families its machine
// asked for: each receives an engine message the state-machine component does not handle and
// hands it to the machines on its game object whose matching flag is set.
#pragma once

#include "Kits/StateKit/StateKitFSM.h"

namespace StateWorks::StateKit
{
class StateKitProxyBase : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(StateKitProxyBase, RevazErevav::ScriptBehaviour, kStateKitAssemblyName, "StateWorks.StateKit",
                 "StateKitProxyBase")
public:
    // The state-machine components on the game object when the proxy woke (or last reset).
    ScriptArrayOf<StateKitFSM*>* stateKitFSMs;

    void Awake() { Reset(); }
    void Reset();

protected:
    // Each collected component's machine (made owned by it) whose flag is set, active ones only
    // when asked.
    template <class Call>
    void ForEachFlaggedMachine(bool (Fsm::*flagGetter)() const, bool activeOnly, Call&& call);
};

#define STATEKIT_PROXY(Self)                                                                                     \
    class Self : public StateKitProxyBase                                                                        \
    {                                                                                                            \
        SCRIPT_CLASS(Self, StateKitProxyBase, kStateKitAssemblyName, "StateWorks.StateKit", #Self)

STATEKIT_PROXY(StateKitCollisionEnter)
public:
    void OnCollisionEnter(RevazErevav::Collision* collision);
};
STATEKIT_PROXY(StateKitCollisionExit)
public:
    void OnCollisionExit(RevazErevav::Collision* collision);
};
STATEKIT_PROXY(StateKitCollisionStay)
public:
    void OnCollisionStay(RevazErevav::Collision* collision);
};
STATEKIT_PROXY(StateKitTriggerEnter)
public:
    void OnTriggerEnter(RevazErevav::Collider* other);
};
STATEKIT_PROXY(StateKitTriggerExit)
public:
    void OnTriggerExit(RevazErevav::Collider* other);
};
STATEKIT_PROXY(StateKitTriggerStay)
public:
    void OnTriggerStay(RevazErevav::Collider* other);
};
STATEKIT_PROXY(StateKitFixedUpdate)
public:
    void FixedUpdate();
};
STATEKIT_PROXY(StateKitMouseEvents)
public:
    void OnMouseEnter();
    void OnMouseDown();
    void OnMouseUp();
    void OnMouseExit();
    void OnMouseDrag();
    void OnMouseOver();
};
STATEKIT_PROXY(StateKitApplicationEvents)
public:
    void OnApplicationFocus();
    void OnApplicationPause();
};
#undef STATEKIT_PROXY

// Runs one state-machine component's GUI actions in the immediate-mode GUI pass.
class StateKitOnGUI : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(StateKitOnGUI, RevazErevav::ScriptBehaviour, kStateKitAssemblyName,
                                   "StateWorks.StateKit", "StateKitOnGUI")
public:
    StateKitOnGUI();

    RevazErevav::ObjectRef<StateKitFSM> stateKitFSM;
    bool previewInEditMode;

    void Start();
    void OnGUI();
    // Outside play mode: the GUI of the active actions of the edit state of the machine an
    // editing tool selected.
    static void DoEditGUI();
};
}
