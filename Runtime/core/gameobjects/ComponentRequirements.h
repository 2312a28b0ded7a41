// The built-in rules of which components a game object may hold together: the classes each
// component class requires, the classes it conflicts with, and the classes of which a game
// object may hold several. Built once, on the first query; read-only afterwards.
#pragma once

#include <vector>

#include "Runtime/core/objects/ClassRegistry.h"

// Ascending, without duplicates; empty for a class without rules.
const std::vector<ClassID>& GetRequiredComponentClasses(ClassID classID);
const std::vector<ClassID>& GetConflictingComponentClasses(ClassID classID);
// Exact class membership: a class derived from a member is not a member.
bool AllowsMultipleComponentInstances(ClassID classID);
