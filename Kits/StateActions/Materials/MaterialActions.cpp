/*
 * Carries out the material actions by splitting each into a choice of material and a small piece
 * of work on it. OnEnter calls the action's Do method, which reads the parameters and passes a
 * lambda to WithSelectedMaterial; that helper resolves the target's renderer, picks the material
 * by index, runs the lambda and writes the result back where needed. The texture, colour and float
 * setters skip the helper when their own material parameter holds a material. Actions with an
 * everyFrame flag stay active while it is set, and the others finish after one run. The last part
 * registers each action's fields with the script side.
 */
#include "Kits/StateActions/Materials/MaterialActions.h"

#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Color.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
// Filled by position in the calls below, so the order of the members matters: {false, false,
// "Missing Renderer!", true} sets replaces, and shorter lists leave the later members at their
// defaults.
struct MaterialChoice
{
    // The shared material and list instead of the renderer's own copies.
    bool shared = false;
    // The property setters and texture movers need the renderer's instance material.
    bool needsMaterial = false;
    const char* missingRenderer = "Missing Renderer!";
    // The work replaces the material without reading it: index 0 then writes the renderer's
    // first material outright, as reading it would first make a copy only to drop it.
    bool replaces = false;
};

// Runs the work on the selected material (which it may replace): the instance material (or the
// shared one) for index 0, written outright by a replacing work, else the list's element at the
// index, the list then written back.
template <class Work>
void WithSelectedMaterial(FsmStateAction* action, FsmOwnerDefault* gameObject, FsmInt* materialIndex,
                          const MaterialChoice& choice, Work&& work)
{
    // A missing target ends the action silently, while a target without a renderer is logged as an
    // error. In both cases the work is never run.
    GameObjectRef target = OwnerDefaultTarget(action, gameObject);
    if (!target)
        return;
    auto* renderer = LiveAs<SE::Renderer>(target->get_renderer());
    if (renderer == nullptr)
    {
        action->LogError(KitString(choice.missingRenderer));
        return;
    }
    // Tested whatever the index is, so a property setter working on index 2 reads the first
    // material too. That read gives the renderer its own copy, which is why the shared getters
    // pass needsMaterial as false.
    if (choice.needsMaterial && LiveAs<SE::Material>(renderer->get_material()) == nullptr)
    {
        action->LogError(KitString("Missing Material!"));
        return;
    }
    const int32_t index = ReadValue(materialIndex);
    if (index == 0)
    {
        if (choice.replaces)
        {
            // The work receives null instead of the current material, so a work that sets replaces
            // must assign without reading. Whatever it leaves here is written, null included.
            SE::Material* replacement = nullptr;
            work(replacement);
            renderer->set_material(replacement);
            return;
        }
        // The selected pointer is a local and is not written back. Changing the material's
        // properties takes effect, but assigning another material here would be lost, so a work
        // that swaps materials has to set replaces.
        SE::Material* selected = choice.shared ? renderer->get_sharedMaterial() : renderer->get_material();
        work(selected);
        return;
    }
    // The index is tested against the list worked on: both lists hold the renderer's material
    // count, and reading the instance list only to measure it would replace every shared slot with
    // the renderer's own copy, so the shared getters would read copies and change the renderer.
    ScriptArrayOf<SE::Material*>* list = choice.shared ? renderer->get_sharedMaterials() : renderer->get_materials();
    // With two materials, index 1 is worked on, while 2 and -1 return without an error or a
    // change. The sign is tested separately because the index is a signed parameter that can hold
    // a negative number.
    if (index < 0 || list == nullptr || index >= list->GetLength())
        return;
    // The list element is passed by reference, so a replacing work changes the slot itself and the
    // write-back below carries it to the renderer. The getters pass through here as well and write
    // back a list they have only read.
    work((*list)[index]);
    if (choice.shared)
        renderer->set_sharedMaterials(list);
    else
        renderer->set_materials(list);
}

// Null when the variable holds no live material. The property setters take that as the sign to go
// through the renderer, while SetMaterial and SetRandomMaterial use the null itself as the
// replacement.
SE::Material* MaterialOf(FsmMaterial* variable)
{
    return LiveAs<SE::Material>(ReadValue(variable));
}

// An empty name means the given fallback.
ScriptString* NameOr(FsmString* name, const char* fallback)
{
    ScriptString* value = ReadValue(name);
    return KitText(value).empty() ? KitString(fallback) : value;
}

// Used by the setters of texture, colour, float, offset and scale. They change a property of the
// instance material, so replaces stays false.
constexpr MaterialChoice kProperty{false, true, "Missing Renderer!"};
}

void GetMaterial::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    material = nullptr;
    getSharedMaterial = false;
}

void GetMaterial::OnEnter()
{
    DoGetMaterial();
    Finish();
}

void GetMaterial::DoGetMaterial()
{
    // With getSharedMaterial off, this read is not neutral: asking the renderer for its instance
    // material makes the renderer's own copy, and that copy is what gets stored. Turn the flag on
    // to read the material without changing the renderer.
    WithSelectedMaterial(this, gameObject, materialIndex, MaterialChoice{getSharedMaterial, false, "Missing Renderer!"},
                         [&](SE::Material*& selected) { WriteValue(material, static_cast<SE::Object*>(selected)); });
}

void SetMaterial::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    material = nullptr;
}

void SetMaterial::OnEnter()
{
    DoSetMaterial();
    Finish();
}

void SetMaterial::DoSetMaterial()
{
    // Read before the renderer is looked up. A parameter without a material gives null, which then
    // empties the selected slot.
    SE::Material* replacement = MaterialOf(material);
    WithSelectedMaterial(this, gameObject, materialIndex, MaterialChoice{false, false, "Missing Renderer!", true},
                         [&](SE::Material*& selected) { selected = replacement; });
}

void SetRandomMaterial::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    materials = ScriptNewArray<FsmMaterial*>(3);
}

void SetRandomMaterial::OnEnter()
{
    DoSetRandomMaterial();
    Finish();
}

void SetRandomMaterial::DoSetRandomMaterial()
{
    // A null array and an empty one both count as 0 and stop here, since there would be no entry
    // to draw.
    const int32_t count = materials != nullptr ? materials->GetLength() : 0;
    if (count == 0)
        return;
    // The upper bound is exclusive, so three entries give index 0, 1 or 2. The draw comes before
    // the renderer check, so a random number is used up even when the target has no renderer. An
    // entry without a material clears the slot.
    SE::Material* replacement = MaterialOf((*materials)[SE::Random::Range(0, count)]);
    WithSelectedMaterial(this, gameObject, materialIndex, MaterialChoice{false, false, "SetMaterial: Missing Renderer!", true},
                         [&](SE::Material*& selected) { selected = replacement; });
}

void GetMaterialTexture::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    namedTexture = FsmString::op_Implicit(KitString("_MainTex"));
    storedTexture = nullptr;
    getFromSharedMaterial = false;
}

void GetMaterialTexture::OnEnter()
{
    DoGetMaterialTexture();
    Finish();
}

void GetMaterialTexture::DoGetMaterialTexture()
{
    // Worked out before the selection and captured by the lambda, which then only has to do the
    // lookup on the chosen material.
    ScriptString* name = NameOr(namedTexture, "_MainTex");
    WithSelectedMaterial(this, gameObject, materialIndex, MaterialChoice{getFromSharedMaterial, false, "Missing Renderer!"},
                         [&](SE::Material*& selected) {
                             WriteValue(storedTexture, static_cast<SE::Object*>(Required(selected)->GetTexture(name)));
                         });
}

void SetMaterialTexture::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    material = nullptr;
    namedTexture = FsmString::op_Implicit(KitString("_MainTex"));
    texture = nullptr;
}

void SetMaterialTexture::OnEnter()
{
    DoSetMaterialTexture();
    Finish();
}

void SetMaterialTexture::DoSetMaterialTexture()
{
    ScriptString* name = NameOr(namedTexture, "_MainTex");
    SE::Texture* value = LiveAs<SE::Texture>(ReadValue(texture));
    // The direct path ignores gameObject and materialIndex and makes no instance copy, so the
    // change shows on every renderer that shares this material. The renderer path below changes
    // only that renderer's own copy.
    if (SE::Material* direct = MaterialOf(material))
    {
        direct->SetTexture(name, value);
        return;
    }
    WithSelectedMaterial(this, gameObject, materialIndex, kProperty,
                         [&](SE::Material*& selected) { Required(selected)->SetTexture(name, value); });
}

void SetMaterialColor::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    material = nullptr;
    namedColor = FsmString::op_Implicit(KitString("_Color"));
    // Opaque black: alpha is 1, the other channels 0.
    color = FsmColor::op_Implicit(SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    everyFrame = false;
}

void SetMaterialColor::OnEnter()
{
    DoSetMaterialColor();
    if (!everyFrame)
        Finish();
}

void SetMaterialColor::DoSetMaterialColor()
{
    // A None colour means leave the colour alone. The test comes before both paths, so neither the
    // given material nor the renderer is touched.
    if (IsNone(color))
        return;
    ScriptString* name = NameOr(namedColor, "_Color");
    const SE::Color value = ReadValue(color);
    if (SE::Material* direct = MaterialOf(material))
    {
        direct->SetColor(name, value);
        return;
    }
    WithSelectedMaterial(this, gameObject, materialIndex, kProperty,
                         [&](SE::Material*& selected) { Required(selected)->SetColor(name, value); });
}

void SetMaterialFloat::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    material = nullptr;
    namedFloat = FsmString::op_Implicit(KitEmptyString());
    floatValue = FsmFloat::op_Implicit(0.0f);
    everyFrame = false;
}

void SetMaterialFloat::OnEnter()
{
    DoSetMaterialFloat();
    if (!everyFrame)
        Finish();
}

void SetMaterialFloat::DoSetMaterialFloat()
{
    // No fallback name here, unlike the texture and colour setters: an empty name is passed to
    // SetFloat as it stands. There is no None test on floatValue either, so a value is written on
    // each run.
    ScriptString* name = ReadValue(namedFloat);
    const float value = ReadValue(floatValue);
    if (SE::Material* direct = MaterialOf(material))
    {
        direct->SetFloat(name, value);
        return;
    }
    WithSelectedMaterial(this, gameObject, materialIndex, kProperty,
                         [&](SE::Material*& selected) { Required(selected)->SetFloat(name, value); });
}

void SetTextureOffset::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    namedTexture = FsmString::op_Implicit(KitString("_MainTex"));
    offsetX = FsmFloat::op_Implicit(0.0f);
    offsetY = FsmFloat::op_Implicit(0.0f);
    everyFrame = false;
}

void SetTextureOffset::OnEnter()
{
    DoSetTextureOffset();
    if (!everyFrame)
        Finish();
}

void SetTextureOffset::DoSetTextureOffset()
{
    // Both axes are written together, so offsetX cannot be changed while keeping the material's
    // present y; offsetY has to supply it.
    const SE::Vector2 offset(ReadValue(offsetX), ReadValue(offsetY));
    ScriptString* name = ReadValue(namedTexture);
    WithSelectedMaterial(this, gameObject, materialIndex, kProperty,
                         [&](SE::Material*& selected) { Required(selected)->SetTextureOffset(name, offset); });
}

void SetTextureScale::Reset()
{
    gameObject = nullptr;
    materialIndex = FsmInt::op_Implicit(0);
    namedTexture = FsmString::op_Implicit(KitString("_MainTex"));
    // A scale of 1 on both axes shows the texture at its normal tiling, whereas the offsets in
    // SetTextureOffset start from 0.
    scaleX = FsmFloat::op_Implicit(1.0f);
    scaleY = FsmFloat::op_Implicit(1.0f);
    everyFrame = false;
}

void SetTextureScale::OnEnter()
{
    DoSetTextureScale();
    if (!everyFrame)
        Finish();
}

void SetTextureScale::DoSetTextureScale()
{
    const SE::Vector2 scale(ReadValue(scaleX), ReadValue(scaleY));
    // As with the offset, the name is used as given; the "_MainTex" default comes only from Reset.
    ScriptString* name = ReadValue(namedTexture);
    WithSelectedMaterial(this, gameObject, materialIndex, kProperty,
                         [&](SE::Material*& selected) { Required(selected)->SetTextureScale(name, scale); });
}

// A parameter has to be listed here as well as declared in the class for the script side to know
// it.
SCRIPT_MEMBERS(GetMaterial)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(material);
    SCRIPT_FIELD(getSharedMaterial);
}

SCRIPT_MEMBERS(SetMaterial)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(material);
}

SCRIPT_MEMBERS(SetRandomMaterial)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(materials);
}

SCRIPT_MEMBERS(GetMaterialTexture)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(namedTexture);
    SCRIPT_FIELD(storedTexture);
    SCRIPT_FIELD(getFromSharedMaterial);
}

SCRIPT_MEMBERS(SetMaterialTexture)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(material);
    SCRIPT_FIELD(namedTexture);
    SCRIPT_FIELD(texture);
}

SCRIPT_MEMBERS(SetMaterialColor)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(material);
    SCRIPT_FIELD(namedColor);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetMaterialFloat)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(material);
    SCRIPT_FIELD(namedFloat);
    SCRIPT_FIELD(floatValue);
    SCRIPT_FIELD(everyFrame);
}

// There is no material field, here or in SetTextureScale: both reach a material only through the
// target's renderer.
SCRIPT_MEMBERS(SetTextureOffset)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(namedTexture);
    SCRIPT_FIELD(offsetX);
    SCRIPT_FIELD(offsetY);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetTextureScale)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(namedTexture);
    SCRIPT_FIELD(scaleX);
    SCRIPT_FIELD(scaleY);
    SCRIPT_FIELD(everyFrame);
}
}
