// The clippable mesh view: a textured quad sized so that its texture shows one texel per
// screen pixel under its render camera, cut by a world-space clipping rectangle without
// stretching (the visible part shows the matching part of the texture). Over the view base
// (Presenters.h), the texture and clipping contracts and the script side's meshes.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Game/Framework/View.h"
#include "ScriptEngine/Mesh.h"

class ClippableMeshView : public MBView, public virtual Corvane::UI::UITexture, public virtual Clippable
{
    SCRIPT_CLASS(ClippableMeshView, MBView, kGameAssemblyName, "", "ClippableMeshView")
public:
    RevazErevav::Camera* get_renderCamera();
    void set_renderCamera(RevazErevav::Camera* value) { m_renderCamera = value; }

    void Awake();
    void Init() { Init(false); }
    // Takes the shared material's texture, makes the mesh once and sizes the quad for it; only
    // once unless forced.
    void Init(bool force);
    bool get_IsActive() { return m_isActive; }
    void set_IsActive(bool value);
    // The renderer draws only while the view is active, not hidden and not clipped away.
    void Hide(bool tf);

    // The view reset: back to the first texture, unclipped.
    void Reset() override { Reset(false); }
    void Reset(bool force);
    void ResetTexture() { static_cast<View*>(this)->Reset(); }
    RevazErevav::Texture* get_UITexture() { return GetTexture(); }
    void set_UITexture(RevazErevav::Texture* value) { UpdateTexture(value); }
    RevazErevav::Texture* GetTexture();
    // Shows the texture without resizing the quad.
    void UpdateTexture(RevazErevav::Texture* t) override;
    virtual Corvane::Util::Rect3D get_ClippingRect() { return m_clippingRect; }
    void set_ClippingRect(Corvane::Util::Rect3D value) override;
    void Unclip() override;

    RevazErevav::MeshFilter* m_meshFilter = nullptr;
    RevazErevav::MeshRenderer* m_meshRenderer = nullptr;
    float m_overrideTextureWidth = 0.0f;
    float m_overrideTextureHeight = 0.0f;
    bool m_isActive = false;
    RevazErevav::Camera* m_renderCamera = nullptr;
    RevazErevav::Texture* m_initTexture = nullptr;
    ScriptArrayOf<RevazErevav::Vector3>* m_vertices = ScriptNewArray<RevazErevav::Vector3>(4);
    bool m_clipped100Pct = false;
    bool m_init = false;
    bool m_meshInit = false;
    bool m_facesInit = false;
    float m_width = 0.0f;
    float m_height = 0.0f;
    Corvane::Util::Rect3D m_clippingRect{};
    RevazErevav::Rect m_localClipRect{};
    RevazErevav::Vector2 m_topLeft{};
    RevazErevav::Vector2 m_bottomRight{};
    RevazErevav::Mesh* m_mesh = nullptr;

protected:
    // The quad w x h world units, centred on the object's origin, unclipped.
    void SetSize(float w, float h);

private:
    RevazErevav::MeshRenderer* get_meshRenderer();
    RevazErevav::MeshFilter* get_meshFilter();
    void SizeFor(RevazErevav::Texture* t);
    void MakeMesh();
    // Cuts the quad by a rectangle in the object's local space.
    void Clip(RevazErevav::Rect c);
    // The quad from its top-left and bottom-right corners, each edge cut by its fraction of
    // the full size; any fraction of 1 or more hides it and keeps the last shape.
    void Rebuild(RevazErevav::Vector2 topLeft, RevazErevav::Vector2 bottomRight, float cl, float cr, float ct,
                 float cb);
};
