// The sprite component over the interface-toolkit UISprite on its own game object.
#pragma once

#include "Game/Presentation/CvSprite.h"
#include "Game/Presentation/RIRISpriteImpl.h"
#include "Game/Presentation/Sprite.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
class CvRIRISprite : public CvSprite
{
    SCRIPT_CLASS(CvRIRISprite, CvSprite, kGameAssemblyName, "Corvane.Speck", "CvRIRISprite")

protected:
    Sprite* get_sprite() override;

private:
    RIRISpriteImpl* m_sprite = nullptr;
};
}
