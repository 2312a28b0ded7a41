/*
 * Exposes a renderer to scripts: free functions, one per script call, turn the script object into
 * a Renderer, call its methods and convert the result back into script values. The functions hold
 * no state of their own, so what a script sets lives in the renderer. Material reads come in two
 * kinds: the shared getters return what a slot refers to, while the others go through
 * InstancedMaterial, which puts a private copy in the slot and so changes the renderer. The two
 * static tables at the end tie script names to functions, and RegisterRendererBindings hands them
 * to the scripting bridge.
 */
#include "Runtime/camera/renderers/RendererBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/RendererCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
// Returns a reference, so the functions below need no null check of their own: a self that yields
// no renderer ends the call here with a script exception.
Renderer& ScriptRendererOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<Renderer>(self);
}

// The argument's instance id when it is a material, else 0: null, a destroyed material and an
// object of another class all leave the slot empty.
InstanceID MaterialInstanceIDOf(ScriptingObjectPtr object)
{
    // Slots store ids, not pointers, so the conversion back to an object happens again at each
    // read.
    Darev::Material* material = ScriptingObjectToObject<Darev::Material>(object);
    return material != nullptr ? material->GetInstanceID() : 0;
}

bool Renderer_get_enabled(ScriptingObjectPtr self)
{
    return ScriptRendererOf(self).GetEnabled();
}

void Renderer_set_enabled(ScriptingObjectPtr self, bool value)
{
    ScriptRendererOf(self).SetEnabled(value);
}

ScriptingObjectPtr Renderer_get_sharedMaterial(ScriptingObjectPtr self)
{
    Renderer& renderer = ScriptRendererOf(self);
    // GetMaterial indexes the list without a range check, so an empty list has to be answered
    // before slot 0 is read.
    if (renderer.GetMaterialCount() == 0)
        return nullptr;
    return GetScriptingWrapper(DereferencePPtr(renderer.GetMaterial(0)));
}

// "material" and "sharedMaterial" set the same way: slot 0, the list grown to one when empty.
void Renderer_set_sharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    Renderer& renderer = ScriptRendererOf(self);
    // SetMaterial does not grow the list. A longer list keeps its other slots: with three
    // materials, only slot 0 is replaced.
    if (renderer.GetMaterialCount() < 1)
        renderer.SetMaterialCount(1);
    renderer.SetMaterial(0, MaterialInstanceIDOf(material));
}

// Makes the slot list match the array exactly, then fills it in order. The count has to be set
// first because SetMaterial writes without a range check. Going from three materials to an array
// of two drops the third slot.
void SetMaterialsFromArray(Renderer& renderer, ScriptArray* materials)
{
    const int32_t count = GetScriptingArrayLength(materials);
    renderer.SetMaterialCount(count);
    for (int32_t i = 0; i < count; ++i)
        renderer.SetMaterial(i, MaterialInstanceIDOf(GetScriptingArrayElement(materials, i)));
}

void Renderer_set_materials(ScriptingObjectPtr self, ScriptArray* materials)
{
    Renderer& renderer = ScriptRendererOf(self);
    // The renderer is resolved first, so a bad self is reported before a null array. This check is
    // the only difference from the sharedMaterials setter.
    if (materials == nullptr)
        RaiseNullReferenceException("material array is null");
    SetMaterialsFromArray(renderer, materials);
}

// A null array empties the list.
void Renderer_set_sharedMaterials(ScriptingObjectPtr self, ScriptArray* materials)
{
    SetMaterialsFromArray(ScriptRendererOf(self), materials);
}

ScriptRecords::Bounds Renderer_get_bounds(ScriptingObjectPtr self)
{
    AABB box;
    // A renderer without a game object leaves the box as constructed, and CalculateWorldAABB's
    // false result is ignored because it already comes with a zero box.
    if (GameObject* gameObject = ScriptRendererOf(self).GetGameObject())
        CalculateWorldAABB(*gameObject, box);
    ScriptRecords::Bounds value;
    value.m_Center = {box.center.x, box.center.y, box.center.z};
    // Extents are half sizes on both sides: a box 4 wide is passed on as 2.
    value.m_Extents = {box.extents.x, box.extents.y, box.extents.z};
    return value;
}

// The renderer's own copy of the material in a slot (of the default material for an empty or
// missing slot), made on first use: the list grows to reach the slot and keeps the copy.
Darev::Material* InstancedMaterial(Renderer& renderer, int index)
{
    // An index past the end counts as an empty slot. Without this test GetMaterial would read
    // outside the list.
    Darev::Material* shared = index < renderer.GetMaterialCount()
                                  ? DereferencePPtr<Darev::Material>(renderer.GetMaterial(index))
                                  : nullptr;
    Darev::Material* instance = Darev::Material::GetInstantiatedMaterial(shared, &renderer, 0);
    if (instance == nullptr)
        return nullptr;
    // Grows only after the copy exists, so a failed copy leaves the list as it was. With an empty
    // list and index 0 the count becomes 1.
    if (renderer.GetMaterialCount() <= index)
        renderer.SetMaterialCount(index + 1);
    // From here on the slot names the copy, so the shared getters return it too and the next call
    // starts from it.
    renderer.SetMaterial(index, instance->GetInstanceID());
    return instance;
}

// Reading this property can change the renderer, even when its list was empty: slot 0 is then
// created to hold the copy.
ScriptingObjectPtr Renderer_get_material(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(InstancedMaterial(ScriptRendererOf(self), 0));
}

// The elements are object references, hence the pointer-sized element. The class given here is
// what scripts see as the array's element type.
ScriptArray* NewMaterialArray(int32_t length)
{
    ScriptingClassPtr materialClass = ScriptingFindClass(kEngineAssemblyName, "RevazErevav", "Material");
    return ScriptingArrayNew(materialClass, sizeof(ScriptingObjectPtr), length);
}

// Replaces the material of every slot by the renderer's own copy while filling the array. The
// count can be read once up front, because each index is below it and InstancedMaterial therefore
// never grows the list here.
ScriptArray* Renderer_get_materials(ScriptingObjectPtr self)
{
    Renderer& renderer = ScriptRendererOf(self);
    const int32_t count = renderer.GetMaterialCount();
    ScriptArray* array = NewMaterialArray(count);
    for (int32_t i = 0; i < count; ++i)
        ScriptingArraySetObject(array, i, GetScriptingWrapper(InstancedMaterial(renderer, i)));
    return array;
}

// Same walk as the materials getter, but the slots are only read, so the renderer stays unchanged.
ScriptArray* Renderer_get_sharedMaterials(ScriptingObjectPtr self)
{
    Renderer& renderer = ScriptRendererOf(self);
    const int32_t count = renderer.GetMaterialCount();
    ScriptArray* array = NewMaterialArray(count);
    for (int32_t i = 0; i < count; ++i)
        ScriptingArraySetObject(array, i, GetScriptingWrapper(DereferencePPtr(renderer.GetMaterial(i))));
    return array;
}

void Renderer_INTERNAL_get_lightmapTilingOffset(ScriptingObjectPtr self, ScriptRecords::Vector4& value)
{
    const Vector4f& offset = ScriptRendererOf(self).GetLightmapTilingOffset();
    value = {offset.x, offset.y, offset.z, offset.w};
}

bool Renderer_get_isVisible(ScriptingObjectPtr self)
{
    return ScriptRendererOf(self).IsVisibleInScene();
}

void Renderer_set_sortingLayerName(ScriptingObjectPtr self, ScriptString* name)
{
    ScriptRendererOf(self).SetSortingLayerName(ScriptingStringToUTF8(name));
}

// The layer's user id, as the renderer's own script property defines it (0 for the default
// layer): the number scripts compare and pass on, not the layer's internal unique id.
int32_t Renderer_get_sortingLayerID(ScriptingObjectPtr self)
{
    return static_cast<int32_t>(ScriptRendererOf(self).GetSortingLayerUserID());
}

int32_t Renderer_get_sortingOrder(ScriptingObjectPtr self)
{
    return ScriptRendererOf(self).GetSortingOrder();
}

// The renderer keeps 16 bits while scripts pass 32. Values from -32768 to 32767 arrive unchanged;
// others wrap, so 40000 is stored as -25536.
void Renderer_set_sortingOrder(ScriptingObjectPtr self, int32_t value)
{
    ScriptRendererOf(self).SetSortingOrder(static_cast<int16_t>(value));
}

// Each entry pairs a declared script call with the function that serves it. The setters of
// material and sharedMaterial share one function: assigning never makes a copy, only reading
// material does.
const InternalCallEntry kRendererCalls[] = {
    BindInternalCall<InternalCalls::Renderer::get_enabled>(&Renderer_get_enabled),
    BindInternalCall<InternalCalls::Renderer::set_enabled>(&Renderer_set_enabled),
    BindInternalCall<InternalCalls::Renderer::set_material>(&Renderer_set_sharedMaterial),
    BindInternalCall<InternalCalls::Renderer::get_sharedMaterial>(&Renderer_get_sharedMaterial),
    BindInternalCall<InternalCalls::Renderer::set_sharedMaterial>(&Renderer_set_sharedMaterial),
    BindInternalCall<InternalCalls::Renderer::set_materials>(&Renderer_set_materials),
    BindInternalCall<InternalCalls::Renderer::set_sharedMaterials>(&Renderer_set_sharedMaterials),
    BindInternalCall<InternalCalls::Renderer::get_bounds>(&Renderer_get_bounds),
    BindInternalCall<InternalCalls::Renderer::get_material>(&Renderer_get_material),
    BindInternalCall<InternalCalls::Renderer::get_materials>(&Renderer_get_materials),
    BindInternalCall<InternalCalls::Renderer::get_sharedMaterials>(&Renderer_get_sharedMaterials),
    BindInternalCall<InternalCalls::Renderer::INTERNAL_get_lightmapTilingOffset>(&Renderer_INTERNAL_get_lightmapTilingOffset),
    BindInternalCall<InternalCalls::Renderer::get_isVisible>(&Renderer_get_isVisible),
    BindInternalCall<InternalCalls::Renderer::set_sortingLayerName>(&Renderer_set_sortingLayerName),
    BindInternalCall<InternalCalls::Renderer::get_sortingLayerID>(&Renderer_get_sortingLayerID),
    BindInternalCall<InternalCalls::Renderer::get_sortingOrder>(&Renderer_get_sortingOrder),
    BindInternalCall<InternalCalls::Renderer::set_sortingOrder>(&Renderer_set_sortingOrder),
};

// The string is the script class that the calls in the table belong to.
const InternalCallGroup kRendererGroups[] = {
    {"RevazErevav.Renderer", kRendererCalls},
};
}

// The span points at the static table, so it stays valid for the life of the program and the
// caller frees nothing.
std::span<const InternalCallGroup> GetRendererBindingGroups()
{
    return kRendererGroups;
}

void RegisterRendererBindings()
{
    RegisterInternalCallGroups(GetRendererBindingGroups());
}
