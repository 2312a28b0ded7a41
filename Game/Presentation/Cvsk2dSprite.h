// The sprite component over the sprite-toolkit sk2dSprite on its own game object.
#pragma once

#include "Game/Presentation/CvSprite.h"
#include "Game/Presentation/Sprite.h"
#include "Game/Presentation/sk2dSpriteImpl.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
class Cvsk2dSprite : public CvSprite
{
    SCRIPT_CLASS(Cvsk2dSprite, CvSprite, kGameAssemblyName, "Corvane.Speck", "Cvsk2dSprite")

protected:
    Sprite* get_sprite() override;

private:
    sk2dSpriteImpl* m_sprite = nullptr;
};
}
