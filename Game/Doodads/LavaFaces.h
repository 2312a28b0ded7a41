// What the thrown water ball finds of lava: the box of touching lava, and the turn to stone and
// back.
//
// Holds ILava and ISolidifyable.
#pragma once

#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class BoxCollider;
}

namespace Corvane::Speck
{
struct ILava
{
    SCRIPT_VIRTUAL_INTERFACE(ILava, kGameAssemblyName, "Corvane.Speck", "ILava")
public:
    virtual ~ILava() = default;
    virtual RevazErevav::BoxCollider* get_boxCollider() = 0;
};

struct ISolidifyable
{
    SCRIPT_VIRTUAL_INTERFACE(ISolidifyable, kGameAssemblyName, "Corvane.Speck", "ISolidifyable")
public:
    virtual ~ISolidifyable() = default;
    virtual void Solidify() = 0;
    virtual void Liquify() = 0;
    virtual bool get_isSolid() = 0;
};
}
