// The engine UI as an engine module: the registration of its four classes, which the player's
// class list runs and the module table names.
#pragma once

// Canvas renderer, canvas group, rect transform and canvas, in that order, each with its class
// initialisation and clean-up (the canvas's makes and destroys the canvas manager). Once per
// process.
void RegisterUIClasses();
