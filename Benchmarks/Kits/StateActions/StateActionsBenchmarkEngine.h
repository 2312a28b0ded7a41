// The engine started once for the action library's benchmarks: the scripting manager awoken with
// the engine, game and state-machine kit modules, and the time and delayed-call managers the
// machines run on.
#pragma once

namespace StateActionsBenchmarks
{
void StartStateKitForBenchmarks();
}
