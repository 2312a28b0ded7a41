/*
 * Draws a heart with three sprites: set_pctFilled activates the one matching the fill, and
 * set_alpha fades them together. Awake sets the fill to 0, so a fill given before it is lost.
 */
#include "Game/Interface/LifeHeart.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/CvSprite.h"

namespace Corvane::Speck
{
namespace
{
void SetSpriteAlpha(CvSprite* sprite, float alpha)
{
    if (Framework::IsAlive(sprite))
        sprite->set_alpha(alpha);
}

void ShowWhen(CvSprite* sprite, bool show)
{
    if (Framework::IsAlive(sprite))
        sprite->get_gameObject()->SetActive(show);
}
}

void LifeHeart::set_pctFilled(float value)
{
    m_pctFilled = value;
    // Exact comparison works because 1, 0.5 and 0 are exact as floats; a computed 0.49 would match
    // none.
    ShowWhen(m_filledHeartSprite, value == 1.0f);
    ShowWhen(m_halfHeartSprite, value == 0.5f);
    ShowWhen(m_emptyHeartSprite, value == 0.0f);
}

void LifeHeart::set_alpha(float value)
{
    m_alpha = value;
    // Hidden sprites are faded too, so a later change of fill keeps the alpha.
    SetSpriteAlpha(m_emptyHeartSprite, value);
    SetSpriteAlpha(m_filledHeartSprite, value);
    SetSpriteAlpha(m_halfHeartSprite, value);
}
}

SCRIPT_MEMBERS(Corvane::Speck::LifeHeart)
{
    SCRIPT_FIELD(m_filledHeartSprite);
    SCRIPT_FIELD(m_emptyHeartSprite);
    SCRIPT_FIELD(m_halfHeartSprite);
    SCRIPT_FIELD(m_alpha).NotSerialized();
    SCRIPT_FIELD(m_pctFilled).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_pctFilled);
    SCRIPT_METHOD(set_pctFilled);
    SCRIPT_METHOD(get_alpha);
    SCRIPT_METHOD(set_alpha);
}
