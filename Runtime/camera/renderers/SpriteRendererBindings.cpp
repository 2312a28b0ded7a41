/*
 * Lets scripts read and change a sprite renderer's sprite and colour. Each function turns the
 * script object into the engine object through one shared helper, then makes a single call on it.
 * The tables at the end pair these functions with their declared internal calls under the script
 * class name, and the getter hands that group out as a span over static data.
 */
#include "Runtime/camera/renderers/SpriteRendererBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/SpriteRendererCalls.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace sprite_renderer_bindings
{
SpriteRenderer& ScriptSpriteRendererOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<SpriteRenderer>(self);
}

void SpriteRenderer_SetSprite_INTERNAL(ScriptingObjectPtr self, ScriptingObjectPtr sprite)
{
    // The sprite may be absent: when no engine object comes back, the renderer is given instance
    // ID 0. The renderer itself goes through the throwing conversion instead.
    Sprite* engineSprite = ScriptingObjectToObject<Sprite>(sprite);
    ScriptSpriteRendererOf(self).SetSprite(engineSprite != nullptr ? engineSprite->GetInstanceID() : 0);
}

void SpriteRenderer_INTERNAL_get_color(ScriptingObjectPtr self, ScriptRecords::Color* value)
{
    const ColorRGBAf& color = ScriptSpriteRendererOf(self).GetColor();
    *value = ScriptRecords::Color{color.r, color.g, color.b, color.a};
}

void SpriteRenderer_INTERNAL_set_color(ScriptingObjectPtr self, ScriptRecords::Color* value)
{
    ScriptSpriteRendererOf(self).SetColor(ColorRGBAf{value->r, value->g, value->b, value->a});
}

const InternalCallEntry kSpriteRendererCalls[] = {
    BindInternalCall<InternalCalls::SpriteRenderer::SetSprite_INTERNAL>(&SpriteRenderer_SetSprite_INTERNAL),
    BindInternalCall<InternalCalls::SpriteRenderer::INTERNAL_get_color>(&SpriteRenderer_INTERNAL_get_color),
    BindInternalCall<InternalCalls::SpriteRenderer::INTERNAL_set_color>(&SpriteRenderer_INTERNAL_set_color),
};

const InternalCallGroup kSpriteRendererGroups[] = {
    {"RevazErevav.SpriteRenderer", kSpriteRendererCalls},
};
}

// The span points at a namespace-scope array, so it stays valid after the call.
std::span<const InternalCallGroup> GetSpriteRendererBindingGroups()
{
    return sprite_renderer_bindings::kSpriteRendererGroups;
}
