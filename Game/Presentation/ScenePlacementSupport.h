// Helpers the sources of UvPan and pan share.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Vectors.h"

inline void OffsetMainTexture(RevazErevav::GameObject* gameObject, RevazErevav::Vector2 offset)
{
    auto* renderer = Framework::Required(gameObject->GetComponent<RevazErevav::Renderer>());
    Framework::Required(renderer->get_material())->SetTextureOffset(Framework::Text("_MainTex"), offset);
}
