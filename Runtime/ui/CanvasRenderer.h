// UI::CanvasRenderer (class 222): the component through which one UI element hands its
// geometry to its canvas: vertices, a colour, a material and a texture, and whether it is a
// stencil mask. Changes set dirty bits and put the renderer in its canvas's dirty set; the
// canvas manager syncs the element record before the canvas batches. Uses the element list,
// the canvas, the canvas manager and the materials (the mask's stencil pair).
#pragma once

#include <cstdint>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/ui/CanvasElementList.h"

class Transform;

namespace UI
{
class Canvas;

// What a sync refreshes; every bit but the rectangle and the matrix asks for a rebatch, those
// two only together with kDirtyRebatchGeometry.
enum CanvasRendererDirtyBits : uint32_t
{
    kDirtyRectangle = 0x1,
    kDirtyMatrix = 0x2,
    kDirtyBounds = 0x4,
    kDirtyMaterial = 0x8,
    kDirtyMaskKind = 0x10,
    kDirtyVertices = 0x20,
    kDirtyColor = 0x40,
    kDirtyGroupAlpha = 0x80,
    kDirtyOrder = 0x100,
    kDirtyEvenIfInactive = 0x200,
    kDirtyRebatchGeometry = 0x400,
    kDirtyAllData = 0x1FF,
};

// Flag of RegisterWithCanvas: the mask's second (unmask) element.
constexpr uint32_t kRegisterUnmask = 2;

class CanvasRenderer : public ::Component
{
    DECLARE_OBJECT_CLASS(CanvasRenderer, ::Component, 222, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    CanvasRenderer(MemLabel label, ObjectCreationMode mode);
    ~CanvasRenderer() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // Stored when a channel differs; the element is re-synced either way.
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    // Copies count records (count below 0 counts as 0).
    void SetVertices(const UIVertex* vertices, int32_t count);
    void SetMaterial(Object* material, Object* texture);
    void SetIsMask(bool isMask);
    // Geometry, colour, material and texture back to none; the mask flag stays.
    void Clear();
    // The primary registration's depth, -1 while unregistered.
    int32_t GetAbsoluteDepth() const { return m_Primary.IsRegistered() ? m_Primary.depth : -1; }

    // Called by the canvas's element-list rebuild: registers the primary (or, with
    // kRegisterUnmask, the unmask) element when the renderer's nearest canvas is `canvas`.
    void RegisterWithCanvas(Canvas& canvas, uint32_t flags);
    // Brings the registered element records up to date; called by the canvas manager.
    void SyncDirtyElement();
    // The canvas moved with this renderer below it: the next transform change only moves the
    // element (unless the canvas is vader perfect).
    void MarkMovedWithCanvas() { m_MovedWithCanvas = true; }

    // The nearest canvas above, as last looked up; none when it went.
    Canvas* GetCanvas() const;
    const CanvasElementRegistration& GetPrimaryRegistration() const { return m_Primary; }
    const CanvasElementRegistration& GetUnmaskRegistration() const { return m_Unmask; }
    uint32_t GetDirtyBits() const { return m_DirtyBits; }
    bool IsMask() const { return m_IsMask; }
    InstanceID GetMaterialID() const { return m_Material; }
    InstanceID GetMaskMaterialID() const { return m_MaskMaterial; }
    InstanceID GetUnmaskMaterialID() const { return m_UnmaskMaterial; }
    InstanceID GetTextureID() const { return m_Texture; }
    const UIVertex* GetVertices() const { return m_Vertices; }
    int32_t GetVertexCount() const { return m_VertexCount; }

    void OnTransformChanged(uint32_t mask);
    void OnCanvasGroupChanged();

private:
    Transform* GetTransform() const;
    Canvas* LookUpCanvas();
    void SetCanvas(Canvas* canvas);
    void SetDirty(uint32_t bits);
    void BuildStencilMaterials();
    void ReleaseStencilMaterials();
    void FreeVertices();
    void SyncElement(CanvasElement& element, uint32_t bits, int32_t maskKind, bool unmask);
    // Marks the canvas's hierarchy dirty and then each parent canvas's while the one just
    // marked holds no element record.
    static void MarkHierarchyDirtyUpwards(Canvas* canvas);

    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    UIVertex* m_Vertices = nullptr;
    int32_t m_VertexCount = 0;
    InstanceID m_Material = 0;
    InstanceID m_MaskMaterial = 0;
    InstanceID m_UnmaskMaterial = 0;
    InstanceID m_Texture = 0;
    uint32_t m_DirtyBits = 0;
    bool m_IsMask = false;
    bool m_MovedWithCanvas = false;
    // Kept by id: a canvas may go while renderers below it stay.
    InstanceID m_Canvas = 0;
    CanvasElementRegistration m_Primary;
    CanvasElementRegistration m_Unmask;
};
} // namespace UI
