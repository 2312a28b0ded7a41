/*
 * Keeps the shared enemy bus listeners added while the component is enabled, with one removal for
 * each add.
 */
#include "Assets/Demos/Game/Probes/BossFightLog.h"

#include "Assets/Demos/Game/Probes/EnemyBusLog.h"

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
