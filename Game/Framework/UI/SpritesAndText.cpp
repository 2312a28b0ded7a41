/*
 * Finds the renderer that the texture component and the hiding component act on, and registers the
 * interfaces of the sprite, texture, text and renderer components.
 */
#include "Game/Framework/UI/SpritesAndText.h"

#include "ScriptEngine/Materials.h"

void CvUITexture::UpdateTexture(RevazErevav::Texture* t)
{
    auto* renderer = Framework::Required(CvUtils::GetComponent<RevazErevav::Renderer>(get_gameObject()));
    RevazErevav::Material* material = renderer->get_material();
    material->set_mainTexture(t);
    renderer->set_material(material);
}

RevazErevav::Renderer* CvUIRenderer::get_myRenderer()
{
    // A renderer that is no longer alive is passed over. The fallback is looked up again on each
    // call and is not stored in m_renderer.
    if (Framework::IsAlive(m_renderer))
        return m_renderer;
    return Framework::Required(CvUtils::GetComponent<RevazErevav::Renderer>(get_gameObject()));
}

SCRIPT_MEMBERS(Corvane::UI::UISprite) {}
SCRIPT_MEMBERS(Corvane::UI::UITexture) {}
SCRIPT_MEMBERS(Corvane::UI::UIConstraints) {}

SCRIPT_MEMBERS(CvUISprite)
{
    // get_sprite is pure, so only a subclass can be instantiated.
    builder.Abstract();
    builder.Interface<Corvane::UI::UISprite>();
    builder.Interface<Corvane::UI::UIHasInit>();
    builder.Interface<Corvane::UI::UIRect>();
    builder.Interface<Corvane::UI::UIToggle>();
    builder.Interface<Corvane::UI::UIHidable>();
    builder.Interface<Corvane::UI::UITintable>();
    builder.Interface<Clippable>();
}

SCRIPT_MEMBERS(CvUITexture)
{
    builder.Interface<Corvane::UI::UITexture>();
}

SCRIPT_MEMBERS(CvUITxt)
{
    builder.Abstract();
    Corvane::UI::DeclareTextContracts(builder);
}

SCRIPT_MEMBERS(CvUIRenderer)
{
    builder.Interface<Corvane::UI::UIHidable>();
    SCRIPT_FIELD(m_renderer);
}
