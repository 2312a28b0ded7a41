// Sprites, textures, text and renderers behind the framework's contracts: the sprite and
// texture contracts, the text size constraint, the forwarding sprite and text components, the
// texture component over its object's renderer and the component hiding a renderer.
#pragma once

#include "Game/Framework/UI/Controls.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Textures.h"

namespace Corvane::UI
{
// A sprite as the framework sees it: sizing, toggling, hiding, tinting and clipping come from the
// bases, while animation and corners are added here. The bases are virtual, so a class that
// reaches one of them by several paths holds it once and overrides its members once.
struct UISprite : virtual UIHasInit, virtual UIRect, virtual UIToggle, virtual UIHidable, virtual UITintable,
                  virtual Clippable
{
    SCRIPT_VIRTUAL_INTERFACE(UISprite, kGameAssemblyName, "Corvane.UI", "UISprite")
public:
    virtual void DoAnim(int32_t index) = 0;
    virtual void PlayAnim(int32_t index) = 0;
    virtual RevazErevav::Vector3 get_topLeft() = 0;
    virtual RevazErevav::Vector3 get_bottomLeft() = 0;
    virtual RevazErevav::Vector3 get_topRight() = 0;
    virtual RevazErevav::Vector3 get_bottomRight() = 0;
};

// The narrowest contract here: a caller can hand over a new texture without knowing which renderer
// or material shows it.
struct UITexture
{
    SCRIPT_VIRTUAL_INTERFACE(UITexture, kGameAssemblyName, "Corvane.UI", "UITexture")
public:
    virtual ~UITexture() = default;
    virtual void UpdateTexture(RevazErevav::Texture* t) = 0;
};

struct UIConstraints
{
    SCRIPT_VIRTUAL_INTERFACE(UIConstraints, kGameAssemblyName, "Corvane.UI", "UIConstraints")
public:
    virtual ~UIConstraints() = default;
    virtual float get_maxWidth() = 0;
    virtual void set_maxWidth(float value) = 0;
};
}

// A sprite component: every member goes to the inner sprite (its transform included); the toggle
// event list is the component's own and nothing here raises it.
class CvUISprite : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UISprite
{
    SCRIPT_CLASS(CvUISprite, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUISprite")
public:
    // Like the other forwarded calls, this asks for the inner sprite anew, so a subclass may
    // change which sprite it supplies between calls.
    void Init() override { Sprite()->Init(); }
    void DoAnim(int32_t index) override { Sprite()->DoAnim(index); }
    void PlayAnim(int32_t index) override { Sprite()->PlayAnim(index); }
    RevazErevav::Vector3 get_topLeft() override { return Sprite()->get_topLeft(); }
    RevazErevav::Vector3 get_bottomLeft() override { return Sprite()->get_bottomLeft(); }
    RevazErevav::Vector3 get_topRight() override { return Sprite()->get_topRight(); }
    RevazErevav::Vector3 get_bottomRight() override { return Sprite()->get_bottomRight(); }
    void SetSize(float w, float h) override { Sprite()->SetSize(w, h); }
    float get_width() override { return Sprite()->get_width(); }
    float get_height() override { return Sprite()->get_height(); }
    // Added without a check for duplicates, so a callback added twice is listed twice. The inner
    // sprite's own list is not touched.
    void add_ValueUpdated(CvCallback* callback) override { ValueUpdated.push_back(callback); }
    void remove_ValueUpdated(CvCallback* callback) override { RemoveLastSame(ValueUpdated, callback); }
    ScriptString* get_curStateLabel() override { return Sprite()->get_curStateLabel(); }
    int32_t get_numStates() override { return Sprite()->get_numStates(); }
    ScriptString* GetStateLabel(int32_t ix) override { return Sprite()->GetStateLabel(ix); }
    void SetStateLabel(int32_t ix, ScriptString* text) override { Sprite()->SetStateLabel(ix, text); }
    void SetToggleState(int32_t ix, bool supressEvent) override { Sprite()->SetToggleState(ix, supressEvent); }
    int32_t get_curStateNum() override { return Sprite()->get_curStateNum(); }
    bool get_controlEnabled() override { return Sprite()->get_controlEnabled(); }
    void set_controlEnabled(bool value) override { Sprite()->set_controlEnabled(value); }
    // The inner sprite's transform, which may belong to another game object; CvUITxt and
    // CvUIRenderer answer with the component's own.
    RevazErevav::Transform* get_transform() override { return Sprite()->get_transform(); }
    bool get_isHidden() override { return Sprite()->get_isHidden(); }
    void Hide(bool tf) override { Sprite()->Hide(tf); }
    RevazErevav::Color get_tintColor() override { return Sprite()->get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { Sprite()->set_tintColor(value); }
    void set_ClippingRect(Corvane::Util::Rect3D value) override { Sprite()->set_ClippingRect(value); }
    void Unclip() override { Sprite()->Unclip(); }

    CvCallbackList ValueUpdated;

protected:
    // Called for nearly every member, so an override must return a sprite it keeps: a new one per
    // call would lose the state set by the call before, as with SetSize followed by get_width.
    virtual Corvane::UI::UISprite* get_sprite() = 0;

private:
    Corvane::UI::UISprite* Sprite() { return Framework::Required(get_sprite()); }
};

// Shows a texture on its own copy of its object's renderer's material.
class CvUITexture : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UITexture
{
    SCRIPT_CLASS(CvUITexture, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUITexture")
public:
    void UpdateTexture(RevazErevav::Texture* t) override;
};

// A text component over the inner text a subclass supplies. Content, size, visibility, tint and
// clipping go to that text, while the transform is this component's own.
class CvUITxt : public RevazErevav::ScriptBehaviour,
                public virtual Corvane::UI::UIText
{
    SCRIPT_CLASS(CvUITxt, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUITxt")
public:
    ScriptString* get_text() override { return Text()->get_text(); }
    void set_text(ScriptString* value) override { Text()->set_text(value); }
    float get_textWidth() override { return Text()->get_textWidth(); }
    float get_textHeight() override { return Text()->get_textHeight(); }
    // Answered without the inner text, so it works even before a subclass has one to supply.
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    bool get_isHidden() override { return Text()->get_isHidden(); }
    void Hide(bool tf) override { Text()->Hide(tf); }
    RevazErevav::Color get_tintColor() override { return Text()->get_tintColor(); }
    void set_tintColor(RevazErevav::Color value) override { Text()->set_tintColor(value); }
    void set_ClippingRect(Corvane::Util::Rect3D value) override { Text()->set_ClippingRect(value); }
    void Unclip() override { Text()->Unclip(); }

protected:
    // Asked again on each forwarded call, so two calls reach the same text only if the override
    // keeps returning it.
    virtual Corvane::UI::UIText* get_uiText() = 0;

private:
    Corvane::UI::UIText* Text() { return Framework::Required(get_uiText()); }
};

// Hides a renderer (its own, or the one set) by disabling it.
class CvUIRenderer : public RevazErevav::ScriptBehaviour, public virtual Corvane::UI::UIHidable
{
    SCRIPT_CLASS(CvUIRenderer, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIRenderer")
public:
    // Stays this component's transform even when m_renderer sits on another object.
    RevazErevav::Transform* get_transform() override { return Component::get_transform(); }
    // Read from the renderer and not remembered here, so a renderer switched on or off elsewhere
    // shows in the answer.
    bool get_isHidden() override { return !get_myRenderer()->get_enabled(); }
    // The flag is inverted: Hide(true) sets enabled to false, after which get_isHidden returns
    // true. The game object itself is not deactivated.
    void Hide(bool tf) override { get_myRenderer()->set_enabled(!tf); }
    // Goes through the virtual get_isHidden, so an override there changes this answer as well.
    bool get_IsHidden() { return get_isHidden(); }

    // Optional: when it is unset or destroyed, get_myRenderer falls back to the renderer on this
    // object.
    RevazErevav::Renderer* m_renderer = nullptr;

protected:
    RevazErevav::Renderer* get_myRenderer();
};
