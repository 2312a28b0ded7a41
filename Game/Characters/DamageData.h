// What one hit is: the attacker, the kind of hit and its amount, copied by value.
#pragma once

#include "Game/DoodadBase/IDoodad.h"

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
