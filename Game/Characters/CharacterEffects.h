// The characters' look and voice besides their animation controllers: the standard clip names, a
// random hurt or attack sound, the one-shot effect animations a character owns (made on first use
// under the character, paused with the game), the white flash of the hero's bones while it is
// invulnerable after a hit and an enemy's pulsing glow while it marks the enemy that will evolve the
// hero.
#pragma once

#include "Game/Events/EventRecords.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Materials.h"

namespace ZiruvoZedez
{
class BoneAnimation;
}

namespace Corvane::Speck
{
class CharacterAnimations : public ScriptObject
{
    SCRIPT_CLASS(CharacterAnimations, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CharacterAnimations")
public:
    static constexpr const char* IDLE = "idle";
    static constexpr const char* WALK = "walk";
    static constexpr const char* JUMP_ANTICIPATION = "jumpAnticipation";
    static constexpr const char* JUMP_UP = "jumpUpLoop";
    static constexpr const char* DOUBLE_JUMP_UP = "jumpDoubleFlip";
    static constexpr const char* JUMP_APEX = "jumpApex";
    static constexpr const char* FALL_LOOP = "fallLoop";
    static constexpr const char* LAND = "land";
    static constexpr const char* GET_HIT = "getHit";
    static constexpr const char* DEATH = "die";
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* ATTACK_SWORD = "attackSword";
    static constexpr const char* ATTACK_AXE = "attackAxe";
    static constexpr const char* ATTACK_BOW = "attackBow";
    static constexpr const char* ATTACK_UNARMED = "attackUnarmed";
    static constexpr const char* LEDGE_GRAB = "ledgeGrab";
    static constexpr const char* ATTACK_PROJECTILE = "attackProjectile";
    static constexpr const char* RUN = "run";
    static constexpr const char* SCARED = "scared";
    static constexpr const char* SURPRISED = "suprised";
    static constexpr const char* WALL_JUMP_ON = "wallJumpOn";
    static constexpr const char* WALL_JUMP_CLING = "wallJumpCling";
    static constexpr const char* WALL_JUMP_OFF = "wallJumpJumpOff";
    static constexpr const char* TRIUMPH = "triumph";
    static constexpr const char* EVOLVE = "evolve";
    static constexpr const char* SPAWN = "spawn";
    static constexpr const char* ATTACK_SWORD_COMBO_1 = "attackCombo1";
    static constexpr const char* ATTACK_SWORD_COMBO_2 = "attackCombo2";
    static constexpr const char* ATTACK_SWORD_COMBO_3 = "attackCombo3";
    static constexpr const char* AREA_BLAST_CHARGE_START = "areaBlastChargeStart";
    static constexpr const char* AREA_BLAST_CHARGE_HOLD = "areaBlastChargeHold";
    static constexpr const char* AREA_BLAST_CHARGE_POUND = "areaBlastChargePound";
    static constexpr const char* AREA_BLAST_CHARGE_RELEASE = "areaBlastChargeRelease";
    static constexpr const char* JUMP_SUFFIX = "Jump";
};

class CharacterSfx : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterSfx, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CharacterSfx")
public:
    void PlayGetHit() { PlayRandom(m_getHitSfx); }
    void Attack() { PlayRandom(m_attackSfx); }
    // One clip of the array, uniformly at random, as a one-shot; a warning for none.
    void PlayRandom(ScriptArrayOf<RevazErevav::AudioClip*>* clips);

    ScriptArrayOf<RevazErevav::AudioClip*>* m_getHitSfx = nullptr;
    ScriptArrayOf<RevazErevav::AudioClip*>* m_attackSfx = nullptr;
};

class CharacterVFX : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterVFX, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CharacterVFX")
public:
    void Start();
    void OnDestroy();
    // The prefab's clone under `parent` (the own transform by default), or none without a prefab.
    Anim* InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent);
    Anim* InstantiateAnim(CvAnim* animPrefab) { return InstantiateAnim(animPrefab, get_transform()); }
    // Each made from its prefab on first use and held; a held copy that was destroyed is made
    // again. A missing blood prefab is replaced by the hero's enemy-hit effect when he has one.
    Anim* get_devolutionAnim();
    Anim* get_bloodAnim();
    Anim* get_deathAnim();
    Anim* get_dingAnim();
    Anim* get_reviveAnim();
    void Devolve() { PlayIfAny(get_devolutionAnim()); }
    void Bleed() { PlayIfAny(get_bloodAnim()); }
    void Death() { PlayIfAny(get_deathAnim()); }
    void Revive() { PlayIfAny(get_reviveAnim()); }
    void Ding() { PlayIfAny(get_dingAnim()); }
    // Nothing while the hero is paused.
    void Healed();
    virtual void HandlePauseEvent(PauseEvent* e);
    void IndicateWillEvolveTobbin(bool status);
    // A copy of the evolving effect left at the character, played and destroyed once its clip is
    // over; nothing without a prefab.
    void IsEvolvingTobbinOnDeath();

    CvAnim* m_devolutionPrefab = nullptr;
    CvAnim* m_bloodPrefab = nullptr;
    CvAnim* m_deathPrefab = nullptr;
    CvAnim* m_healthCollectionPrefab = nullptr;
    CvAnim* m_dingPrefab = nullptr;
    CvAnim* m_reviveAnimPrefab = nullptr;
    CvAnim* m_evolvesTobbinPrefab = nullptr;
    CvAnim* m_evolvingTobbinOnDeathPrefab = nullptr;
    Anim* m_devolutionAnim = nullptr;
    Anim* m_bloodAnim = nullptr;
    Anim* m_deathAnim = nullptr;
    Anim* m_dingAnim = nullptr;
    Anim* m_reviveAnim = nullptr;
    Anim* healthCollectionAnim = nullptr;
    Anim* evolvesTobbinAnim = nullptr;

private:
    static void PlayIfAny(Anim* anim);
    Anim* Lazy(Anim*& instance, CvAnim* prefab);
};

// The bone materials' "_ColorPercent" between 0 and 1.
class BoneWhiteness
{
public:
    static void Set(ScriptArrayOf<RevazErevav::Material*>* materials, float amount);
};

class GotHitColorTween : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GotHitColorTween, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "GotHitColorTween")
public:
    // Gives the animation's bones their own materials; a second call only warns.
    void Init(CvAnim* tweeningAnim);
    // Flashes until the game clock passes now + the duration.
    void IndicateGotHit(float invulnerabilityDuration);
    void SetWhiteness(float whitenessAmount) { BoneWhiteness::Set(boneMaterials, whitenessAmount); }
    void Update();

    bool m_initialized = false;
    ScriptArrayOf<RevazErevav::Material*>* boneMaterials = nullptr;
    ZiruvoZedez::BoneAnimation* boneAnim = nullptr;
    float endTime = 0.0f;
};

class EvolvesTobbinMaterialTween : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EvolvesTobbinMaterialTween, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "EvolvesTobbinMaterialTween")
public:
    void Start();
    void Play() { m_isOn = true; }
    // The glow fades out along its pulse and ends exactly at 0.
    void Stop() { m_isOn = false; }
    void SetWhiteness(float colorAmount);
    void Update();

    bool m_isOn = false;
    float m_whiteness = 0.0f;
    bool m_initialized = false;
    ScriptArrayOf<RevazErevav::Material*>* boneMaterials = nullptr;
    ZiruvoZedez::BoneAnimation* boneAnim = nullptr;
};
}
