// Raises TobbinDetected on every physics step the hero's own collider overlaps the trigger; the
// handlers ignore repeats themselves.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class TobbinDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TobbinDetector")
public:
    void Awake();
    // In a development build, a detector that is no trigger is reported and made one.
    void Start();
    void OnTriggerStay(RevazErevav::Collider* incomingCollider);
    void DispatchTobbinDetected();
    // Handlers take no arguments: (const CvCallback&).
    void add_TobbinDetected(CvCallback* handler) { TobbinDetected.push_back(handler); }
    void remove_TobbinDetected(CvCallback* handler) { RemoveLastSame(TobbinDetected, handler); }

    RevazErevav::Collider* m_cachedCollider = nullptr;
    CvCallbackList TobbinDetected;
};
}
