#include "Game/Characters/TobbinCombatController.h"

#include "Game/Characters/AttackDetection.h"
#include "Game/Characters/Tobbin.h"

namespace Corvane::Speck
{
void TobbinCombatController::DevoBlast()
{
    Framework::Required(m_devoBlastDetector)->Attack(Tobbin::get_instance());
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinCombatController)
{
    SCRIPT_FIELD(m_devoBlastDetector);
    SCRIPT_FIELD(m_enemyHitEffectPrefab);
    SCRIPT_FIELD(m_cerebusStart);
    SCRIPT_METHOD(get_enemyHitEffectPrefab);
    SCRIPT_METHOD(DevoBlast);
}
