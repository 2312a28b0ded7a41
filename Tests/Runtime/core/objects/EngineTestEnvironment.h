// Starts the object model once for the whole test program through the engine's own start-up
// (StartEngine, without scripting), with the test classes added, and shuts it down at the end.
#pragma once

#include "Runtime/core/objects/ClassRegistry.h"

// Class ids are one table for the whole program: test classes and registration slots take
// ids no engine class uses, each only once. In use: 86 (animator asset user),
// 105 (culling's box renderer), 106 (application message listener), 107 (hierarchy listener), 139 (a
// class the file tests never register), 159 (a game object's self-destroying listener), 171-172,
// 173 (mesh listener), 174 (transform tests' behaviour), 175-177 and 188 (serialized file tests),
// 178 (cloning tests' behaviour), 179 and 187 (component queries), 189-190, 192 (visibility
// recorder), 182 (UI message recorder), 197 (broadcast listener), 200-206, 209-211, 214-220, 226-228.
// 184-186 are the procedural classes, registered late.
// Pick a free one and add it here.
//
// Test files add their classes' callback registrations here from a static initialiser;
// they run after the engine class list and before RegisterAllClasses.
bool AddTestClassRegistration(ClassCallback registerCallbacks);
