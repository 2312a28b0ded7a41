/*
 * Registers the stored stats of a character with the script runtime as a serializable type, so
 * they can be saved and loaded as data.
 */
#include "Game/Characters/CharacterSheet.h"

#include <string>

#include "ScriptEngine/Time.h"

SCRIPT_MEMBERS(Corvane::Speck::CharacterSheet)
{
    builder.Serializable();
    SCRIPT_FIELD(characterName);
    SCRIPT_FIELD(isGoodGuy);
    SCRIPT_FIELD(spikey);
    SCRIPT_FIELD(maxHealth);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(baseDamage);
    SCRIPT_FIELD(Xp);
    SCRIPT_FIELD(nextLevelXP);
    SCRIPT_FIELD(lootTableId);
    SCRIPT_FIELD(isInvincible);
    SCRIPT_FIELD(deathDelay);
}
