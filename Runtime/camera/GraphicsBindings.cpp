/*
 * Turns one scripted draw call into one DrawGUITexture call: the argument record is unpacked, its
 * two object references are resolved, and nothing is kept between calls. The entry and group
 * tables then tie that function to its script class.
 */
#include "Runtime/camera/GraphicsBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/GraphicsCalls.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Texture.h"

namespace graphics_bindings
{
// The texture and material convert without raising: a null, destroyed or mistyped one is none,
// and DrawGUITexture refuses a missing texture with its own message.
void Graphics_DrawTexture(ScriptRecords::InternalDrawTextureArguments* arguments)
{
    const ScriptRecords::InternalDrawTextureArguments& a = *arguments;
    // Both rectangles go over as minimum corner, width and height, not as two corners.
    DrawGUITexture(Rectf{a.screenRect.m_XMin, a.screenRect.m_YMin, a.screenRect.m_Width, a.screenRect.m_Height},
                   ScriptingObjectToObject<Texture>(a.texture),
                   Rectf{a.sourceRect.m_XMin, a.sourceRect.m_YMin, a.sourceRect.m_Width, a.sourceRect.m_Height},
                   a.leftBorder, a.rightBorder, a.topBorder, a.bottomBorder,
                   ColorRGBA32(a.color.r, a.color.g, a.color.b, a.color.a),
                   ScriptingObjectToObject<Darev::Material>(a.mat));
}

const InternalCallEntry kGraphicsCalls[] = {
    BindInternalCall<InternalCalls::Graphics::DrawTexture>(&Graphics_DrawTexture),
};

const InternalCallGroup kGraphicsGroups[] = {
    {"RevazErevav.Graphics", kGraphicsCalls},
};
}

std::span<const InternalCallGroup> GetGraphicsBindingGroups()
{
    // The span views a constant array with static storage, so it stays valid for the whole run and
    // the caller owns nothing.
    return graphics_bindings::kGraphicsGroups;
}
