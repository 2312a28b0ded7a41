// The ability ids the rows of the hero's levels table list.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// The constants here and the entries of kAllAbilities spell out the same 25 ids separately. A new
// or renamed id has to be changed in both places, and the count of 25 in get_allAbilities has to
// follow.
class TobbinAbilities : public ScriptObject
{
    SCRIPT_CLASS(TobbinAbilities, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TobbinAbilities")
public:
    // Ids are matched as text. CerebusSwordAttack and get_runInput pass "weapon" and "run" to
    // HasAbility as literals of their own, so editing a value here does not change those checks.
    static constexpr const char* Punch = "punch";
    static constexpr const char* Weapon = "weapon";
    static constexpr const char* LedgeGrab = "ledgeGrab";
    static constexpr const char* Run = "run";
    static constexpr const char* LongJump = "longJump";
    static constexpr const char* DashAttack = "dashAttack";
    static constexpr const char* SeeEnemyHealth = "seeEnemyHealth";
    static constexpr const char* WallJump = "wallJump";
    // The order of declaration carries no meaning for the list: this id is ninth here but
    // nineteenth in kAllAbilities.
    static constexpr const char* SmallWallJump = "smallWallJump";
    static constexpr const char* WallSlide = "wallSlide";
    static constexpr const char* SlowWallSlide = "slowWallSlide";
    static constexpr const char* DoubleJump = "doubleJump";
    static constexpr const char* ComboAttack = "comboAttack";
    static constexpr const char* AreaBlastAttack = "areaBlastAttack";
    static constexpr const char* HasEyes = "hasEyes";
    static constexpr const char* VerticalAttacks = "verticalAttacks";
    static constexpr const char* BlockBreaker = "blockBreaker";
    static constexpr const char* AutoBlockBreaker = "autoBlockBreaker";
    static constexpr const char* Evolve = "evolve";
    static constexpr const char* Push = "push";
    static constexpr const char* GrabBlock = "grabBlock";
    static constexpr const char* SlamAttack = "slamAttack";
    static constexpr const char* Heavy = "heavy";
    static constexpr const char* InstaEvo = "instaEvo";
    static constexpr const char* FastAttack = "fastAttack";

    // A new array of the 25 ids each time.
    static ScriptArrayOf<ScriptString*>* get_allAbilities();
};
}
