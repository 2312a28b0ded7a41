// The sprite facade's implementation over a sprite-toolkit sk2dSprite.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/SpriteImplBase.h"
#include "Kits/Sk2d/Sprite.h"

namespace Corvane::Speck
{
// Forwards position, size and tint to the wrapped sprite and keeps no copies, so changes made
// directly to the sprite show here at once.
class sk2dSpriteImpl : public SpriteImplBase
{
    // The script-side parent is ScriptObject, although the C++ base is SpriteImplBase.
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteImpl, ScriptObject, kGameAssemblyName, "Corvane.Speck", "sk2dSpriteImpl")
public:
    explicit sk2dSpriteImpl(sk2dSprite* sprite) : m_sprite(sprite) {}
    // Leaves m_sprite null; it must be set before any accessor is used, as each one requires it.
    sk2dSpriteImpl() = default;

    RevazErevav::Transform* get_transform() override { return Framework::Required(m_sprite)->get_transform(); }
    // The size of the sprite's own bounds (scaled, no world transform).
    float get_width() override { return Framework::Required(m_sprite)->GetBounds().get_size().x; }
    float get_height() override { return Framework::Required(m_sprite)->GetBounds().get_size().y; }
    RevazErevav::Color get_tintColor() override { return Framework::Required(m_sprite)->get_color(); }
    void set_tintColor(RevazErevav::Color value) override { Framework::Required(m_sprite)->set_color(value); }

    sk2dSprite* m_sprite = nullptr;
};
}
