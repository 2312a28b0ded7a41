/*
 * Wraps the UISprite on the same game object in a RIRISpriteImpl the first time it is asked for.
 */
#include "Game/Presentation/CvRIRISprite.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
Sprite* CvRIRISprite::get_sprite()
{
    // A failed lookup is not remembered, so the next call searches again.
    if (m_sprite == nullptr)
        if (UISprite* widget = get_gameObject()->GetComponent<UISprite>(); Framework::IsAlive(widget))
            m_sprite = ScriptNew<RIRISpriteImpl>(widget);
    return m_sprite;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvRIRISprite)
{
    SCRIPT_FIELD(m_sprite).Private().NotSerialized();
}
