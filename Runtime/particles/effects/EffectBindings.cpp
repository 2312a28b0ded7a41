#include "Runtime/particles/effects/EffectBindings.h"

#include <new>

#include "Platform/ScriptRuntime/InternalCalls/LineRendererCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/TextMeshCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/TrailRendererCalls.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/particles/effects/LineRenderer.h"
#include "Runtime/particles/effects/TextMesh.h"
#include "Runtime/particles/effects/TrailRenderer.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace effect_bindings
{
void LineRenderer_INTERNAL_CALL_SetVertexCount(ScriptingObjectPtr self, int32_t count)
{
    LineRenderer& line = ScriptingObjectToObjectOrThrow<LineRenderer>(self);
    // A count past what memory holds fails its allocation, which would end the player: it is an
    // error, and the line keeps the positions it had.
    try
    {
        line.SetVertexCount(count);
    }
    catch (const std::bad_alloc&)
    {
        LogError(FormatString("LineRenderer.SetVertexCount: %d vertices cannot be allocated", count),
                 line.GetInstanceID());
    }
}

// A point that is not finite would make the line's bounds no numbers: it is refused.
void LineRenderer_INTERNAL_CALL_SetPosition(ScriptingObjectPtr self, int32_t index, ScriptRecords::Vector3* position)
{
    LineRenderer& line = ScriptingObjectToObjectOrThrow<LineRenderer>(self);
    if (FiniteScriptValueOrRefuse(line, "LineRenderer.SetPosition", {position->x, position->y, position->z}))
        line.SetPosition(index, Vector3f(position->x, position->y, position->z));
}

float TrailRenderer_get_time(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<TrailRenderer>(self).GetTime();
}

// A trail's time that is not finite would keep or drop its points for ever: it is refused.
void TrailRenderer_set_time(ScriptingObjectPtr self, float time)
{
    TrailRenderer& trail = ScriptingObjectToObjectOrThrow<TrailRenderer>(self);
    if (FiniteScriptValueOrRefuse(trail, "TrailRenderer.time", {time}))
        trail.SetTime(time);
}

ScriptString* TextMesh_get_text(ScriptingObjectPtr self)
{
    // The bytes and their count: a text that holds a NUL reads back whole.
    const std::string& text = ScriptingObjectToObjectOrThrow<TextMesh>(self).GetText();
    return ScriptingStringNewWithLength(text.data(), text.size());
}

void TextMesh_set_text(ScriptingObjectPtr self, ScriptString* text)
{
    ScriptingObjectToObjectOrThrow<TextMesh>(self).SetText(ScriptingStringToUTF8(text));
}

void TextMesh_INTERNAL_get_color(ScriptingObjectPtr self, ScriptRecords::Color* value)
{
    const ColorRGBA32 color = ScriptingObjectToObjectOrThrow<TextMesh>(self).GetColor();
    *value = ScriptRecords::Color{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

void TextMesh_INTERNAL_set_color(ScriptingObjectPtr self, ScriptRecords::Color* value)
{
    ScriptingObjectToObjectOrThrow<TextMesh>(self).SetColor(
        ToColorRGBA32(ColorRGBAf{value->r, value->g, value->b, value->a}));
}

const InternalCallEntry kLineRendererCalls[] = {
    INTERNAL_CALL_ENTRY(LineRenderer, INTERNAL_CALL_SetVertexCount),
    INTERNAL_CALL_ENTRY(LineRenderer, INTERNAL_CALL_SetPosition),
};

const InternalCallEntry kTrailRendererCalls[] = {
    INTERNAL_CALL_ENTRY(TrailRenderer, get_time),
    INTERNAL_CALL_ENTRY(TrailRenderer, set_time),
};

const InternalCallEntry kTextMeshCalls[] = {
    INTERNAL_CALL_ENTRY(TextMesh, get_text),
    INTERNAL_CALL_ENTRY(TextMesh, set_text),
    INTERNAL_CALL_ENTRY(TextMesh, INTERNAL_get_color),
    INTERNAL_CALL_ENTRY(TextMesh, INTERNAL_set_color),
};

const InternalCallGroup kEffectGroups[] = {
    {"RevazErevav.LineRenderer", kLineRendererCalls},
    {"RevazErevav.TrailRenderer", kTrailRendererCalls},
    {"RevazErevav.TextMesh", kTextMeshCalls},
};
}

std::span<const InternalCallGroup> GetEffectBindingGroups()
{
    return effect_bindings::kEffectGroups;
}
