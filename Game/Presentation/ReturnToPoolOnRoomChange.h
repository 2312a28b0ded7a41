// Sends its object back to the pool when another room becomes active; a parked object is left
// alone.
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Presentation/PrefabPoolable.h"

namespace Corvane::Speck
{
class ReturnToPoolOnRoomChange : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ReturnToPoolOnRoomChange, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ReturnToPoolOnRoomChange")
public:
    void Awake();
    void OnDestroy();
    void HandleRoomChange(RoomChangeEvent* e);

    PrefabPoolable* m_instance = nullptr;
};
}
