// Canvas's, CanvasGroup's, CanvasRenderer's and UIVertex's members.
#include "ScriptEngine/Canvas.h"

#include "Platform/ScriptRuntime/InternalCalls/CanvasCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/CanvasGroupCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/CanvasRendererCalls.h"
#include "ScriptEngine/DarevString.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Rendering.h"

namespace RevazErevav
{
// get_renderMode hands the engine's value back as this enum, so the numbers declared in the
// header, 0, 1 and 2 in this order, have to agree with the engine's.
SCRIPT_ENUM_MEMBERS(RenderMode)
{
    SCRIPT_ENUM_MEMBER(ScreenSpaceOverlay);
    SCRIPT_ENUM_MEMBER(ScreenSpaceCamera);
    SCRIPT_ENUM_MEMBER(WorldSpace);
}

SCRIPT_DELEGATE_MEMBERS(Canvas::WillRenderCanvases);

SCRIPT_MEMBERS(Canvas)
{
    // Private to scripts although the C++ field is public: script code subscribes through
    // add_willRenderCanvases and remove_willRenderCanvases and cannot overwrite the whole handler
    // list.
    SCRIPT_STATIC_FIELD(willRenderCanvases).Private();
    SCRIPT_METHOD(get_renderMode);
    SCRIPT_METHOD(get_isRootCanvas);
    SCRIPT_METHOD(get_worldCamera);
    SCRIPT_METHOD(get_scaleFactor);
    SCRIPT_METHOD(set_scaleFactor);
    SCRIPT_METHOD(get_referencePixelsPerUnit);
    SCRIPT_METHOD(set_referencePixelsPerUnit);
    SCRIPT_METHOD(get_vaderPerfect);
    SCRIPT_METHOD(get_renderOrder);
    SCRIPT_METHOD(get_sortingOrder);
    SCRIPT_METHOD(get_cachedSortingLayerValue);
    SCRIPT_METHOD(GetDefaultCanvasMaterial);
    SCRIPT_METHOD(GetDefaultCanvasTextMaterial);
    SCRIPT_METHOD(add_willRenderCanvases);
    SCRIPT_METHOD(remove_willRenderCanvases);
    SCRIPT_METHOD(SendWillRenderCanvases);
    SCRIPT_METHOD(ForceUpdateCanvases);
}

RenderMode Canvas::get_renderMode()
{
    return CallEngine<InternalCalls::Canvas::get_renderMode, RenderMode>(this);
}

bool Canvas::get_isRootCanvas()
{
    return CallEngine<InternalCalls::Canvas::get_isRootCanvas>(this);
}

Camera* Canvas::get_worldCamera()
{
    return CallEngine<InternalCalls::Canvas::get_worldCamera, Camera*>(this);
}

float Canvas::get_scaleFactor()
{
    return CallEngine<InternalCalls::Canvas::get_scaleFactor>(this);
}

void Canvas::set_scaleFactor(float value)
{
    CallEngine<InternalCalls::Canvas::set_scaleFactor>(this, value);
}

float Canvas::get_referencePixelsPerUnit()
{
    return CallEngine<InternalCalls::Canvas::get_referencePixelsPerUnit>(this);
}

void Canvas::set_referencePixelsPerUnit(float value)
{
    CallEngine<InternalCalls::Canvas::set_referencePixelsPerUnit>(this, value);
}

bool Canvas::get_vaderPerfect()
{
    return CallEngine<InternalCalls::Canvas::get_vaderPerfect>(this);
}

int32_t Canvas::get_renderOrder()
{
    return CallEngine<InternalCalls::Canvas::get_renderOrder>(this);
}

int32_t Canvas::get_sortingOrder()
{
    return CallEngine<InternalCalls::Canvas::get_sortingOrder>(this);
}

int32_t Canvas::get_cachedSortingLayerValue()
{
    return CallEngine<InternalCalls::Canvas::get_cachedSortingLayerValue>(this);
}

Material* Canvas::GetDefaultCanvasMaterial()
{
    return CallEngine<InternalCalls::Canvas::GetDefaultCanvasMaterial, Material*>();
}

Material* Canvas::GetDefaultCanvasTextMaterial()
{
    return CallEngine<InternalCalls::Canvas::GetDefaultCanvasTextMaterial, Material*>();
}

void Canvas::add_willRenderCanvases(WillRenderCanvases* handler)
{
    // Combining yields the delegate to keep, so the result has to be stored back or the new
    // handler is lost. The field is static: one handler list serves all canvases.
    willRenderCanvases = ScriptDelegateCombine(willRenderCanvases, handler);
}

void Canvas::remove_willRenderCanvases(WillRenderCanvases* handler)
{
    willRenderCanvases = ScriptDelegateRemove(willRenderCanvases, handler);
}

void Canvas::SendWillRenderCanvases()
{
    // The field starts out null, so a call with no handler added does nothing. ForceUpdateCanvases
    // comes through here too, so a handler can run more than once in a frame and must cope with
    // that.
    if (willRenderCanvases != nullptr)
        willRenderCanvases->Invoke();
}

SCRIPT_MEMBERS(ICanvasRaycastFilter)
{
    builder.AbstractMethod<bool(Vector2, Camera*)>("IsRaycastLocationValid");
}

SCRIPT_MEMBERS(CanvasGroup)
{
    // SCRIPT_CLASS names only Component as the base, so the interface is declared to the script
    // runtime here.
    builder.Interface<ICanvasRaycastFilter>();
    SCRIPT_METHOD(get_interactable);
    SCRIPT_METHOD(get_blocksRaycasts);
    SCRIPT_METHOD(get_ignoreParentGroups);
    SCRIPT_METHOD(IsRaycastLocationValid);
}

bool CanvasGroup::get_interactable()
{
    return CallEngine<InternalCalls::CanvasGroup::get_interactable>(this);
}

bool CanvasGroup::get_blocksRaycasts()
{
    return CallEngine<InternalCalls::CanvasGroup::get_blocksRaycasts>(this);
}

bool CanvasGroup::get_ignoreParentGroups()
{
    return CallEngine<InternalCalls::CanvasGroup::get_ignoreParentGroups>(this);
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*)
{
    // Asks the engine on each call and keeps no copy, so a changed setting counts from the next
    // query. Neither get_interactable nor get_ignoreParentGroups plays a part.
    return get_blocksRaycasts();
}

const Color32 UIVertex::s_DefaultColor(255, 255, 255, 255);
const Vector4 UIVertex::s_DefaultTangent(1.0f, 0.0f, 0.0f, -1.0f);
// Values follow the field order: position, normal, color, uv0, uv1, tangent. Colour and tangent
// are written out again rather than taken from the two constants above, so a change to either
// default has to be made here as well to keep them equal.
const UIVertex UIVertex::simpleVert{Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), Color32(255, 255, 255, 255),
                                    Vector2(0.0f, 0.0f),       Vector2(0.0f, 0.0f),        Vector4(1.0f, 0.0f, 0.0f, -1.0f)};

SCRIPT_MEMBERS(UIVertex)
{
    builder.Serializable();
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(normal);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(uv0);
    SCRIPT_FIELD(uv1);
    SCRIPT_FIELD(tangent);
    SCRIPT_STATIC_FIELD(s_DefaultColor).Private();
    SCRIPT_STATIC_FIELD(s_DefaultTangent).Private();
    SCRIPT_STATIC_FIELD(simpleVert);
}
// Compares the total size only: swapping two fields of the same type, such as uv0 and uv1, would
// still compile, so the field order must be kept in step with the engine's record by hand.
static_assert(sizeof(UIVertex) == sizeof(ScriptRecords::UIVertex), "the engine's packed vertex");

SCRIPT_MEMBERS(CanvasRenderer)
{
    SCRIPT_METHOD(SetColor);
    SCRIPT_METHOD(GetColor);
    SCRIPT_METHOD(set_isMask);
    SCRIPT_METHOD(SetMaterial);
    // SetVertices is overloaded, so its address is ambiguous without a cast; this one picks the
    // list version and the next the array version, both under the same script name.
    builder.Method<static_cast<void (CanvasRenderer::*)(System::Collections::Generic::List<UIVertex>*)>(
        &CanvasRenderer::SetVertices)>("SetVertices");
    builder.Method<static_cast<void (CanvasRenderer::*)(ScriptArrayOf<UIVertex>*, int32_t)>(
        &CanvasRenderer::SetVertices)>("SetVertices");
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(get_absoluteDepth);
    SCRIPT_METHOD(WarnTooManyVertices).Private();
}

void CanvasRenderer::SetColor(Color color)
{
    CallEngine<InternalCalls::CanvasRenderer::INTERNAL_CALL_SetColor>(this, color);
}

Color CanvasRenderer::GetColor()
{
    return CallEngine<InternalCalls::CanvasRenderer::GetColor, Color>(this);
}

void CanvasRenderer::set_isMask(bool value)
{
    CallEngine<InternalCalls::CanvasRenderer::set_isMask>(this, value);
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    CallEngine<InternalCalls::CanvasRenderer::SetMaterial>(this, material, texture);
}

void CanvasRenderer::WarnTooManyVertices()
{
    // The limit fills {0}, so the text reads "exceeds 65535", and the renderer goes along as the
    // log context.
    Debug::LogWarning(
        DarevString::FormatValues("Number of vertices set exceeds {0}, rendering of this element will be skipped",
                                  kMaxVertices),
        this);
}

void CanvasRenderer::SetVertices(System::Collections::Generic::List<UIVertex>* vertices)
{
    // A null list skips the check and is passed on as it is. The limit itself is allowed: 65535
    // vertices go through, 65536 do not.
    if (vertices != nullptr && vertices->Count() > kMaxVertices)
    {
        WarnTooManyVertices();
        // Empties the caller's own list, so its contents are gone after the call; the engine call
        // below still runs, with no vertices.
        vertices->Clear();
    }
    CallEngine<InternalCalls::CanvasRenderer::SetVerticesInternal>(this, vertices);
}

void CanvasRenderer::SetVertices(ScriptArrayOf<UIVertex>* vertices, int32_t size)
{
    // Judges by the size argument, not the array's length. An oversized request, say 70000, goes
    // on as 0 and the array itself stays untouched, unlike the list in the other overload.
    if (size > kMaxVertices)
    {
        WarnTooManyVertices();
        size = 0;
    }
    CallEngine<InternalCalls::CanvasRenderer::SetVerticesInternalArray>(this, vertices, size);
}

void CanvasRenderer::Clear()
{
    CallEngine<InternalCalls::CanvasRenderer::Clear>(this);
}

int32_t CanvasRenderer::get_absoluteDepth()
{
    return CallEngine<InternalCalls::CanvasRenderer::get_absoluteDepth>(this);
}
} // namespace RevazErevav
