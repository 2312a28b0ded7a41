/*
 * Switches the shared enemy bus log on and off together with this component.
 */
#include "Game/Demo/BossFightLog.h"

#include "Game/Demo/EnemyBusLog.h"

void BossFightLog::OnEnable()
{
    DemoEnemyBusLog::Listen(true);
}

void BossFightLog::OnDisable()
{
    DemoEnemyBusLog::Listen(false);
}

SCRIPT_MEMBERS(BossFightLog)
{
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
