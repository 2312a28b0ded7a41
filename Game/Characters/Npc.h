// Npc: the root component of every enemy and boss. It ties the enemy's parts together (movement
// controller with the behaviour machine, art, health, combat, hit box, effects), looks up its
// sheet by its id (its name without "(Clone)"), takes damage, dies in two steps (StartDeath, then
// DeathComplete) with the hero's rewards and the bus events, respawns 3.5 s of game time later or
// leaves (pool or destroy), may wait for a level-scripting id before it comes to life, and
// completes its death whenever it is outside its room.
#pragma once

#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/CombatController.h"

class IdEvent;

namespace Corvane::Speck
{
class CharacterAnimationController;
class CharacterSfx;
class EvolvesTobbinMaterialTween;

class Npc : public BaseCharacter
{
    SCRIPT_CLASS(Npc, BaseCharacter, kGameAssemblyName, "Corvane.Speck", "Npc")
public:
    // Seconds of game time between a completed death and the respawn.
    static constexpr float kRespawnDelay = 3.5f;
    // How far outside its room's bounds the enemy may go before its death completes.
    static constexpr float kRoomPadding = 5.0f;

    bool get_supportsPooling() override { return m_supportsPooling; }
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;

    MovementController* get_movementController() override { return m_movementController; }
    // The cached sheet, looked up again (and cached) while none is.
    CharacterSheet* get_characterSheet() override;
    HealthController* get_healthController() override { return m_healthController; }
    HitBox* get_hitBox() override { return m_hitBox; }
    CharacterVFX* get_characterVfx() override { return m_characterVfx; }
    Anim* get_characterAnimation() override;
    RevazErevav::Transform* get_transform() override { return BaseCharacter::get_transform(); }

    // The hit box's handler: the damage from the source's position.
    void TakeDamage(IDoodad* thingThatHit, float damage) override;
    virtual void TakeDamage(RevazErevav::Vector2 sourceWorldPosition, float damage);
    void StartDeath() override { StartDeath(true); }
    // Without incentives neither rewards nor the hero-kill event.
    virtual void StartDeath(bool giveTobbinIncentives);
    void DeathComplete() override;
    void Exit() override;
    virtual void ResetNpc();
    // Leaves the level: back to the pool, or destroyed with its effects' object.
    virtual void DestroyNpc();
    void OutOfBoundsKill() { DeathComplete(); }
    // Null keeps the old box.
    void ReplaceHitbox(HitBox* newHitbox);
    void HandleIdEvent(IdEvent* e);
    void ShowEvolveTobbinIndicator(bool tf);
    void Update();
    void OnDestroy();
    void Deactivate() override;

    // The game object's name.
    ScriptString* get_npcId();
    bool get_triggersPressurePlates() const { return m_triggersPressurePlates; }
    void set_triggersPressurePlates(bool value) { m_triggersPressurePlates = value; }
    bool get_triggersTogglePlates() const { return m_triggersTogglePlates; }
    void set_triggersTogglePlates(bool value) { m_triggersTogglePlates = value; }
    bool get_isBounceable() const { return m_isBounceable; }
    void set_isBounceable(bool value) { m_isBounceable = value; }
    bool get_evolvesTobbin() const { return m_evolvesTobbin; }
    // A change shows the indicator on an initialised, living enemy that now evolves the hero, and
    // hides it otherwise.
    void set_evolvesTobbin(bool value);
    bool get_completelyDead() const { return m_completelyDead; }
    void set_completelyDead(bool value) { m_completelyDead = value; }
    bool get_isDying() const { return m_isDying; }
    void set_isDying(bool value) { m_isDying = value; }
    CharacterSfx* get_characterSfx() const { return m_characterSfx; }
    void set_characterSfx(CharacterSfx* value) { m_characterSfx = value; }
    bool get_initialized() const { return m_initialized; }
    float get_completelyDeadGameTime() const { return m_completelyDeadGameTime; }

    MovementController* m_movementController = nullptr;
    CharacterAnimationController* animationController = nullptr;
    HealthController* m_healthController = nullptr;
    CombatController* combatController = nullptr;
    HitBox* m_hitBox = nullptr;
    CharacterVFX* m_characterVfx = nullptr;
    bool m_alwaysRespawn = false;
    bool m_dropsLoot = true;
    bool m_supportsPooling = false;
    bool m_triggersPressurePlates = true;
    bool m_triggersTogglePlates = true;
    bool m_isBounceable = true;
    bool m_evolvesTobbin = false;
    RevazErevav::Vector2 m_startPosition;
    float m_completelyDeadGameTime = 0.0f;
    bool m_waitForEventToActivate = false;
    bool m_initialized = false;
    CharacterSheet* m_characterSheet = nullptr;
    EvolvesTobbinMaterialTween* m_evolvesTobbinMaterialTween = nullptr;
    CharacterSfx* m_characterSfx = nullptr;
    bool m_completelyDead = false;
    bool m_isDying = false;
    // A kill by the hero that evolves him: his form changes once this death has played
    // (DeathComplete), so the player sees the enemy go before he grows.
    bool m_evolveTobbinWhenDeathCompletes = false;
    // Whether HandleIdEvent is on the bus.
    bool m_listensForIdEvent = false;

private:
    void ListenForIdEvent(bool listen);
};
}
