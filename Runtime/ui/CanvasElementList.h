// The records a canvas batches: the UI vertex canvas renderers hold, one element record per
// registration, and the canvas's element list (the handles back to the registrations, the
// element records, the world-to-canvas matrix and the rebatch and hierarchy-dirty flags).
// Plain data over the core's math and bounds.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/math/Vector4.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

namespace UI
{
// Hidden, not saved, not editable: the objects the UI makes for itself (batched meshes, the
// stencil materials, the default materials).
constexpr uint32_t kHiddenEngineObjectFlags = 13;

// One vertex as the script side hands it over (the same packed 60 bytes as its UIVertex).
// Vertex lists hold quads: bottom-left, top-left, top-right, bottom-right.
struct UIVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv0;
    Vector2f uv1;
    Vector4f tangent;
};
static_assert(sizeof(UIVertex) == 60, "the script side's packed record");

enum CanvasMaskKind : int32_t
{
    kCanvasElementNormal = 0,
    kCanvasElementMask = 1,
    kCanvasElementUnmask = 2,
};

// What the batcher reads of one registration.
struct CanvasElement
{
    InstanceID material = 0;
    InstanceID texture = 0;
    // A normal element's own index; an unmask element's mask's primary element (-1: none).
    int32_t orderIndex = 0;
    Matrix4x4f elementToCanvas = kIdentityMatrix4x4f;
    MinMaxAABB localBounds = MinMaxAABB::Empty();
    Rectf canvasRect;
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    float groupAlpha = 1.0f;
    // The renderer's own buffer, not copied.
    const UIVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    int32_t maskKind = kCanvasElementNormal;
    // Stands for a nested canvas, drawn in its place.
    bool nestedCanvas = false;
};

class CanvasElementList;

// A renderer's place in a list: none/-1/-1/-1 while unregistered. The depth is the drawing
// order within the canvas's sorting tree.
struct CanvasElementRegistration
{
    CanvasElementList* list = nullptr;
    int32_t elementIndex = -1;
    int32_t handleIndex = -1;
    int32_t depth = -1;

    bool IsRegistered() const { return list != nullptr; }
    void Reset() { *this = CanvasElementRegistration(); }
};

class CanvasElementList
{
public:
    CanvasElementList() = default;
    ~CanvasElementList() { Destroy(); }
    CanvasElementList(const CanvasElementList&) = delete;
    CanvasElementList& operator=(const CanvasElementList&) = delete;

    // A new element record (defaults) and a handle to the registration; both flags set.
    void Register(CanvasElementRegistration& registration);
    // The handle empties and the registration resets; the record stays until the next rebuild.
    void Unregister(CanvasElementRegistration& registration);
    // Resets every registration still held and empties the list, keeping the storage.
    void Clear();
    // The same, and the storage freed.
    void Destroy();
    // An element without a registration (a nested canvas's placeholder); its index.
    int32_t AppendElement(const CanvasElement& element);

    int32_t GetElementCount() const { return static_cast<int32_t>(m_Elements.size()); }
    CanvasElement& GetElement(int32_t index) { return m_Elements[index]; }
    CanvasElement* GetElements() { return m_Elements.data(); }
    int32_t GetHandleCount() const { return static_cast<int32_t>(m_Handles.size()); }
    CanvasElementRegistration* GetHandle(int32_t index) const { return m_Handles[index]; }

    const Matrix4x4f& GetWorldToCanvasMatrix() const { return m_WorldToCanvas; }
    void SetWorldToCanvasMatrix(const Matrix4x4f& matrix) { m_WorldToCanvas = matrix; }

    bool NeedsRebatch() const { return m_Rebatch; }
    void SetRebatch(bool value) { m_Rebatch = value; }
    bool IsHierarchyDirty() const { return m_HierarchyDirty; }
    void SetHierarchyDirty(bool value) { m_HierarchyDirty = value; }

private:
    void ResetRegistrations();

    Matrix4x4f m_WorldToCanvas = kIdentityMatrix4x4f;
    std::vector<CanvasElementRegistration*> m_Handles;
    std::vector<CanvasElement> m_Elements;
    bool m_Rebatch = false;
    bool m_HierarchyDirty = false;
};
} // namespace UI
