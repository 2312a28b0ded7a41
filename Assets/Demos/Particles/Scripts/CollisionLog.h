// CollisionLog: the particles demo's collision logger. It logs "<own name> OnParticleCollision
// <other name>" for each particle collision message its game object receives, so a run shows
// which particle system hit which collider and that each side heard of it once per frame.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class CollisionLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CollisionLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CollisionLog")
public:
    void OnParticleCollision(RevazErevav::GameObject* other);
};
