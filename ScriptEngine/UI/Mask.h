// Stencil masking: a maskable graphic under enabled masks draws with a shared copy of its
// material that passes only where the masks above wrote their bits (depth d tests (1 << d) - 1,
// at most 8 deep); a mask flags its graphic's canvas renderer as a mask, gives that graphic a
// copy that can hide its colour, and limits hits to its rect.
#pragma once

#include <cstdint>
#include <vector>

#include <gc/gc_allocator.h>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/UI/Graphic.h"

namespace RevazErevav::UI
{
struct IMaskable
{
    SCRIPT_VIRTUAL_INTERFACE(IMaskable, kEngineAssemblyName, "RevazErevav.UI", "IMaskable")
public:
    virtual ~IMaskable() = default;
    virtual void ParentMaskStateChanged() = 0;
};

struct IMask
{
    SCRIPT_VIRTUAL_INTERFACE(IMask, kEngineAssemblyName, "RevazErevav.UI", "IMask")
public:
    virtual ~IMask() = default;
    virtual bool MaskEnabled() = 0;
};

class MaskableGraphic : public Graphic, public virtual IMaskable
{
    SCRIPT_CLASS(MaskableGraphic, Graphic, kEngineAssemblyName, "RevazErevav.UI", "MaskableGraphic")
public:
    bool get_maskable() { return m_Maskable; }
    void set_maskable(bool value);
    Material* get_material() override;
    void set_material(Material* value) override { Graphic::set_material(value); }
    void ParentMaskStateChanged() override;
    // Clears the stencil copy even when the graphic is inactive.
    void SetMaterialDirty() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // The number of enabled masks above the graphic, at most 8.
    static int32_t GetStencilForGraphic(Transform* transform);

    bool m_Maskable = true;
    Material* m_MaskMaterial = nullptr;
    bool m_IncludeForMasking = false;
    int32_t m_StencilValue = 0;
    bool m_ShouldRecalculate = true;

private:
    void UpdateInternalState();
    void ClearMaskMaterial();
};

class Mask : public EventSystems::UIBehaviour,
             public virtual IGraphicEnabledDisabled,
             public virtual IMask,
             public virtual ICanvasRaycastFilter,
             public virtual IMaterialModifier
{
    SCRIPT_CLASS(Mask, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI", "Mask")
public:
    Graphic* get_graphic();
    RectTransform* get_rectTransform();
    bool get_showMaskGraphic() { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool value);

    bool MaskEnabled() override;
    void OnSiblingGraphicEnabledDisabled() override { NotifyMaskStateChanged(); }
    bool IsRaycastLocationValid(Vector2 sp, Camera* eventCamera) override;
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    void OnEnable() override;
    void OnDisable() override;

    bool m_ShowMaskGraphic = true;
    Material* m_RenderMaterial = nullptr;
    ObjectRef<Graphic> m_Graphic;
    ObjectRef<RectTransform> m_RectTransform;

private:
    void NotifyMaskStateChanged();
    void ClearCachedMaterial();
};

// The stencil copies, shared per base material and reference value and counted.
class StencilMaterial : public ScriptObject
{
    SCRIPT_CLASS(StencilMaterial, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "StencilMaterial")
public:
    struct MatEntry
    {
        Material* baseMat;
        Material* customMat;
        int32_t count;
        int32_t stencilID;
    };

    static Material* Add(Material* baseMat, int32_t stencilID);
    static void Remove(Material* customMat);
    static int32_t EntryCount() { return static_cast<int32_t>(List().size()); }

private:
    static std::vector<MatEntry, gc_allocator<MatEntry>>& List();
};
}
