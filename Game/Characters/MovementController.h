// MovementController: the component that owns a character's movement state machine on the same game
// object and the character's physics controller. Initialising starts the machine afresh with
// "START" and enables the controller; killing disables the controller and sends "death".
#pragma once

#include "Game/Characters/controllers/BaseController.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace Corvane::Speck
{
struct ICharacter;

class MovementController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MovementController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MovementController")
public:
    // The character this controller moves.
    virtual ICharacter* get_character() = 0;
    // The character's physics controller.
    virtual BaseController* get_controller() const = 0;
    // The character's death sequence has ended.
    virtual void DeathComplete();
    // The machine component taken and stopped; enabling it later starts it afresh.
    virtual void Awake();
    virtual void Init();
    virtual void HitTaken(RevazErevav::Vector2 damageDirection) = 0;
    virtual void Kill();
    // The machine component on the same game object unless one is set; its state label off.
    void InitStatekitFsm();

    bool get_facingRight() const { return m_facingRight; }
    void set_facingRight(bool value) { m_facingRight = value; }
    bool get_isSpawning() const { return m_isSpawning; }
    void set_isSpawning(bool value) { m_isSpawning = value; }
    StateWorks::StateKit::StateKitFSM* get_movementFsm() const { return m_movementFsm; }
    void set_movementFsm(StateWorks::StateKit::StateKitFSM* value) { m_movementFsm = value; }

    bool m_startsSpawning = false;
    bool m_facingRight = false;
    bool m_isSpawning = false;
    StateWorks::StateKit::StateKitFSM* m_movementFsm = nullptr;
};
}
