// The sprite facade's component. Game code shows a picture through `Sprite` (size, hide, tint,
// alpha) without caring which toolkit draws it; `CvSprite` forwards every member to the
// implementation its concrete component builds over the toolkit sprite on its own game object:
// `CvRIRISprite` over an interface-toolkit UISprite, `Cvsk2dSprite` over a sprite-toolkit
// sk2dSprite, each in its own header like `Sprite`. Without that sprite the facade's members fail
// with the null-reference error.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/Sprite.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
class CvSprite : public RevazErevav::ScriptBehaviour, public virtual Sprite
{
    SCRIPT_CLASS(CvSprite, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CvSprite")
public:
    float get_alpha() override { return Forward().get_alpha(); }
    void set_alpha(float value) override { Forward().set_alpha(value); }
    void SetSize(float w, float h) override { Forward().SetSize(w, h); }
    float get_width() override { return Forward().get_width(); }
    float get_height() override { return Forward().get_height(); }
    bool get_isHidden() override { return Forward().get_isHidden(); }
    void Hide(bool tf) override { Forward().Hide(tf); }
    RevazErevav::Color get_tintColor() override { return Forward().get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { Forward().set_tintColor(value); }
    // The component's own transform.
    RevazErevav::Transform* get_transform() override { return ScriptBehaviour::get_transform(); }

protected:
    // The implementation, or none when the toolkit sprite is missing.
    virtual Sprite* get_sprite() = 0;

private:
    Sprite& Forward() { return *Framework::Required(get_sprite()); }
};
}
