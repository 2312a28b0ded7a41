// Helpers the sources of DarkRemover and DarknessManager share.
#pragma once

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// Takes any engine object, so managers, characters and game objects are tested in the same way.
inline bool IsLiving(SE::Object* object)
{
    return Framework::IsAlive(object);
}

// Within the view x and y run from 0 at the lower left to 1 at the upper right; z is the distance
// from the camera. Neither pointer may be null.
inline SE::Vector3 ViewportOf(SE::Camera* camera, SE::Transform* at)
{
    return camera->WorldToViewportPoint(at->get_position());
}
}
