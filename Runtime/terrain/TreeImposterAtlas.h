// TreeImposterAtlas: one picture of every tree prototype, seen from the current view direction,
// side by side in a render texture, for the billboards of far trees. The tree renderer makes one
// per tree database, refreshes it before drawing billboards (it re-renders only when the view
// angles moved by 0.1 degree or more, or the texture lost its surfaces) and maps billboard quads
// onto its areas; it also gives the billboard factors for trees seen from above. Renders through
// a hidden imposter camera. Uses the tree prototypes, the camera, materials and render textures.
#pragma once

#include <vector>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Rect.h"

class Camera;
class GameObject;
class RenderTexture;
class TreeDatabase;
class TreePrototypeData;

class TreeImposterAtlas
{
public:
    static constexpr int kUnitHeight = 256;
    static constexpr int kMaximumWidth = 2048;

    explicit TreeImposterAtlas(const TreeDatabase& database);
    ~TreeImposterAtlas();
    TreeImposterAtlas(const TreeImposterAtlas&) = delete;
    TreeImposterAtlas& operator=(const TreeImposterAtlas&) = delete;

    // True when the texture was replaced in this call (users bind it again).
    bool UpdateForCamera(Camera& camera);
    // The offset factor and the fade factor (at least 0.1) of the last refresh's pitch.
    void GetBillboardFactors(float& offsetFactor, float& fadeFactor) const;

    // One area (0..1 of the texture) per prototype, in prototype order.
    const std::vector<Rectf>& GetAreas() const { return m_Areas; }
    RenderTexture* GetTexture() const { return m_Texture; }
    // The imposter camera's camera-to-world matrix at the last refresh: its first three
    // columns are the billboards' right, up and front vectors.
    const Matrix4x4f& GetCameraToWorld() const { return m_CameraToWorld; }
    Camera* GetImposterCamera() const { return m_Camera; }

    // The texture's width for the prototypes' aspect ratios (power of two nearest the strips'
    // sum, at most 2048), with their areas.
    static int LayOut(const std::vector<float>& aspectRatios, std::vector<Rectf>& areas);

private:
    static RenderTexture* CreateTexture(int width, int height);
    void RenderPrototype(const Rectf& area, const TreePrototypeData& prototype);

    const TreeDatabase& m_TreeDatabase;
    std::vector<Rectf> m_Areas;
    GameObject* m_CameraObject = nullptr;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    float m_LastAngleX;
    float m_LastAngleY;
    Matrix4x4f m_CameraToWorld;
};
