// The sphere controller: the round counterpart of the box controller for enemies whose body is a
// sphere collider. `RigidSphere` answers the contact flags by single rays from the centre (reaching a
// skin of 0.001 beyond the surface), lands on the ground and keeps the velocity and position; it never
// moves the body by itself, and the queries and moves it does not offer log and answer nothing.
// `SphereHelper` holds its rays; `RigidbodySphereController` builds it over the game object's sphere
// collider and records the position at the start of each fixed step in the early phase.
#pragma once

#include "Game/Characters/controllers/BaseController.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Characters/controllers/RigidSphere.h"
#include "Game/Time/FixedUpdateService.h"

namespace Corvane::Speck
{
class RigidbodySphereController : public BaseController
{
    SCRIPT_CLASS(RigidbodySphereController, BaseController, kGameAssemblyName, "Corvane.Speck",
                 "RigidbodySphereController")
public:
    void Awake();
    void OnEnable() override;
    void OnDisable() override;
    void Update();
    ICharacterController* get_baseController() override { return m_baseController; }
    void set_baseController(ICharacterController* value) override { m_baseController = value; }

    RevazErevav::Vector2 m_debugVelocityDisplay{};
    RigidSphere* m_sphere = nullptr;
    FixedUpdateService* m_fixedUpdateService = nullptr;

private:
    CvCallback* PositionRecorder();
    ICharacterController* m_baseController = nullptr;
};
}
