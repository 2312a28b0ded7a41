// The procedural pipeline's edges with the rest of the engine: the copy a procedural material
// makes of itself for GetInstantiatedMaterial and the regeneration the texture reloads call,
// installed at engine start; and the registration of its three classes, which the player
// leaves out (tests register them and take them back).
#pragma once

void InstallProceduralFunctions();
void RemoveProceduralFunctions();

void RegisterProceduralClasses();
void UnregisterProceduralClasses();
