// A behaviour whose calls the tests script: it registers with the update manager (or the
// fixed one) under its execution order and records each call. Kept apart from the game-object
// helpers so that serialization tests can use it on its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/BehaviourManager.h"

namespace TransformTestSupport
{
// Registers with the update manager (or the fixed one) under its execution order; each call
// is recorded as its name and may run an action the test gives it.
class TestBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(TestBehaviour, Behaviour, 174, false)
public:
    TestBehaviour(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), node(this) {}

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Deactivate(DeactivateOperation operation) override;

    BaseBehaviourManager* Manager() const;

    std::string name;
    int executionOrder = 0;
    bool fixed = false; // registers with the fixed-step manager instead
    int adds = 0;
    int removes = 0;
    std::function<void(TestBehaviour&)> onUpdate;
    std::function<void(TestBehaviour&)> onDeactivate;
    BehaviourListNode node;
};

// Update calls, in order, by behaviour name.
std::vector<std::string>& Calls();
}
