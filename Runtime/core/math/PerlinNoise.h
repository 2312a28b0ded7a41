// Two-dimensional gradient noise (improved noise on the plane z = 0), about -1 to 1, mirrored
// about both axes; pure. The terrain's wind varies with it.
#pragma once

float PerlinNoise2D(float x, float y);
