// Shows a texture on its own copy of its object's renderer's material.
#pragma once

#include "Game/Framework/UI/SpriteFaces.h"
#include "ScriptEngine/Textures.h"

class CvUITexture : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UITexture
{
    SCRIPT_CLASS(CvUITexture, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUITexture")
public:
    void UpdateTexture(RevazErevav::Texture* t) override;
};
