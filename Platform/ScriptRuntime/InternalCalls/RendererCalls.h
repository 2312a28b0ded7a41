// The internal calls of RevazErevav.Renderer: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Renderer
{
DECLARE_INTERNAL_CALL(get_enabled, "RevazErevav.Renderer::get_enabled()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_enabled, "RevazErevav.Renderer::set_enabled(System.Boolean)", void(ScriptObject*, bool));
// The lookup name has no parameter list, unlike that of set_sharedMaterial. The string is the key
// by which the call is found, so both forms are to be kept as they stand.
DECLARE_INTERNAL_CALL(set_material, "RevazErevav.Renderer::set_material", void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(get_sharedMaterial, "RevazErevav.Renderer::get_sharedMaterial()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_sharedMaterial,
                      "RevazErevav.Renderer::set_sharedMaterial(RevazErevav.Material)",
                      void(ScriptObject*, ScriptObject*));
// Takes the materials as one array, and get_materials returns one. The element type appears only
// in the lookup name, as a ScriptArray* does not carry it.
DECLARE_INTERNAL_CALL(set_materials,
                      "RevazErevav.Renderer::set_materials(RevazErevav.Material[])",
                      void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(set_sharedMaterials,
                      "RevazErevav.Renderer::set_sharedMaterials(RevazErevav.Material[])",
                      void(ScriptObject*, ScriptArray*));
// The bounds come back by value under the plain property name, not through an out pointer as with
// the INTERNAL_get calls.
DECLARE_INTERNAL_CALL(get_bounds, "RevazErevav.Renderer::get_bounds()", ScriptRecords::Bounds(ScriptObject*));
DECLARE_INTERNAL_CALL(get_material, "RevazErevav.Renderer::get_material()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_materials, "RevazErevav.Renderer::get_materials()", ScriptArray*(ScriptObject*));
DECLARE_INTERNAL_CALL(get_sharedMaterials, "RevazErevav.Renderer::get_sharedMaterials()", ScriptArray*(ScriptObject*));
// The result is written through a non-const reference, so the call site must supply a Vector4
// record. This lookup name also goes without a parameter list.
DECLARE_INTERNAL_CALL(INTERNAL_get_lightmapTilingOffset,
                      "RevazErevav.Renderer::INTERNAL_get_lightmapTilingOffset",
                      void(ScriptObject*, ScriptRecords::Vector4&));
DECLARE_INTERNAL_CALL(get_isVisible, "RevazErevav.Renderer::get_isVisible()", bool(ScriptObject*));
// The sorting layer is set by name here but read back as an integer ID, so a caller cannot compare
// the two directly.
DECLARE_INTERNAL_CALL(set_sortingLayerName,
                      "RevazErevav.Renderer::set_sortingLayerName",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(get_sortingLayerID, "RevazErevav.Renderer::get_sortingLayerID", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_sortingOrder, "RevazErevav.Renderer::get_sortingOrder()", int32_t(ScriptObject*));
// Unlike the layer, the order is an int32_t both ways, so a value that was read can be passed
// straight back.
DECLARE_INTERNAL_CALL(set_sortingOrder,
                      "RevazErevav.Renderer::set_sortingOrder(System.Int32)",
                      void(ScriptObject*, int32_t));
}
