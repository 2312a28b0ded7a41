// The 2D physics as an engine module: its class registration, one entry of the module table.
#pragma once

// Registers, in this order: the settings, the rigid body, the colliders and joints, the material;
// each class registers its bases first.
void RegisterPhysics2DClasses();
