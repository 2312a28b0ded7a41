// The bodies of RevazErevav.CanvasRenderer's internal calls. Vertices are copied at once from
// the list's items array or the given array; a count past the array (or below 0) is held to
// what the array has.
#include <algorithm>
#include <cstddef>

#include "Platform/ScriptRuntime/InternalCalls/CanvasRendererCalls.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/ui/CanvasRenderer.h"
#include "Runtime/ui/bindings/UIBindings.h"

namespace canvas_renderer_bindings
{
// SetVerticesFromArray reads script records directly as native vertices, without converting them
// field by field. These checks stop the build when the size or one of the tested field offsets
// differs; a change to either struct must be made in both.
static_assert(sizeof(UI::UIVertex) == sizeof(ScriptRecords::UIVertex));
static_assert(offsetof(UI::UIVertex, color) == offsetof(ScriptRecords::UIVertex, color));
static_assert(offsetof(UI::UIVertex, uv0) == offsetof(ScriptRecords::UIVertex, uv0));
static_assert(offsetof(UI::UIVertex, tangent) == offsetof(ScriptRecords::UIVertex, tangent));

// Throws when there is no native canvas renderer, so the calls below work on a valid reference.
UI::CanvasRenderer& ScriptCanvasRendererOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<UI::CanvasRenderer>(self);
}

// Up to count records of the array (none for a null array).
void SetVerticesFromArray(UI::CanvasRenderer& renderer, ScriptArray* vertices, int32_t count)
{
    // With an array of 4, a count of 10 becomes 4 and a count of -1 becomes 0.
    count = std::clamp(count, 0, GetScriptingArrayLength(vertices));
    // The first element's address is asked for only when at least one record is wanted, since an
    // empty or null array has no element 0. The renderer then gets a null pointer together with a
    // count of 0.
    const auto* first = count > 0 ? static_cast<const UI::UIVertex*>(ScriptingArrayElementAddress(
                                        vertices, 0, static_cast<int32_t>(sizeof(ScriptRecords::UIVertex))))
                                  : nullptr;
    renderer.SetVertices(first, count);
}

void CanvasRenderer_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, const ScriptRecords::Color* color)
{
    ScriptCanvasRendererOf(self).SetColor(ColorRGBAf{color->r, color->g, color->b, color->a});
}

ScriptRecords::Color CanvasRenderer_GetColor(ScriptingObjectPtr self)
{
    const ColorRGBAf& color = ScriptCanvasRendererOf(self).GetColor();
    return ScriptRecords::Color{color.r, color.g, color.b, color.a};
}

void CanvasRenderer_set_isMask(ScriptingObjectPtr self, bool isMask)
{
    ScriptCanvasRendererOf(self).SetIsMask(isMask);
}

// Only the renderer itself must resolve. The material and the texture go through the lookup that
// does not throw, and its results are passed on as they are.
void CanvasRenderer_SetMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material, ScriptingObjectPtr texture)
{
    UI::CanvasRenderer& renderer = ScriptCanvasRendererOf(self);
    renderer.SetMaterial(ScriptingObjectToObject<Darev::Material>(material), ScriptingObjectToObject<Texture>(texture));
}

// Reaches into the managed list's own fields to get at its backing array, which avoids a managed
// call or a copy per element.
void CanvasRenderer_SetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    UI::CanvasRenderer& renderer = ScriptCanvasRendererOf(self);
    // A null list empties the renderer rather than leaving the earlier vertices in place.
    if (list == nullptr)
    {
        renderer.SetVertices(nullptr, 0);
        return;
    }
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);
    ScriptingFieldPtr itemsField = ScriptingClassGetField(listClass, "_items");
    ScriptingFieldPtr sizeField = ScriptingClassGetField(listClass, "_size");
    // The fields are found by name, so an object whose class lacks either one is treated as an
    // empty list.
    if (itemsField == nullptr || sizeField == nullptr)
    {
        renderer.SetVertices(nullptr, 0);
        return;
    }
    const char* listBytes = reinterpret_cast<const char*>(list);
    // The field offsets count from the start of the object, so adding one to the list's address
    // gives the field itself.
    ScriptArray* items = *reinterpret_cast<ScriptArray* const*>(listBytes + ScriptingFieldGetOffset(itemsField));
    // The backing array is usually longer than the list: 5 vertices may sit in an array of 8. The
    // list's own size keeps the unused tail from being drawn.
    const int32_t size = *reinterpret_cast<const int32_t*>(listBytes + ScriptingFieldGetOffset(sizeField));
    SetVerticesFromArray(renderer, items, size);
}

// The array form trusts the given size no more than the list form does: both go through the same
// clamp.
void CanvasRenderer_SetVerticesInternalArray(ScriptingObjectPtr self, ScriptArray* vertices, int32_t size)
{
    SetVerticesFromArray(ScriptCanvasRendererOf(self), vertices, size);
}

void CanvasRenderer_Clear(ScriptingObjectPtr self)
{
    ScriptCanvasRendererOf(self).Clear();
}

int32_t CanvasRenderer_get_absoluteDepth(ScriptingObjectPtr self)
{
    return ScriptCanvasRendererOf(self).GetAbsoluteDepth();
}

// Both vertex calls are listed, the list form and the array form; each name must match a function
// above without its class prefix.
const InternalCallEntry kCanvasRendererCalls[] = {
    INTERNAL_CALL_ENTRY(CanvasRenderer, INTERNAL_CALL_SetColor),
    INTERNAL_CALL_ENTRY(CanvasRenderer, GetColor),
    INTERNAL_CALL_ENTRY(CanvasRenderer, set_isMask),
    INTERNAL_CALL_ENTRY(CanvasRenderer, SetMaterial),
    INTERNAL_CALL_ENTRY(CanvasRenderer, SetVerticesInternal),
    INTERNAL_CALL_ENTRY(CanvasRenderer, SetVerticesInternalArray),
    INTERNAL_CALL_ENTRY(CanvasRenderer, Clear),
    INTERNAL_CALL_ENTRY(CanvasRenderer, get_absoluteDepth),
};

const InternalCallGroup kCanvasRendererGroups[] = {{"RevazErevav.CanvasRenderer", kCanvasRendererCalls}};
} // namespace canvas_renderer_bindings

// A view of the constant table, valid for the whole run.
std::span<const InternalCallGroup> GetCanvasRendererBindingGroups()
{
    return canvas_renderer_bindings::kCanvasRendererGroups;
}
