// The animation module's registration: its classes in the registry's order, the Animation
// class's start-up (clip-changed hook, update lists, network provider, renamed fields) and
// clean-up. Uses the component, the clips and the states.
#pragma once

// Registers Animation (111), AnimationClip (74) and Motion (207).
void RegisterAnimationClasses();
