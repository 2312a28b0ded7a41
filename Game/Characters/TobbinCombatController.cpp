#include "Game/Characters/TobbinCombatController.h"

SCRIPT_MEMBERS(Corvane::Speck::TobbinCombatController)
{
    SCRIPT_FIELD(m_enemyHitEffectPrefab);
    SCRIPT_FIELD(m_cerebusStart);
    SCRIPT_METHOD(get_enemyHitEffectPrefab);
}
