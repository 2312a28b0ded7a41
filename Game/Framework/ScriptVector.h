// A vector that lives inside a script object. Script code over the collected heap's allocator.
#pragma once

#include <gc/gc_allocator.h>
#include <vector>

// Its storage is in the collected heap, so the script pointers it holds keep their targets alive.
// A zeroed vector is a valid empty one, so the runtime's copy from zeroed storage gives an empty
// list.
template <class T>
using ScriptVector = std::vector<T, gc_allocator<T>>;
