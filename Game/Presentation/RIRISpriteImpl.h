// The sprite facade's implementation over an interface-toolkit UISprite.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/SpriteImplBase.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"

namespace Corvane::Speck
{
// Forwards the transform and tint calls straight to the wrapped UISprite, caching nothing, so each
// read reflects the sprite's current state.
class RIRISpriteImpl : public SpriteImplBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRISpriteImpl, ScriptObject, kGameAssemblyName, "Corvane.Speck", "RIRISpriteImpl")
public:
    explicit RIRISpriteImpl(UISprite* sprite) : m_sprite(sprite) {}
    // Leaves m_sprite null, so it has to be assigned before the transform or the tint is used.
    RIRISpriteImpl() = default;

    RevazErevav::Transform* get_transform() override { return Framework::Required(m_sprite)->get_transform(); }
    // Not offered: logs an error and answers -1.
    float get_width() override;
    float get_height() override;
    RevazErevav::Color get_tintColor() override { return Framework::Required(m_sprite)->get_color(); }
    void set_tintColor(RevazErevav::Color value) override { Framework::Required(m_sprite)->set_color(value); }

    // The wrapper only points at the sprite; it neither creates nor destroys it.
    UISprite* m_sprite = nullptr;
};
}
