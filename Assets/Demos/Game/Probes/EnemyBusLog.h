// The enemies' bus events as log lines, shared by the demo logs that follow a fight:
// "EnemyHitEvent <id>", "TobbinKilledEnemyEvent <id>" and "EnemyDiedEvent <id>".
#pragma once

namespace DemoEnemyBusLog
{
// Adds or removes the three listeners on the game's bus; they hold no state.
void Listen(bool listen);
}
