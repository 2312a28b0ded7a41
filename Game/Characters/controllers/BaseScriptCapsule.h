// A capsule controller component; no concrete one exists in the game.
#pragma once

#include "Game/Characters/controllers/BaseController.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
// Holds no capsule data of its own: radius and end points are read from, and the radius written
// to, the capsule that the derived class supplies through get_baseCapsule.
class BaseScriptCapsule : public BaseController, public virtual ICapsule
{
    SCRIPT_CLASS(BaseScriptCapsule, BaseController, kGameAssemblyName, "Corvane.Speck", "BaseScriptCapsule")
public:
    float get_radius() override { return Capsule()->get_radius(); }
    void set_radius(float value) override { Capsule()->set_radius(value); }
    RevazErevav::Vector3 get_topPoint() override { return Capsule()->get_topPoint(); }
    RevazErevav::Vector3 get_bottomPoint() override { return Capsule()->get_bottomPoint(); }
    virtual ICapsule* get_baseCapsule() = 0;
    virtual void set_baseCapsule(ICapsule* value) = 0;

private:
    // Asked for anew on each call, so no pointer kept here can go stale when the base capsule
    // changes. Required raises the null-reference error when there is none.
    ICapsule* Capsule() { return Framework::Required(get_baseCapsule()); }
};
}
