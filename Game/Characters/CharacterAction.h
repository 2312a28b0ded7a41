// The base of every state-machine action that moves a character, hero or enemy: it finds the
// movement controller on the machine's object once and gives its subclasses the character's
// physics controller, its velocity, one fixed step of gravity with ground and ceiling contact,
// the removal of one velocity component and the game's extra fixed-update service. Every machine
// that holds one also runs in the fixed step.
#pragma once

#include "Game/Characters/ICharacter.h"
#include "Game/Characters/MovementController.h"
#include "Game/Presentation/Anim.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"

namespace Corvane::Speck
{
class FixedUpdateService;
class Tobbin;

class CharacterAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(CharacterAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "CharacterAction")
public:
    static constexpr const char* _getHitEvent = "getHit";

    // The physics' gravity in the plane; subclasses may give their own.
    virtual RevazErevav::Vector2 get_gravity();
    virtual RevazErevav::Vector2 get_velocity();
    virtual void set_velocity(RevazErevav::Vector2 value);

    void Awake() override;
    // The machine also runs in the fixed step; the owner's movement controller when none is kept.
    void Init();
    using StateWorks::StateKit::FsmStateAction::Init;
    // The kept movement controller; a missing one is looked up again with two messages.
    MovementController* get_movementController();
    BaseController* get_controller();
    // The movement controller's character; a missing controller is logged.
    ICharacter* get_character();
    // The character's art; a missing one is logged.
    Anim* get_characterAnimation();
    // Plays the clip when the character's art has it; nothing for an empty name.
    void PlayAnimation(ScriptString* clipName);
    // Plays the machine string's clip and gives the length the art reports for it (0 without).
    float PlayAnimation(StateWorks::StateKit::FsmString* clipName);
    // One fixed step of the physics' gravity along the controller's up axis, after dropping the
    // vertical speed against the ground when falling or the ceiling when rising.
    void ApplyNormalGravity(float gravityModifier);
    // Keeps only the velocity along the controller's right axis.
    void RemoveVerticalVelocity();
    // Keeps only the velocity along the controller's up axis.
    void RemoveHorizontalVelocity();
    static FixedUpdateService* get_fixedUpdateService();
    static Tobbin* get_tobbin();

    static inline FixedUpdateService* m_fixedUpdateService = nullptr;

private:
    MovementController* m_movementController = nullptr;
};
}
