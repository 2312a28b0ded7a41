/*
 * Works out how many masks lie above a graphic and gives it a material to match. A mask that
 * switches on or off, or whose sibling graphic does, marks its own graphic dirty and tells the
 * maskable components below it. Those drop their stencil copy and mark their state stale, and the
 * walk up the parents waits until their material is next asked for. The copies live in one static
 * counted list, so each Add that returned a material has to be paired with one Remove. The mask's
 * own colour copy is not shared: it belongs to that mask, which destroys it.
 */
#include "ScriptEngine/UI/Mask.h"

#include <algorithm>
#include <string>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/ComponentQueries.h"
#include "ScriptEngine/UI/SetPropertyUtility.h"

namespace RevazErevav::UI
{
namespace
{
ScriptString* Utf8(const std::string& text)
{
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

std::string NameOf(Object* object)
{
    return ScriptRuntime::StringToUTF8(object->get_name());
}

constexpr HideFlags kUIMaterialHideFlags = static_cast<HideFlags>(13);
}

void MaskableGraphic::set_maskable(bool value)
{
    if (value == m_Maskable)
        return;
    m_Maskable = value;
    SetMaterialDirty();
}

// Starts at the parent, so a mask on the graphic's own object does not count for that graphic.
int32_t MaskableGraphic::GetStencilForGraphic(Transform* transform)
{
    int32_t depth = 0;
    PooledList<Component*> components;
    for (Transform* t = transform->get_parent(); t != nullptr; t = t->get_parent())
    {
        GetComponentsImplementing<IMask>(t->get_gameObject(), components.Get());
        for (int32_t i = 0; i < components.Count(); ++i)
            if (dynamic_cast<IMask*>(components[i])->MaskEnabled())
            {
                // One enabled mask is enough for a level: two masks on the same object still add
                // 1.
                depth = std::clamp(depth + 1, 0, 8);
                break;
            }
    }
    return depth;
}

// m_IncludeForMasking asks for any mask component above, enabled or not, while m_StencilValue
// counts levels with an enabled one. Under a single disabled mask the flag is true and the depth
// 0, so get_material asks for reference value 0, gets null from Add and falls back to the plain
// material.
void MaskableGraphic::UpdateInternalState()
{
    if (!m_ShouldRecalculate)
        return;
    m_StencilValue = GetStencilForGraphic(get_transform());
    m_IncludeForMasking = false;
    if (m_Maskable)
    {
        PooledList<Component*> components;
        for (Transform* t = get_transform()->get_parent(); t != nullptr && !m_IncludeForMasking; t = t->get_parent())
        {
            GetComponentsImplementing<IMask>(t->get_gameObject(), components.Get());
            m_IncludeForMasking = components.Count() > 0;
        }
    }
    m_ShouldRecalculate = false;
}

// Depth 2 gives the reference value (1 << 2) - 1 = 3, and the greatest depth, 8, gives 255. The
// copy is kept in m_MaskMaterial, so repeated calls raise the shared count once, not each time.
Material* MaskableGraphic::get_material()
{
    UpdateInternalState();
    if (m_IncludeForMasking)
    {
        if (!Object::op_Implicit(m_MaskMaterial))
            m_MaskMaterial = StencilMaterial::Add(Graphic::get_material(), (1 << m_StencilValue) - 1);
        if (m_MaskMaterial != nullptr)
            return m_MaskMaterial;
    }
    return Graphic::get_material();
}

void MaskableGraphic::ParentMaskStateChanged()
{
    m_ShouldRecalculate = true;
    SetMaterialDirty();
}

// Dropping the copy makes the next get_material ask again, with the base material and depth of
// that moment.
void MaskableGraphic::SetMaterialDirty()
{
    Graphic::SetMaterialDirty();
    ClearMaskMaterial();
}

void MaskableGraphic::ClearMaskMaterial()
{
    StencilMaterial::Remove(m_MaskMaterial);
    // Forgetting the pointer keeps a second clear from taking another user's count off the shared
    // copy.
    m_MaskMaterial = nullptr;
}

void MaskableGraphic::OnEnable()
{
    Graphic::OnEnable();
    // Masks notify active children only, so a change made while this graphic was inactive has to
    // be picked up here.
    m_ShouldRecalculate = true;
}

void MaskableGraphic::OnDisable()
{
    Graphic::OnDisable();
    ClearMaskMaterial();
}

void MaskableGraphic::OnTransformParentChanged()
{
    Graphic::OnTransformParentChanged();
    m_ShouldRecalculate = true;
}

Graphic* Mask::get_graphic()
{
    if (!m_Graphic)
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic.Get();
}

RectTransform* Mask::get_rectTransform()
{
    if (!m_RectTransform)
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform.Get();
}

// The flag takes effect in GetModifiedMaterial, so the graphic's material must be dirtied for a
// change to show.
void Mask::set_showMaskGraphic(bool value)
{
    if (value == m_ShowMaskGraphic)
        return;
    m_ShowMaskGraphic = value;
    if (Graphic* graphic = get_graphic())
        graphic->SetMaterialDirty();
}

bool Mask::MaskEnabled()
{
    return IsActive() && get_graphic() != nullptr;
}

// The rect alone decides, not the shape or the transparent parts of the graphic.
bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera)
{
    return RectTransformUtility::RectangleContainsScreenPoint(get_rectTransform(), sp, eventCamera);
}

void Mask::ClearCachedMaterial()
{
    Misc::DestroyImmediate(m_RenderMaterial);
    m_RenderMaterial = nullptr;
}

// Each call destroys the copy of the call before, so a returned copy must not be held past the
// next call or past OnDisable.
Material* Mask::GetModifiedMaterial(Material* baseMaterial)
{
    ClearCachedMaterial();
    // Without a base (a modifier before this one may give none) there is nothing to copy.
    if (!IsActive() || !Object::op_Implicit(baseMaterial))
        return baseMaterial;
    m_RenderMaterial = ScriptNew<Material>(baseMaterial);
    m_RenderMaterial->set_name(Utf8("Mask  (" + NameOf(baseMaterial) + ")"));
    m_RenderMaterial->set_hideFlags(kUIMaterialHideFlags);
    if (!m_RenderMaterial->HasProperty(Utf8("_ColorMask")))
    {
        Debug::LogWarning(Utf8("Material " + ScriptRuntime::StringToUTF8(baseMaterial->ToString()) +
                               " doesn't have color mask"),
                          baseMaterial);
        // The copy is still used, but it cannot hide its colour.
        return m_RenderMaterial;
    }
    m_RenderMaterial->SetInt(Utf8("_ColorMask"), m_ShowMaskGraphic ? 15 : 0);
    return m_RenderMaterial;
}

void Mask::NotifyMaskStateChanged()
{
    if (Graphic* graphic = get_graphic())
    {
        graphic->get_canvasRenderer()->set_isMask(IsActive());
        graphic->SetMaterialDirty();
    }
    // Its own object is skipped below because depth is counted from the parent up: this mask does
    // not change the depth of components beside it.
    PooledList<Component*> components;
    get_gameObject()->GetComponentsInChildren<Component>(false, components.Get());
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        Component* component = components[i];
        if (!Object::op_Implicit(component) || Object::op_Equality(component->get_gameObject(), get_gameObject()))
            continue;
        if (auto* maskable = dynamic_cast<IMaskable*>(component))
            maskable->ParentMaskStateChanged();
    }
}

void Mask::OnEnable()
{
    UIBehaviour::OnEnable();
    NotifyMaskStateChanged();
}

// The copy is destroyed before the notification, which then marks the graphic dirty so that it
// asks for a material again instead of keeping the destroyed one.
void Mask::OnDisable()
{
    UIBehaviour::OnDisable();
    ClearCachedMaterial();
    NotifyMaskStateChanged();
}

std::vector<StencilMaterial::MatEntry, gc_allocator<StencilMaterial::MatEntry>>& StencilMaterial::List()
{
    // Built on first use. The collector's allocator provides the storage, so materials listed here
    // stay reachable.
    static std::vector<MatEntry, gc_allocator<MatEntry>> list;
    return list;
}

// Two graphics with the same base and reference value get the same copy with a count of 2. Null
// means there is nothing to pair with a Remove: no live base, a value below 1 or a shader without
// _Stencil.
Material* StencilMaterial::Add(Material* baseMat, int32_t stencilID)
{
    if (stencilID < 1 || !Object::op_Implicit(baseMat))
        return nullptr;
    if (!baseMat->HasProperty(Utf8("_Stencil")))
    {
        Debug::LogWarning(Utf8("Material " + NameOf(baseMat) + " doesn't have stencil properties"), baseMat);
        return nullptr;
    }
    for (MatEntry& entry : List())
        if (entry.baseMat == baseMat && entry.stencilID == stencilID)
        {
            ++entry.count;
            return entry.customMat;
        }
    MatEntry entry{};
    entry.count = 1;
    entry.baseMat = baseMat;
    entry.stencilID = stencilID;
    entry.customMat = ScriptNew<Material>(baseMat);
    entry.customMat->set_name(Utf8("Stencil " + std::to_string(stencilID) + " (" + NameOf(baseMat) + ")"));
    entry.customMat->set_hideFlags(kUIMaterialHideFlags);
    if (baseMat->HasProperty(Utf8("_StencilComp")))
        entry.customMat->SetInt(Utf8("_StencilComp"), 3);
    entry.customMat->SetInt(Utf8("_Stencil"), stencilID);
    List().push_back(entry);
    return entry.customMat;
}

// A material that is not in the list is left alone. With a count of 2 the first call only lowers
// it to 1; the second destroys the copy and drops the entry.
void StencilMaterial::Remove(Material* customMat)
{
    if (!Object::op_Implicit(customMat))
        return;
    auto& list = List();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].customMat != customMat)
            continue;
        if (--list[i].count == 0)
        {
            Misc::DestroyImmediate(list[i].customMat);
            list[i].baseMat = nullptr;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // The erase has shifted later entries down, so the loop must not go on with this index.
        return;
    }
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

SCRIPT_MEMBERS(IMaskable)
{
    builder.AbstractMethod<void()>("ParentMaskStateChanged");
}

SCRIPT_MEMBERS(IMask)
{
    builder.AbstractMethod<bool()>("MaskEnabled");
}

SCRIPT_MEMBERS(MaskableGraphic)
{
    builder.Abstract();
    builder.Interface<IMaskable>();
    SCRIPT_FIELD(m_Maskable).Private();
    SCRIPT_FIELD(m_MaskMaterial).Private();
    SCRIPT_FIELD(m_IncludeForMasking).Private();
    SCRIPT_FIELD(m_StencilValue).Private();
    SCRIPT_FIELD(m_ShouldRecalculate).Private();
    SCRIPT_METHOD(get_maskable);
    SCRIPT_METHOD(set_maskable);
    SCRIPT_METHOD(ParentMaskStateChanged).Virtual();
}

SCRIPT_MEMBERS(Mask)
{
    builder.Interface<IGraphicEnabledDisabled>();
    builder.Interface<IMask>();
    builder.Interface<ICanvasRaycastFilter>();
    builder.Interface<IMaterialModifier>();
    // Data saved under the name m_ShowGraphic still fills this field.
    SCRIPT_FIELD(m_ShowMaskGraphic).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("m_ShowGraphic");
    SCRIPT_FIELD(m_RenderMaterial).Private();
    SCRIPT_FIELD(m_Graphic).Private();
    SCRIPT_FIELD(m_RectTransform).Private();
    SCRIPT_METHOD(get_graphic);
    SCRIPT_METHOD(get_rectTransform);
    SCRIPT_METHOD(get_showMaskGraphic);
    SCRIPT_METHOD(set_showMaskGraphic);
    SCRIPT_METHOD(MaskEnabled).Virtual();
    SCRIPT_METHOD(OnSiblingGraphicEnabledDisabled).Virtual();
    SCRIPT_METHOD(IsRaycastLocationValid).Virtual();
    SCRIPT_METHOD(GetModifiedMaterial).Virtual();
}

SCRIPT_MEMBERS(StencilMaterial)
{
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(Remove);
}
