// Clears the flying projectiles that should not outlive a room when the room changes.
#pragma once

#include "Game/Framework/FrameworkObjects.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class RoomChangeEvent;

namespace Corvane::Speck
{
class ProjectileManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ProjectileManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileManager")
public:
    // None once the manager was destroyed.
    static ProjectileManager* get_instance() { return Framework::IsAlive(m_instance) ? m_instance : nullptr; }
    void Awake() { m_instance = this; }
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnNewRoom(RoomChangeEvent* e);

    static inline ProjectileManager* m_instance = nullptr;
};
}
