// Holds a transform for particle-collision handlers.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

// Plain data with no messages of its own; other code reads the field.
class GetParticleCollisionTransform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GetParticleCollisionTransform, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "GetParticleCollisionTransform")
public:
    // Nothing in this class assigns it, so it stays null until set from outside.
    RevazErevav::Transform* collisionTransform = nullptr;
};
