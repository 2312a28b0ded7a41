// Placements of plain prefabs: a PrefabPlacement swaps itself for its prefab as it wakes; an
// OnEventTriggerPrefabPlacement waits for an event id, then places its prefab once, with an optional
// appear effect, and removes itself a few seconds later. The placement-data records are kept so
// levels that store them still load; nothing reads them.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

class IdEvent;

namespace Corvane::Speck
{
class CvAnim;

class PrefabPlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PrefabPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "PrefabPlacement")
public:
    void Awake();

    RevazErevav::GameObject* m_prefabToInstantiate = nullptr;
};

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

// Stored with a placement; no fields of its own.
class PlacementDataBase : public ScriptObject
{
    SCRIPT_CLASS(PlacementDataBase, ScriptObject, kGameAssemblyName, "Corvane.Speck", "PlacementDataBase")
};

class BombeePlacementData : public PlacementDataBase
{
    SCRIPT_CLASS(BombeePlacementData, PlacementDataBase, kGameAssemblyName, "Corvane.Speck", "BombeePlacementData")
public:
    ScriptString* testString = nullptr;
    RevazErevav::Vector2 pingPongOffset;
};
}
