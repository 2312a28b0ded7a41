// Generic instances over a reference type known only at run time (read from data, say): such an
// instance shares the C++ code of an instance over another reference type, since every
// reference has one layout. Its record is a copy of that instance's record with the argument
// replaced, and the base class, fields, parameters and results typed by the argument (or by a
// generic instance over it, or an array of it) retyped along.
#pragma once

#include "Platform/ScriptRuntime/ScriptMetadata.h"

namespace ScriptRuntime
{
// The instance of `instance`'s generic definition over `argument`: `instance` itself when its
// argument is `argument`, else a record made once per pair. Null unless `instance` is a generic
// instance over one reference type and `argument` is a reference type.
ScriptClass* ClassInstantiateOverReference(ScriptClass* instance, ScriptClass* argument);
}
