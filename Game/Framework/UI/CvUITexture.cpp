/*
 * Puts a texture on the material of the renderer found on the component's own object, and
 * registers the texture contract.
 */
#include "Game/Framework/UI/CvUITexture.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Textures.h"

void CvUITexture::UpdateTexture(RevazErevav::Texture* t)
{
    // Looked up on each call; an object without a renderer raises an error before a material is
    // touched.
    auto* renderer = Framework::Required(CvUtils::GetComponent<RevazErevav::Renderer>(get_gameObject()));
    // Reading the material this way gives the renderer its own instance, so other objects that
    // share the material keep their texture.
    RevazErevav::Material* material = renderer->get_material();
    material->set_mainTexture(t);
    renderer->set_material(material);
}

SCRIPT_MEMBERS(CvUITexture)
{
    builder.Interface<Corvane::UI::UITexture>();
}
