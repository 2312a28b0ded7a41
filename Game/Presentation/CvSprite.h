// The sprite facade: game code shows a picture through `Sprite` (size, hide, tint, alpha) without
// caring which toolkit draws it. `CvSprite` forwards every member to the implementation its
// concrete component builds over the toolkit sprite on its own game object: `CvRIRISprite` over an
// interface-toolkit UISprite, `Cvsk2dSprite` over a sprite-toolkit sk2dSprite. Without that
// sprite the facade's members fail with the null-reference error. `SwapAnimationMaterial` swaps a
// material inside a bone animation at start; `SwapSpriteIfOnPlatform` swaps a renderer's sprite on
// one platform.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/UI/ControlFaces.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Kits/Sk2d/Sprite.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::Speck
{
// The game's sprite abstraction (not the engine's sprite asset).
struct Sprite : virtual Corvane::UI::UIRect, virtual Corvane::UI::UIHidable, virtual Corvane::UI::UITintable
{
    SCRIPT_VIRTUAL_INTERFACE(Sprite, kGameAssemblyName, "Corvane.Speck", "Sprite")
public:
    virtual float get_alpha() = 0;
    virtual void set_alpha(float value) = 0;
};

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

// What both implementations share: hiding through the game object's own active flag, and alpha
// as the tint's alpha.
// Not a script class: the implementations derive from it as scripts see ScriptObject.
class SpriteImplBase : public ScriptObject, public virtual Sprite
{
    SCRIPT_CLASS_HELPER(SpriteImplBase, ScriptObject)
public:
    bool get_isHidden() override { return !get_transform()->get_gameObject()->get_activeSelf(); }
    void Hide(bool tf) override { get_transform()->get_gameObject()->SetActive(!tf); }
    // Logs that sizing is not offered; nothing changes.
    void SetSize(float w, float h) override;
    float get_alpha() override { return get_tintColor().a; }
    // Unchanged when equal; otherwise the tint with the new alpha.
    void set_alpha(float value) override;
};

class RIRISpriteImpl : public SpriteImplBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRISpriteImpl, ScriptObject, kGameAssemblyName, "Corvane.Speck", "RIRISpriteImpl")
public:
    explicit RIRISpriteImpl(UISprite* sprite) : m_sprite(sprite) {}
    RIRISpriteImpl() = default;

    RevazErevav::Transform* get_transform() override { return Framework::Required(m_sprite)->get_transform(); }
    // Not offered: logs an error and answers -1.
    float get_width() override;
    float get_height() override;
    RevazErevav::Color get_tintColor() override { return Framework::Required(m_sprite)->get_color(); }
    void set_tintColor(RevazErevav::Color value) override { Framework::Required(m_sprite)->set_color(value); }

    UISprite* m_sprite = nullptr;
};

class sk2dSpriteImpl : public SpriteImplBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dSpriteImpl, ScriptObject, kGameAssemblyName, "Corvane.Speck", "sk2dSpriteImpl")
public:
    explicit sk2dSpriteImpl(sk2dSprite* sprite) : m_sprite(sprite) {}
    sk2dSpriteImpl() = default;

    RevazErevav::Transform* get_transform() override { return Framework::Required(m_sprite)->get_transform(); }
    // The size of the sprite's own bounds (scaled, no world transform).
    float get_width() override { return Framework::Required(m_sprite)->GetBounds().get_size().x; }
    float get_height() override { return Framework::Required(m_sprite)->GetBounds().get_size().y; }
    RevazErevav::Color get_tintColor() override { return Framework::Required(m_sprite)->get_color(); }
    void set_tintColor(RevazErevav::Color value) override { Framework::Required(m_sprite)->set_color(value); }

    sk2dSprite* m_sprite = nullptr;
};

class CvRIRISprite : public CvSprite
{
    SCRIPT_CLASS(CvRIRISprite, CvSprite, kGameAssemblyName, "Corvane.Speck", "CvRIRISprite")

protected:
    Sprite* get_sprite() override;

private:
    RIRISpriteImpl* m_sprite = nullptr;
};

class Cvsk2dSprite : public CvSprite
{
    SCRIPT_CLASS(Cvsk2dSprite, CvSprite, kGameAssemblyName, "Corvane.Speck", "Cvsk2dSprite")

protected:
    Sprite* get_sprite() override;

private:
    sk2dSpriteImpl* m_sprite = nullptr;
};

class SwapAnimationMaterial : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwapAnimationMaterial, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SwapAnimationMaterial")
public:
    // The first bone animation on the object or below it swaps `m_fromMaterial` for `m_toMaterial`.
    void Start();
    // Warns and does nothing unless all three are present.
    static void SwapMaterials(ZiruvoZedez::BoneAnimation* bAnim, RevazErevav::Material* fromMaterial,
                              RevazErevav::Material* toMaterial);

    RevazErevav::Material* m_fromMaterial = nullptr;
    RevazErevav::Material* m_toMaterial = nullptr;
};

class SwapSpriteIfOnPlatform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwapSpriteIfOnPlatform, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SwapSpriteIfOnPlatform")
public:
    // On `m_platform` the object's sprite renderer shows `m_sprite`.
    void Awake();

    RevazErevav::RuntimePlatform m_platform = RevazErevav::RuntimePlatform::OSXEditor;
    RevazErevav::Sprite* m_sprite = nullptr;
};
}
