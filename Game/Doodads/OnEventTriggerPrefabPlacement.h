// A placement that waits for an event id, then places its prefab once, with an optional appear
// effect, and removes itself a few seconds later.
#pragma once

#include "ScriptEngine/ObjectModel.h"

class IdEvent;

namespace Corvane::Speck
{
class CvAnim;

class OnEventTriggerPrefabPlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(OnEventTriggerPrefabPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "OnEventTriggerPrefabPlacement")
public:
    // Seconds the placement stays after placing, so an effect under the same parent can finish.
    static constexpr float kSelfDestructDelay = 5.0f;

    void Start();
    void OnDestroy();
    void HandleIdEvent(IdEvent* e);

    ScriptString* m_placeOnThisEventId = nullptr;
    RevazErevav::GameObject* m_prefabToPlace = nullptr;
    CvAnim* m_appearEffectPrefab = nullptr;

private:
    void StopListening();
    void PlayAppearEffect();
};
}
