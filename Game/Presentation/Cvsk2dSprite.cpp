/*
 * Wraps the sk2dSprite found on the same game object on first use; while no live one is there,
 * get_sprite() answers null and looks again next time.
 */
#include "Game/Presentation/Cvsk2dSprite.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Kits/Sk2d/Sprite.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
Sprite* Cvsk2dSprite::get_sprite()
{
    if (m_sprite == nullptr)
        if (sk2dSprite* sprite = get_gameObject()->GetComponent<sk2dSprite>(); Framework::IsAlive(sprite))
            m_sprite = ScriptNew<sk2dSpriteImpl>(sprite);
    return m_sprite;
}
}

SCRIPT_MEMBERS(Corvane::Speck::Cvsk2dSprite)
{
    SCRIPT_FIELD(m_sprite).Private().NotSerialized();
}
