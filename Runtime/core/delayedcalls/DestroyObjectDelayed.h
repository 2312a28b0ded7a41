// Destroying an object after a delay, through a delayed call (mode 3: the fixed-step and the
// per-frame passes) that carries its instance id; scripts and effects use it. An object gone
// before the call falls due is skipped.
#pragma once

class Object;

void DestroyObjectDelayed(Object* object, float delaySeconds);
