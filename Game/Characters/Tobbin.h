// Tobbin: the hero component, the one character the player steers. It binds the hero's stats,
// form controllers, health, hit boxes and status effects, switches forms as the level changes,
// keeps the invulnerability window after each hit, takes the enemies' touch and bounces on the
// enemies it stomps, dies and revives at the last checkpoint or at home, and keeps the
// heart-piece rule for maximum health. Movement runs in the hero's state
// machine; the hero itself moves nothing.
#pragma once

#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/CharacterValueFloatKey.h"
#include "Game/Characters/ICharacter.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/ScriptVector.h"

namespace RevazErevav
{
class AudioClip;
class ControllerColliderHit;
class Material;
}
class FrameworkRoutine;

namespace Corvane::Speck
{
class Npc;
struct IInteractive;
class TobbinStats;
class TobbinAnimationController;
class TobbinCharacterControllerResizer;
class TobbinCombatController;
class TobbinVfx;

class Tobbin : public BaseCharacter
{
    SCRIPT_CLASS(Tobbin, BaseCharacter, kGameAssemblyName, "Corvane.Speck", "Tobbin")
public:
    static constexpr const char* _tobbinDeathEventId = "tobbinDied";

    // The cached hero; an empty or destroyed cache is filled from the scene.
    static Tobbin* get_instance();
    // The hero's statistics, for callers that cannot go on without them: a missing hero or
    // statistics raise the runtime's null-reference error (which the bridge logs).
    static TobbinStats* RequiredStats();

    // Binds the hero once per gameplay scene; nothing without the service locator or a second time.
    void Init();
    void Update();
    // The core damage step: nothing while invulnerable or after the level's end.
    void TakeDamage(float damage);
    // Knock-back away from the source, then the core step.
    void TakeDamage(RevazErevav::Vector2 worldDamageSourcePosition, float damage);
    void TakeDamage(IDoodad* source, float damage) override;
    // An enemy's blow: a stomp hurts the enemy and bounces the hero; otherwise the hero is hurt
    // (halved by a power ring) unless the enemy is spawning. Either way the enemy enters the grace
    // list.
    void TakeNpcDamage(Npc* damageSource, float damage);
    // The hero's controller ran into another controller: a stomp on its enemy or the enemy's touch.
    void HandleControllerHit(ICharacterController* c);
    // Whether the character touched the hero within the last 0.25 s of game time.
    bool IsInvulnerable(ICharacter* character);
    // The contact counts as a stomp: the hero's feet box over a bounceable, non-spiky enemy while
    // the hero is off the ground.
    bool IsBouncingOn(Npc* npcThatHitTobbin);
    // The jump height of a stomp with the jump button held.
    float GetSuperBounceAmount();
    void StartDeath() override;
    // The death sequence ended: the hero revives.
    void DeathComplete() override;
    void Revive();
    void GoToCheckpoint();
    void GoHome();
    void Heal(int32_t amount);
    void Heal() { Heal(1); }
    // Health check, sheet, then the form of the current level; also the stats' level-change handler.
    void UpdateCharacterStats();
    void UpdateCharacterSheet();
    void ListenToHitboxes(bool tf);
    // The effects' sponge rings follow the hero's controller after a form change.
    void RecenterEffects();
    void ReverseControls(float duration) { m_reversedControlsTime = duration; }
    // True makes the doodad the current interactable; false clears it only when it is that doodad.
    void SetCanInteract(IInteractive* doodad, bool tf);
    // The doodad the action button uses in place of an attack, or null.
    IInteractive* get_canInteract() const { return m_canInteract; }
    void OnEnable();
    void OnDisable();
    void HandleInventoryEvent(InventoryEvent* e);
    // The engine's controller ran into an object: every contact-reacting placed object on it is told.
    void OnControllerColliderHit(RevazErevav::ControllerColliderHit* hit);
    void Exit() override;

    MovementController* get_movementController() override { return m_tobbinMovementController; }
    CharacterSheet* get_characterSheet() override;
    HealthController* get_healthController() override { return m_healthController; }
    HitBox* get_hitBox() override;
    CharacterVFX* get_characterVfx() override;
    Anim* get_characterAnimation() override;

    TobbinStats* get_stats() const { return m_tobbinStats; }
    TobbinMovementController* get_tobbinMovementController() const { return m_tobbinMovementController; }
    TobbinCombatController* get_combatController() const { return m_combatController; }
    TobbinAnimationController* get_animationController() const { return m_tobbinAnimationController; }
    TobbinVfx* get_tobbinVfx() const { return m_characterVfx; }
    StatusEffectController* get_statusEffectController() const { return m_statusEffectController; }
    bool get_isDying() const { return m_isDying; }
    ScriptArrayOf<RevazErevav::Material*>* get_tobbinMaterials() const { return m_tobbinMaterials; }
    // The hit box of every form, in form order.
    ScriptArrayOf<HitBox*>* get_allHitBoxes();
    RevazErevav::Vector2 get_homeSpawnWorldPosition();
    // The level statistics' flag; false without them.
    bool get_levelCleared() const;
    bool get_isTobbinInvulnerable();
    float get_totalInvulnerabilityTime() const { return m_invulnerabilityTime; }
    bool get_playerControlsReversed() const { return m_reversedControlsTime > 0.0f; }
    bool get_isBitForceActivated() const { return isBitForceActivated; }
    void set_isBitForceActivated(bool value) { isBitForceActivated = value; }
    bool get_bitstreamed() const { return bitstreamed; }
    void set_bitstreamed(bool value) { bitstreamed = value; }
    bool get_initted() const { return m_initted; }
    // The form controller at the index clamped into the array; null without any.
    TobbinAnimationController* FormController(int32_t index) const;

    TobbinStats* m_tobbinStats = nullptr;
    TobbinAnimationController* m_tobbinAnimationController = nullptr;
    TobbinMovementController* m_tobbinMovementController = nullptr;
    TobbinCombatController* m_combatController = nullptr;
    float m_invulnerabilityTime = 1.5f;
    HealthController* m_healthController = nullptr;
    RevazErevav::AudioClip* m_evolveSfx = nullptr;
    bool m_bounceOnFall = false;
    TobbinVfx* m_characterVfx = nullptr;
    ScriptArrayOf<TobbinAnimationController*>* m_tobbinAnimControllers = nullptr;
    RevazErevav::Transform* offset = nullptr;
    ScriptArrayOf<RevazErevav::Material*>* m_tobbinMaterials = nullptr;
    float m_jumpOverEnemyDelay = 0.2f;

    float m_invulnerabilityElapsedTime = 0.0f;
    StatusEffectController* m_statusEffectController = nullptr;
    static inline Tobbin* m_instance = nullptr;
    CharacterSheet* m_characterSheet = nullptr;
    bool m_isDying = false;
    bool m_initted = false;
    ScriptVector<CharacterValueFloatKey*> m_invulnerableList;
    float m_reversedControlsTime = 0.0f;
    IInteractive* m_canInteract = nullptr;
    float m_jumpButtonPressedRecentlyTimer = 0.0f;
    bool m_jumpButtonPressedRecently = false;

    bool isBitForceActivated = false;
    bool bitstreamed = false;
    ScriptString* evoInterruptedClip = nullptr;
    float normalizedInterrupedClipTime = 0.0f;
    int32_t previousAnimIndex = 0;
    // The resizer on the hero's object, found by Init.
    TobbinCharacterControllerResizer* controllerResizer = nullptr;

    static constexpr float m_jumpButtonPressedRecentlyLimit = 0.1f;

private:
    // The bounce of a stomp, and the late jump press watched for m_jumpOverEnemyDelay after it.
    void BounceOffEnemy(Npc* npc);
    static bool CheckJumpButtonTiming(FrameworkRoutine& routine);
    void ListenToController(bool listen);
    FrameworkRoutine* m_checkJumpButtonTiming = nullptr;
    float m_checkJumpButtonTimingStart = 0.0f;
    BaseController* m_listenedController = nullptr;
};
}
