/*
 * Registers the capsule controller base with the script runtime as an abstract ICapsule type.
 */
#include "Game/Characters/controllers/BaseScriptCapsule.h"

SCRIPT_MEMBERS(Corvane::Speck::BaseScriptCapsule)
{
    builder.Abstract();
    builder.Interface<Corvane::Speck::ICapsule>();
}
