// Internal calls of RevazErevav.Texture, RevazErevav.Texture2D and RevazErevav.RenderTexture:
// sizes and filtering, textures made by scripts, pixel access of readable textures, PNG and JPEG
// decoding and uploads.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetTextureBindingGroups();
