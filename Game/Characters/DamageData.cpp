/*
 * Builds the record of a hit and registers its kinds and two of its fields with the script system.
 */
#include "Game/Characters/DamageData.h"

#include <string>

#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/FrameworkLog.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
DamageData::DamageData(IDoodad* attacker_, Method method_, float amount_)
    : attacker(attacker_), method(method_), amount(amount_)
{
    // The shorter constructors delegate here and share this check; the default constructor does
    // not, and leaves the attacker null without a message.
    if (attacker_ == nullptr)
        Framework::LogError(std::to_string(RevazErevav::Time::get_frameCount()) +
                            " A DamageData is getting constructed with a null attacker!");
}
}

SCRIPT_ENUM_MEMBERS(Corvane::Speck::DamageData::Method)
{
    SCRIPT_ENUM_MEMBER(Normal);
    SCRIPT_ENUM_MEMBER(Projectile);
    SCRIPT_ENUM_MEMBER(DevoBlast);
}

SCRIPT_MEMBERS(Corvane::Speck::DamageData)
{
    SCRIPT_FIELD(method);
    SCRIPT_FIELD(amount);
}
