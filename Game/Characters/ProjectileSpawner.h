// Fires the hero's devolution-attack projectile: a plain copy of the prefab at the spawner, sent
// along the spawner's right (or against it when the hero faces left) at m_projectileSpeed; it
// passes through the enemies it hurts. Reached by name (animation events, messages).
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class Projectile;

class ProjectileSpawner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ProjectileSpawner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileSpawner")
public:
    void LaunchProjectile();

    Projectile* m_projectilePrefab = nullptr;
    float m_projectileSpeed = 9.0f;
};
}
