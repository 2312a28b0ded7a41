// PlatformsDemo: the platforms run's legs and log. The hero's box presses down on the lift that
// carries him; once the lift has come to rest he walks right and, while his movement controller
// finds a push block in front of him, pushes it at his own speed until the plate it is pushed onto
// raises its id. It logs "Lift carries Tobbin", "Tobbin rode the lift to (x, y)" (two decimals),
// "Lift lets Tobbin go" and "Plate pressed by the block", each once. At Start it initialises the
// block and the plate, the plate with the parameters of its placement object.
#pragma once

#include "Game/Events/EventTypes.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class MovingPlatform;
class PressurePlate;
class PushBlock;
class TobbinMovementController;
}

class PlatformsDemo : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PlatformsDemo, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "PlatformsDemo")
public:
    static constexpr float kWalkSpeed = 3.0f;
    static constexpr float kPressDown = -2.0f;

    void Start();
    void OnDestroy();
    void FixedUpdate();
    void HandleIdEvent(IdEvent* e);
    void NoteLiftCharacters();

    Corvane::Speck::MovingPlatform* m_lift = nullptr;
    Corvane::Speck::TobbinMovementController* m_hero = nullptr;
    Corvane::Speck::PushBlock* m_block = nullptr;
    Corvane::Speck::PressurePlate* m_plate = nullptr;
    RevazErevav::GameObject* m_platePlacement = nullptr;

private:
    enum class Phase : int32_t
    {
        Riding,
        Walking,
        Done,
    };
    Phase m_Phase = Phase::Riding;
    bool m_LiftHasMoved = false;
    bool m_Carried = false;
    float m_LastLiftX = 0.0f;
};
