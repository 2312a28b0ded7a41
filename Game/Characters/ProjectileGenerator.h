// Throws plain copies of its prefab from a parent's origin.
#pragma once

#include "Game/Characters/Projectile.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class Npc;

// Holds the prefab and makes a new copy on each Throw, so the prefab itself never flies. The copy
// stays a child of the given parent and therefore moves along with it.
class ProjectileGenerator : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ProjectileGenerator, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileGenerator")
public:
    void Throw(Npc* attackingChar, RevazErevav::Vector2 velocity, RevazErevav::Transform* parentTransform);

    Projectile* projectilePrefab = nullptr;
};
}
