// What one hit is and who a character is: DamageData (the attacker, the kind of hit and its
// amount, copied by value) and CharacterSheet (a character's stored stats; the hit boxes read
// `spikey`, the characters the rest).
#pragma once

#include "Game/DoodadBase/Doodad.h"

namespace Corvane::Speck
{
struct DamageData
{
    SCRIPT_STRUCT(DamageData, kGameAssemblyName, "Corvane.Speck", "DamageData")
public:
    enum class Method : int32_t
    {
        Normal = 0,
        Projectile = 1,
        DevoBlast = 2,
    };

    DamageData() = default;
    // A missing attacker is reported as an error; the record is made all the same.
    DamageData(IDoodad* attacker, Method method, float amount);
    explicit DamageData(IDoodad* attacker) : DamageData(attacker, Method::Normal, 1.0f) {}
    DamageData(IDoodad* attacker, float amount) : DamageData(attacker, Method::Normal, amount) {}
    DamageData(IDoodad* attacker, Method method) : DamageData(attacker, method, 1.0f) {}

    IDoodad* attacker = nullptr;
    Method method = Method::Normal;
    float amount = 0.0f;
};
}
SCRIPT_ENUM(Corvane::Speck::DamageData::Method, kGameAssemblyName, "Corvane.Speck", "DamageData/Method");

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
