// The internal calls of RevazErevav.Graphics: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Graphics
{
DECLARE_INTERNAL_CALL(DrawTexture, "RevazErevav.Graphics::DrawTexture(RevazErevav.InternalDrawTextureArguments&)",
                      void(ScriptRecords::InternalDrawTextureArguments*));
}
