// The standard clip names of the characters.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// Compile-time strings with no instance state. A name must equal the art's clip name letter for
// letter, because clips are looked up by this text.
class CharacterAnimations : public ScriptObject
{
    SCRIPT_CLASS(CharacterAnimations, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CharacterAnimations")
public:
    // CharacterAnimationController writes "idle", "attack", "attackUnarmed", "jumpAnticipation"
    // and "jumpUpLoop" as its own literals, so a change here does not reach it.
    static constexpr const char* IDLE = "idle";
    static constexpr const char* WALK = "walk";
    static constexpr const char* JUMP_ANTICIPATION = "jumpAnticipation";
    static constexpr const char* JUMP_UP = "jumpUpLoop";
    // Constant and clip name differ in wording here, as they also do for JUMP_UP and DEATH; search
    // for the text when tracing a clip.
    static constexpr const char* DOUBLE_JUMP_UP = "jumpDoubleFlip";
    static constexpr const char* JUMP_APEX = "jumpApex";
    static constexpr const char* FALL_LOOP = "fallLoop";
    static constexpr const char* LAND = "land";
    // The same text as CharacterAction::_getHitEvent, which is a separate constant: changing one
    // leaves the other as it was.
    static constexpr const char* GET_HIT = "getHit";
    static constexpr const char* DEATH = "die";
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* ATTACK_SWORD = "attackSword";
    static constexpr const char* ATTACK_AXE = "attackAxe";
    static constexpr const char* ATTACK_BOW = "attackBow";
    // CharacterAnimationController::Attack prefers this clip over ATTACK when the art has both.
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
    // Starts with a capital, as an ending joined to another name does: "attack" with it reads
    // "attackJump".
    static constexpr const char* JUMP_SUFFIX = "Jump";
};
}
