// Helpers the sources of UvPan and pan share.
#pragma once

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Vectors.h"

// Nothing while the object has no renderer (or its renderer no material).
inline void OffsetMainTexture(RevazErevav::GameObject* gameObject, RevazErevav::Vector2 offset)
{
    auto* renderer = gameObject->GetComponent<RevazErevav::Renderer>();
    if (!Framework::IsAlive(renderer))
        return;
    if (RevazErevav::Material* material = renderer->get_material(); Framework::IsAlive(material))
        material->SetTextureOffset(Framework::Text("_MainTex"), offset);
}
