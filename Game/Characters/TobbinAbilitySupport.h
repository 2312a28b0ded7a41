// Helpers the sources of TobbinStats and TobbinAbilities share.
#pragma once

namespace Corvane::Speck
{
// The order here is the order get_allAbilities returns. That method reads exactly 25 entries, so a
// shorter table would be read past its end and a longer one cut off.
inline constexpr const char* kAllAbilities[] = {
    "punch",      "weapon",       "ledgeGrab",       "run",          "longJump",     "dashAttack",  "seeEnemyHealth",
    "wallJump",   "doubleJump",   "comboAttack",     "areaBlastAttack", "hasEyes",   "verticalAttacks",
    "blockBreaker", "autoBlockBreaker", "evolve",    "push",         "slowWallSlide", "smallWallJump", "slamAttack",
    "grabBlock",  "heavy",        "instaEvo",        "fastAttack",   "wallSlide",
};
}
