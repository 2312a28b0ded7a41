/*
 * Registers the plain-object retainer with the script runtime as an ObjectRetainer.
 */
#include "Game/Framework/ObjectLifecycle/PocoObjectRetainer.h"

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::PocoObjectRetainer)
{
    builder.Interface<Corvane::ObjectLifecycle::ObjectRetainer>();
}
