// The crush detector of a box controller: an inner box of the controller's size times the scale.
#pragma once

#include "Game/Characters/controllers/BaseBoxController.h"
#include "Game/Characters/controllers/BaseCrushedDetector.h"

namespace Corvane::Speck
{
class BoxCrushedDetector : public BaseCrushedDetector
{
    SCRIPT_CLASS(BoxCrushedDetector, BaseCrushedDetector, kGameAssemblyName, "Corvane.Speck", "BoxCrushedDetector")
public:
    RevazErevav::Collider* get_controllerCollider() override;
    void Start() override;
    void FixedUpdate() override;
    // The inner box: the controller's size times the scale, 255 deep.
    void ResizeAndReposition() override;
    void OnTriggerStay(RevazErevav::Collider* c);
    void OnCollisionEnter(RevazErevav::Collision* collision);

    BaseBoxController* m_boxController = nullptr;
    float m_radius = 0.0f;
    RevazErevav::BoxCollider* m_crushedDectectorBox = nullptr;
};
}
