// Who a character is: CharacterSheet, a character's stored stats; the hit boxes read `spikey`,
// the characters the rest.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class CharacterSheet : public ScriptObject
{
    SCRIPT_CLASS(CharacterSheet, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CharacterSheet")
public:
    ScriptString* characterName = nullptr;
    bool isGoodGuy = false;
    bool spikey = false;
    int32_t maxHealth = 0;
    float speed = 0.0f;
    int32_t baseDamage = 0;
    int32_t Xp = 0;
    int32_t nextLevelXP = 0;
    ScriptString* lootTableId = nullptr;
    bool isInvincible = false;
    float deathDelay = 0.0f;
};
}
