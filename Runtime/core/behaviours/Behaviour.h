// Behaviour: the base of every component that can be switched on and off and that takes part
// in the per-frame updates. Owns the enabled flag and the one rule that registers it with its
// managers. Uses Component and GameObject (activation); the managers are in BehaviourManager.h.
#pragma once

#include <cstdint>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/serialize/SerializeMacros.h"

class Behaviour : public Component
{
    DECLARE_OBJECT_CLASS(Behaviour, Component, 8, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    Behaviour(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    // Registers the class and creates the four update managers at class initialisation.
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // Added after Component's operations, in this order.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void SetEnabled(bool enabled);
    // Registers the behaviour wherever it works while enabled and active.
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAdded != 0; }

    // The one place that calls AddToManager and RemoveFromManager. The added flag changes
    // before the call, so a re-entrant call from inside them sees the new state.
    void UpdateEnabledState(bool gameObjectActive);


private:
    uint8_t m_Enabled = 1; // serialized
    uint8_t m_IsAdded = 0; // registered with the managers
};
