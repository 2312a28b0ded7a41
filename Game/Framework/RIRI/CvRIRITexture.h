// Shows a texture on its object's toolkit texture widget.
#pragma once

#include "Game/Framework/UI/CvUITexture.h"

class CvRIRITexture : public CvUITexture
{
    SCRIPT_CLASS(CvRIRITexture, CvUITexture, kGameAssemblyName, "", "CvRIRITexture")
public:
    void UpdateTexture(RevazErevav::Texture* t) override;
};
