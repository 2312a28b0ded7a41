// UIDrawCall: one batch of the interface, on a game object of its own with a mesh filter, a mesh
// renderer, a mesh and a private material. Its panel appends the panel-space quads of neighbouring
// widgets of one material, texture and shader into the vertex lists and calls `UpdateGeometry`,
// which hands the lists' arrays to the mesh as they are (trimmed only when they disagree or are
// far too long) with an index buffer shared through a small cache. The private material takes the
// clipped variant of the shader for the number of clipping panels around it, found by name, and
// receives their clip rectangles before each render. Released draw calls are pooled while playing.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

class UIPanel;

// Called before each render with the material about to be used.
class UIDrawCallOnRenderCallback : public ScriptDelegateOf<void(RevazErevav::Material*)>
{
    SCRIPT_CLASS(UIDrawCallOnRenderCallback, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                 "UIDrawCall/OnRenderCallback")
};

class UIDrawCall : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIDrawCall, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIDrawCall")
public:
    using Vector2 = RevazErevav::Vector2;
    using Vector3 = RevazErevav::Vector3;
    using Vector4 = RevazErevav::Vector4;
    using Color32 = RevazErevav::Color32;
    using Material = RevazErevav::Material;
    using Shader = RevazErevav::Shader;
    using Texture = RevazErevav::Texture;
    using OnRenderCallback = UIDrawCallOnRenderCallback;

    // There is no member 2.
    enum class Clipping : int32_t
    {
        None = 0,
        TextureMask = 1,
        SoftClip = 3,
        ConstrainButDontClip = 4,
    };

    static constexpr int32_t maxIndexBufferCache = 10;

    UIDrawCall();

    int32_t widgetCount;
    int32_t depthStart;
    int32_t depthEnd;
    RevazErevav::ObjectRef<UIPanel> manager;
    RevazErevav::ObjectRef<UIPanel> panel;
    RevazErevav::ObjectRef<RevazErevav::Texture2D> clipTexture;
    bool alwaysOnScreen;
    BetterList<Vector3>* verts;
    BetterList<Vector3>* norms;
    BetterList<Vector4>* tans;
    BetterList<Vector2>* uvs;
    BetterList<Color32>* cols;

private:
    RevazErevav::ObjectRef<Material> mMaterial;
    RevazErevav::ObjectRef<Texture> mTexture;
    RevazErevav::ObjectRef<Shader> mShader;
    int32_t mClipCount;
    RevazErevav::ObjectRef<RevazErevav::Transform> mTrans;
    RevazErevav::ObjectRef<RevazErevav::Mesh> mMesh;
    RevazErevav::ObjectRef<RevazErevav::MeshFilter> mFilter;
    RevazErevav::ObjectRef<RevazErevav::MeshRenderer> mRenderer;
    RevazErevav::ObjectRef<Material> mDynamicMat;
    ScriptArrayOf<int32_t>* mIndices;
    bool mRebuildMat;
    bool mLegacyShader;
    int32_t mRenderQueue;
    int32_t mTriangles;

public:
    bool isDirty;

private:
    bool mTextureClip;
    // The shader asked for through `shader`; mShader holds the variant in use. Kept apart so a
    // failed variant lookup neither loses the request nor stops batches from matching.
    RevazErevav::ObjectRef<Shader> mRequestedShader;
    // The base name whose missing variant was reported, so it is reported once.
    ScriptString* mMissingVariant;

public:
    OnRenderCallback* onRender;

    static inline BetterList<UIDrawCall*>* mActiveList = nullptr;
    static inline BetterList<UIDrawCall*>* mInactiveList = nullptr;
    static inline BetterList<ScriptArrayOf<int32_t>*>* mCache = nullptr;
    static inline ScriptArrayOf<int32_t>* ClipRange = nullptr;
    static inline ScriptArrayOf<int32_t>* ClipArgs = nullptr;

    static BetterList<UIDrawCall*>* get_list() { return get_activeList(); }
    static BetterList<UIDrawCall*>* get_activeList();
    static BetterList<UIDrawCall*>* get_inactiveList();

    int32_t get_renderQueue() const { return mRenderQueue; }
    void set_renderQueue(int32_t value);
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);
    int32_t get_finalRenderQueue();
    RevazErevav::Transform* get_cachedTransform();
    Material* get_baseMaterial() const { return mMaterial.Get(); }
    void set_baseMaterial(Material* value);
    Material* get_dynamicMaterial() const { return mDynamicMat.Get(); }
    Texture* get_mainTexture() const { return mTexture.Get(); }
    void set_mainTexture(Texture* value);
    // The shader asked for; the material may draw with its clipped variant.
    Shader* get_shader() const { return mRequestedShader.Get(); }
    void set_shader(Shader* value);
    int32_t get_triangles();
    bool get_isClipped() const { return mClipCount != 0; }

    // Turns the vertex lists into the mesh, then empties them (their arrays stay).
    void UpdateGeometry(int32_t count);

    static UIDrawCall* Create(UIPanel* panel, Material* mat, Texture* tex, Shader* shader);
    static void Destroy(UIDrawCall* dc);
    // Deactivates (while playing) or destroys every active draw call; while playing they join the
    // inactive list so that nothing is lost.
    static void ClearAll();
    static void ReleaseInactive();
    static void ReleaseAll();
    static int32_t Count(UIPanel* panel);

    // The engine's messages.
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnWillRenderObject();

private:
    static UIDrawCall* Create(ScriptString* name, UIPanel* pan, Material* mat, Texture* tex, Shader* shader);
    static UIDrawCall* Create(ScriptString* name);
    static ScriptArrayOf<int32_t>* GenerateCachedIndexBuffer(int32_t vertexCount, int32_t indexCount);
    static void CachePropertyIds();

    void CreateMaterial();
    Material* RebuildMaterial();
    void UpdateMaterials();
    void SetClipping(int32_t index, Vector4 cr, Vector2 soft, float angle);
};
SCRIPT_ENUM(UIDrawCall::Clipping, kInterfaceToolkitAssemblyName, "", "UIDrawCall/Clipping");
