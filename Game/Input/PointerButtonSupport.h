// Helpers the sources of BaseWiiBtn and CvBaseWiiBtn share.
#pragma once

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
// The search starts at the transform's own object and goes up through its parents; a null or dead
// transform gives null.
inline RevazErevav::Camera* CameraOnOrAbove(RevazErevav::Transform* transform)
{
    if (transform == nullptr || !Framework::IsAlive(transform))
        return nullptr;
    return transform->get_gameObject()->GetComponentInParent<RevazErevav::Camera>();
}

// A pointer can be non-null after its object is gone, so both tests are needed, null first.
inline bool Present(RevazErevav::Object* object)
{
    return object != nullptr && Framework::IsAlive(object);
}
}
