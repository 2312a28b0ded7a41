// The sphere controller: the round counterpart of the box controller for enemies whose body is a
// sphere collider. `RigidbodySphereController` builds its sphere over the game object's sphere
// collider and records the position at the start of each fixed step in the early phase. The
// sphere, `RigidSphere` (its own header), holds the state and the rules; `SphereHelper` its rays.
#pragma once

#include "Game/Characters/controllers/BaseController.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Characters/controllers/RigidSphere.h"
#include "Game/Framework/CvCallback.h"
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
