// The crush detector of a sphere controller: an inner sphere of the controller's radius times the
// scale.
#pragma once

#include "Game/Characters/controllers/BaseCrushedDetector.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class RigidbodySphereController;

class SphereCrushedDetector : public BaseCrushedDetector
{
    SCRIPT_CLASS(SphereCrushedDetector, BaseCrushedDetector, kGameAssemblyName, "Corvane.Speck",
                 "SphereCrushedDetector")
public:
    RevazErevav::Collider* get_controllerCollider() override;
    void Start() override;
    // The inner radius: the controller's times the scale; re-centred when it had to change.
    void ResizeAndReposition() override;

    RigidbodySphereController* m_sphereController = nullptr;
    RevazErevav::SphereCollider* m_crushedDectectorSphere = nullptr;
    RevazErevav::SphereCollider* m_sphereControllerCollider = nullptr;
};
}
