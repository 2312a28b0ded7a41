/*
 * Turns lists of quads into a drawn mesh and keeps the objects that do so in a shared active list
 * and a shared inactive list. Create takes an object from the inactive list or makes one, and the
 * caller then sets `panel` and fills the vertex lists. UpdateGeometry uploads those lists and ends
 * in UpdateMaterials, which builds the private material when something it depends on has changed.
 * OnWillRenderObject repeats that check before each render and then writes the clip values.
 * `panel` must be set before either of them runs, because the clip count and clip mode are read
 * from it.
 */
#include "Kits/InterfaceToolkit/Internal/UIDrawCall.h"

#include <cmath>
#include <string>

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Quaternion.h"

using RevazErevav::GameObject;
using RevazErevav::HideFlags;
using RevazErevav::Mesh;
using RevazErevav::MeshFilter;
using RevazErevav::MeshRenderer;
using RevazErevav::Object;
using RevazErevav::Transform;

namespace
{
// False for null and for an object the engine has already destroyed, which a plain pointer test
// would not notice. The cast is there because op_Implicit takes a non-const pointer.
bool DrawCallLive(const Object* obj)
{
    return Object::op_Implicit(const_cast<Object*>(obj));
}

ScriptString* DrawCallText(const std::string& text)
{
    return ScriptRuntime::StringNewUTF8(text.c_str());
}

// Null gives an empty string, so a message that was never set compares unequal to any real one.
std::string DrawCallUTF8(ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. `from` must not be empty.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// "GUI/Text Shader" is the text shader; a level suffix (" 1" to " 9"), "Hidden/" and the clip
// suffixes come off, leaving the unclipped shader's name.
std::string BaseShaderName(std::string name)
{
    ReplaceAll(name, "GUI/Text Shader", "Unlit/Text");
    // "Hidden/Unlit/Text 2" loses " 2" here and "Hidden/" below, leaving "Unlit/Text". A shader
    // that is already a clipped variant thus yields the same base as its plain form, and suffixes
    // do not pile up when a new variant name is built.
    if (name.size() > 2 && name[name.size() - 2] == ' ' && name.back() >= '1' && name.back() <= '9')
        name.resize(name.size() - 2);
    if (name.rfind("Hidden/", 0) == 0)
        name.erase(0, 7);
    ReplaceAll(name, " (SoftClip)", "");
    ReplaceAll(name, " (TextureClip)", "");
    return name;
}

RevazErevav::Shader* FindShader(const std::string& name)
{
    return RevazErevav::Shader::Find(DrawCallText(name));
}

// The length of the backing array, which can exceed `size`, the number of entries in use. A list
// without an array counts as 0.
template <class T>
int32_t ArrayLength(BetterList<T>* list)
{
    return list->buffer != nullptr ? list->buffer->GetLength() : 0;
}

// Brings an angle in degrees into -180 to 180, both ends included: 350 becomes -10 and -340
// becomes 20.
float WrapAngle(float angle)
{
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

// Softness not above 0 gives a hard edge.
RevazErevav::Vector2 Sharpness(RevazErevav::Vector4 cr, RevazErevav::Vector2 soft)
{
    // The extent is divided by the softness on each axis, so an extent of 200 with a softness of
    // 20 gives 10, and a wider soft edge gives a smaller value.
    return RevazErevav::Vector2(soft.x > 0.0f ? cr.z / soft.x : 1000.0f, soft.y > 0.0f ? cr.w / soft.y : 1000.0f);
}
}

// depthStart begins at the largest int and depthEnd at the smallest, an empty range that the first
// real depth narrows from both sides. The smallest is written as a subtraction because 2147483648
// does not fit an int literal.
UIDrawCall::UIDrawCall()
    : widgetCount(0), depthStart(2147483647), depthEnd(-2147483647 - 1), alwaysOnScreen(false),
      verts(ScriptNew<BetterList<Vector3>>()), norms(ScriptNew<BetterList<Vector3>>()),
      tans(ScriptNew<BetterList<Vector4>>()), uvs(ScriptNew<BetterList<Vector2>>()),
      cols(ScriptNew<BetterList<Color32>>()), mClipCount(0), mIndices(nullptr), mRebuildMat(true),
      mLegacyShader(false), mRenderQueue(3000), mTriangles(0), isDirty(false), mTextureClip(false),
      mMissingVariant(nullptr), onRender(nullptr)
{
}

// Made on first use, so code here goes through the getter and not the field, which may still be
// null.
BetterList<UIDrawCall*>* UIDrawCall::get_activeList()
{
    if (mActiveList == nullptr)
        mActiveList = ScriptNew<BetterList<UIDrawCall*>>();
    return mActiveList;
}

BetterList<UIDrawCall*>* UIDrawCall::get_inactiveList()
{
    if (mInactiveList == nullptr)
        mInactiveList = ScriptNew<BetterList<UIDrawCall*>>();
    return mInactiveList;
}

// Kept in the field as well as on the material, since RebuildMaterial has to put it on each new
// material.
void UIDrawCall::set_renderQueue(int32_t value)
{
    if (mRenderQueue != value)
    {
        mRenderQueue = value;
        if (mDynamicMat)
            mDynamicMat->set_renderQueue(value);
    }
}

// Reads 0 as long as UpdateGeometry has not yet found or added a renderer.
int32_t UIDrawCall::get_sortingOrder()
{
    return mRenderer ? mRenderer->get_sortingOrder() : 0;
}

void UIDrawCall::set_sortingOrder(int32_t value)
{
    if (mRenderer && mRenderer->get_sortingOrder() != value)
        mRenderer->set_sortingOrder(value);
}

// The live material's own queue wins over the stored one, so a change made directly on the
// material shows up here.
int32_t UIDrawCall::get_finalRenderQueue()
{
    return mDynamicMat ? mDynamicMat->get_renderQueue() : mRenderQueue;
}

Transform* UIDrawCall::get_cachedTransform()
{
    if (!mTrans)
        mTrans = get_transform();
    return mTrans.Get();
}

// Only marks the private material as outdated. The rebuild waits for UpdateMaterials, because
// CreateMaterial needs `panel`, which may not be set yet when Create calls this.
void UIDrawCall::set_baseMaterial(Material* value)
{
    if (!(mMaterial == RevazErevav::ObjectRef<Material>(value)))
    {
        mMaterial = value;
        mRebuildMat = true;
    }
}

// A texture change needs no rebuild: it goes straight to the live material, and RebuildMaterial
// applies the stored one to later materials.
void UIDrawCall::set_mainTexture(Texture* value)
{
    mTexture = value;
    if (mDynamicMat)
        mDynamicMat->set_mainTexture(value);
}

void UIDrawCall::set_shader(Shader* value)
{
    if (!(mRequestedShader == RevazErevav::ObjectRef<Shader>(value)))
    {
        mRequestedShader = value;
        mRebuildMat = true;
    }
}

int32_t UIDrawCall::get_triangles()
{
    return mMesh ? mTriangles : 0;
}

// ClipRange doubles as the "already done" flag, so both arrays must be filled in the same call.
// Their length of 4 is also the limit on clip levels that SetClipping checks against.
void UIDrawCall::CachePropertyIds()
{
    if (ClipRange != nullptr)
        return;
    ClipRange = ScriptNewArray<int32_t>(4);
    ClipArgs = ScriptNewArray<int32_t>(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        (*ClipRange)[i] = RevazErevav::Shader::PropertyToID(DrawCallText("_ClipRange" + std::to_string(i)));
        (*ClipArgs)[i] = RevazErevav::Shader::PropertyToID(DrawCallText("_ClipArgs" + std::to_string(i)));
    }
}

// Picks a shader by name and builds the private material from it. The clip state recorded first is
// what UpdateMaterials later compares with the panel to decide on a rebuild. The previous material
// is overwritten without being released, so RebuildMaterial must destroy it beforehand.
void UIDrawCall::CreateMaterial()
{
    mTextureClip = false;
    mLegacyShader = false;
    mClipCount = panel->get_clipCount();

    // The name comes from the requested shader, else from the base material's shader, else from
    // this default.
    std::string name = "Unlit/Transparent Colored";
    if (mRequestedShader)
        name = DrawCallUTF8(mRequestedShader->get_name());
    else if (mMaterial && DrawCallLive(mMaterial->get_shader()))
        name = DrawCallUTF8(mMaterial->get_shader()->get_name());
    const std::string base = BaseShaderName(name);
    const std::string levels = std::to_string(mClipCount);

    Shader* variant = nullptr;
    if (panel->get_clipping() == Clipping::TextureMask)
    {
        mTextureClip = true;
        variant = FindShader("Hidden/" + base + " (TextureClip)");
    }
    else if (mClipCount != 0)
    {
        // With base "Unlit/Text" and two clipping panels this tries "Hidden/Unlit/Text 2", then
        // "Unlit/Text 2". Only a single clip level may fall back further to "Unlit/Text
        // (SoftClip)", which takes its rectangle in another way, as the last branch of
        // OnWillRenderObject shows.
        variant = FindShader("Hidden/" + base + " " + levels);
        if (!DrawCallLive(variant))
            variant = FindShader(base + " " + levels);
        if (!DrawCallLive(variant) && mClipCount == 1)
        {
            mLegacyShader = true;
            variant = FindShader(base + " (SoftClip)");
        }
    }
    else
        variant = FindShader(base);

    const bool clipped = mTextureClip || mClipCount != 0;
    if (!DrawCallLive(variant) && clipped)
    {
        // Without its clipped variant the batch draws unclipped with the shader it asked for.
        mLegacyShader = false;
        mTextureClip = false;
        const std::string message =
            base + " shader doesn't have a clipped shader version for " + levels + " clip regions";
        // Rebuilds can recur, so the same message is logged once in a row. Only the latest message
        // is remembered, and a different base or clip count logs again.
        if (DrawCallUTF8(mMissingVariant) != message)
        {
            mMissingVariant = DrawCallText(message);
            RevazErevav::Debug::LogError(mMissingVariant);
        }
        variant = mRequestedShader ? mRequestedShader.Get() : FindShader(base);
    }
    mShader = variant;

    // The base material is copied and never changed itself, since other draw calls may share it.
    // If no shader was found, the copy keeps the one it came with.
    if (mMaterial)
    {
        auto* copy = ScriptNew<Material>(mMaterial.Get());
        copy->set_name(DrawCallText("[RIRI] " + DrawCallUTF8(mMaterial->get_name())));
        copy->set_hideFlags(static_cast<HideFlags>(12));
        copy->CopyPropertiesFromMaterial(mMaterial.Get());
        ScriptArrayOf<ScriptString*>* keywords = mMaterial->get_shaderKeywords();
        for (int32_t i = 0; keywords != nullptr && i < keywords->GetLength(); ++i)
            copy->EnableKeyword((*keywords)[i]);
        if (mShader)
            copy->set_shader(mShader.Get());
        mDynamicMat = copy;
    }
    else if (mShader)
    {
        auto* made = ScriptNew<Material>(mShader.Get());
        made->set_name(DrawCallText("[RIRI] " + DrawCallUTF8(mShader->get_name())));
        made->set_hideFlags(static_cast<HideFlags>(12));
        mDynamicMat = made;
    }
    else
        mDynamicMat = nullptr;
}

// The old material goes first, because CreateMaterial replaces the only reference this object
// holds to it. The new one knows neither queue nor texture, so both are applied again. A null
// texture is skipped, which leaves a copied material with its own.
UIDrawCall::Material* UIDrawCall::RebuildMaterial()
{
    RIRITools::Destroy(mDynamicMat.Get());
    CreateMaterial();
    if (mDynamicMat)
    {
        mDynamicMat->set_renderQueue(mRenderQueue);
        if (mTexture)
            mDynamicMat->set_mainTexture(mTexture.Get());
    }
    if (mRenderer)
    {
        auto* materials = ScriptNewArray<Material*>(1);
        (*materials)[0] = mDynamicMat.Get();
        mRenderer->set_sharedMaterials(materials);
    }
    return mDynamicMat.Get();
}

// Rebuilds when a setter or OnEnable asked for it, when there is no material, or when the panel's
// clipping no longer matches what CreateMaterial recorded.
void UIDrawCall::UpdateMaterials()
{
    if (mRebuildMat || !mDynamicMat || mClipCount != panel->get_clipCount() ||
        mTextureClip != (panel->get_clipping() == Clipping::TextureMask))
    {
        RebuildMaterial();
        mRebuildMat = false;
    }
    else if (mRenderer && !(RevazErevav::ObjectRef<Material>(mRenderer->get_sharedMaterial()) == mDynamicMat))
    {
        // The material is still valid but the renderer shows a different one, so it is only
        // assigned again, without the cost of a rebuild.
        auto* materials = ScriptNewArray<Material*>(1);
        (*materials)[0] = mDynamicMat.Get();
        mRenderer->set_sharedMaterials(materials);
    }
}

// The three main lists must hold the same number of entries, a positive multiple of 4. Otherwise,
// empty lists included, the old mesh is cleared so it does not stay on screen, and an error is
// logged. All five lists are emptied on every path, so the next fill starts from nothing.
void UIDrawCall::UpdateGeometry(int32_t count)
{
    widgetCount = count;
    const int32_t vertexCount = verts->size;

    if (vertexCount > 0 && vertexCount == uvs->size && vertexCount == cols->size && vertexCount % 4 == 0)
    {
        if (!mFilter)
            mFilter = GetComponent<MeshFilter>();
        if (!mFilter)
            mFilter = get_gameObject()->AddComponent<MeshFilter>();

        if (vertexCount < 65000)
        {
            // Each quad has 4 vertices, 2 triangles and 6 indices: 8 vertices give 12 indices, and
            // 4 in mTriangles below.
            const int32_t indexCount = (vertexCount >> 1) * 3;
            // Index contents depend on the vertex count alone, so indices of the right length can
            // stay on the mesh unless it is new or gets cleared below.
            bool setIndices = mIndices == nullptr || mIndices->GetLength() != indexCount;

            if (!mMesh)
            {
                Mesh* mesh = ScriptNew<Mesh>();
                mesh->set_hideFlags(HideFlags::DontSave);
                mesh->set_name(DrawCallText(mMaterial ? "[RIRI] " + DrawCallUTF8(mMaterial->get_name()) : "[RIRI] Mesh"));
                mesh->MarkDynamic();
                mMesh = mesh;
                setIndices = true;
            }

            const int32_t length = ArrayLength(verts);
            // Untrimmed arrays go to the mesh whole, so they must all have one length. Trimming
            // also applies when less than half of the array is used: 40 vertices in an array of
            // 128 are trimmed, as 80 is below 128, while 70 are not. A panel with a non-automatic
            // render queue trims whenever the mesh's vertex count differs from the array length.
            const bool trim = ArrayLength(uvs) != length || ArrayLength(cols) != length ||
                              (norms->buffer != nullptr && ArrayLength(norms) != length) ||
                              (tans->buffer != nullptr && ArrayLength(tans) != length) ||
                              (panel && panel->renderQueue != UIPanel::RenderQueue::Automatic &&
                               (!mMesh || mMesh->get_vertexCount() != length)) ||
                              vertexCount * 2 < length;
            mTriangles = vertexCount >> 1;
            const bool withNormals = norms->size > 0;

            // An array can be longer than 65000 even though the vertices in use are fewer, so here
            // exact copies are uploaded. Only a trim or a changed vertex count clears the mesh,
            // otherwise its indices stay.
            if (trim || length > 65000)
            {
                if (trim || mMesh->get_vertexCount() != vertexCount)
                {
                    mMesh->Clear();
                    setIndices = true;
                }
                mMesh->set_vertices(verts->ToArray());
                mMesh->set_uv(uvs->ToArray());
                mMesh->set_colors32(cols->ToArray());
                if (withNormals)
                {
                    mMesh->set_normals(norms->ToArray());
                    mMesh->set_tangents(tans->ToArray());
                }
            }
            else
            {
                // The comparison is with the array length, since that is what was uploaded last
                // time. A mesh emptied by a failed update has 0 vertices, so it also comes through
                // here and gets its indices back.
                if (mMesh->get_vertexCount() != length)
                {
                    mMesh->Clear();
                    setIndices = true;
                }
                // The entries past the count are never indexed.
                mMesh->set_vertices(verts->buffer);
                mMesh->set_uv(uvs->buffer);
                mMesh->set_colors32(cols->buffer);
                if (withNormals)
                {
                    mMesh->set_normals(norms->buffer);
                    mMesh->set_tangents(tans->buffer);
                }
            }

            if (setIndices)
            {
                // Clearing the mesh removes its triangles too. This comes after the vertices
                // because indices must refer to vertices that already exist.
                mIndices = GenerateCachedIndexBuffer(vertexCount, indexCount);
                mMesh->set_triangles(mIndices);
            }
            // A draw call flagged as always on screen keeps its old bounds to save the work,
            // except after a trim.
            if (trim || !alwaysOnScreen)
                mMesh->RecalculateBounds();
            mFilter->set_mesh(mMesh.Get());
        }
        else
        {
            mTriangles = 0;
            if (DrawCallLive(mFilter->get_sharedMesh()))
                mFilter->get_sharedMesh()->Clear();
            RevazErevav::Debug::LogError(DrawCallText("Too many vertices on one panel: " + std::to_string(vertexCount)));
        }

        // An existing component is looked up before one is added, and this must come before
        // UpdateMaterials, which assigns the material to the renderer.
        if (!mRenderer)
            mRenderer = GetComponent<MeshRenderer>();
        if (!mRenderer)
            mRenderer = get_gameObject()->AddComponent<MeshRenderer>();
        UpdateMaterials();
    }
    else
    {
        if (mFilter && DrawCallLive(mFilter->get_sharedMesh()))
            mFilter->get_sharedMesh()->Clear();
        RevazErevav::Debug::LogError(
            DrawCallText("UIWidgets must fill the buffer with 4 vertices per quad. Found " + std::to_string(vertexCount)));
    }

    verts->Clear();
    uvs->Clear();
    cols->Clear();
    norms->Clear();
    tans->Clear();
}

// Returns an array shared by every draw call with the same index count, so nobody may write to it.
ScriptArrayOf<int32_t>* UIDrawCall::GenerateCachedIndexBuffer(int32_t vertexCount, int32_t indexCount)
{
    if (mCache == nullptr)
        mCache = ScriptNew<BetterList<ScriptArrayOf<int32_t>*>>();
    for (int32_t i = 0; i < mCache->size; ++i)
    {
        ScriptArrayOf<int32_t>* cached = (*mCache->buffer)[i];
        if (cached != nullptr && cached->GetLength() == indexCount)
            return cached;
    }
    auto* indices = ScriptNewArray<int32_t>(indexCount);
    int32_t at = 0;
    // The second quad, at v = 4, produces 4, 5, 6, 6, 7, 4: two triangles sharing the diagonal
    // from its first to its third corner.
    for (int32_t v = 0; v < vertexCount; v += 4)
    {
        (*indices)[at++] = v;
        (*indices)[at++] = v + 1;
        (*indices)[at++] = v + 2;
        (*indices)[at++] = v + 2;
        (*indices)[at++] = v + 3;
        (*indices)[at++] = v;
    }
    // The oldest entry is dropped only once the size exceeds 10, so the cache holds at most 11
    // arrays. A draw call still using a dropped array keeps it through mIndices.
    if (mCache->size > maxIndexBufferCache)
        mCache->RemoveAt(0);
    mCache->Add(indices);
    return indices;
}

// OnDisable destroyed the private material, so a draw call coming back from the inactive list
// needs a new one.
void UIDrawCall::OnEnable()
{
    mRebuildMat = true;
}

// Also runs when a draw call goes to the inactive list, and drops the references to its former
// panel, material and textures. The renderer is emptied before the private material is destroyed,
// so it does not hold on to a dead one. The mesh, filter and renderer stay for the next use.
void UIDrawCall::OnDisable()
{
    depthStart = 2147483647;
    depthEnd = -2147483647 - 1;
    panel = nullptr;
    clipTexture = nullptr;
    manager = nullptr;
    mMaterial = nullptr;
    mTexture = nullptr;
    if (mRenderer)
        mRenderer->set_sharedMaterials(ScriptNewArray<Material*>(0));
    RIRITools::Destroy(mDynamicMat.Get());
    mDynamicMat = nullptr;
}

// The mesh outlives OnDisable so that a reused draw call can fill it again. It is released here.
void UIDrawCall::OnDestroy()
{
    RIRITools::Destroy(mMesh.Get());
    mMesh = nullptr;
}

// The clipping may have changed since the last UpdateGeometry, so the material is checked first
// and may be replaced. The callback therefore gets the current one, and it runs before the clip
// values are written, which override any it sets for the same properties.
void UIDrawCall::OnWillRenderObject()
{
    UpdateMaterials();
    if (onRender != nullptr)
        onRender->Invoke(mDynamicMat ? mDynamicMat.Get() : mMaterial.Get());
    if (!mDynamicMat || mClipCount == 0)
        return;

    CachePropertyIds();
    if (mTextureClip)
    {
        const Vector4 cr = panel->drawCallClipRange;
        // The values hold an offset and a scale that map the rectangle's edges to -1 and 1. A
        // range of (100, 50, 200, 100) gives (-0.5, -0.5, 0.005, 0.01), so x = 300 becomes 300 *
        // 0.005 - 0.5 = 1. The range's z and w are divisors and must not be 0.
        mDynamicMat->SetVector((*ClipRange)[0], Vector4(-cr.x / cr.z, -cr.y / cr.w, 1.0f / cr.z, 1.0f / cr.w));
        mDynamicMat->SetTexture(DrawCallText("_ClipTex"), clipTexture.Get());
    }
    else if (!mLegacyShader)
    {
        UIPanel* currentPanel = panel.Get();
        // Walks from the own panel up through its parents. `level` advances only on panels that
        // clip, so the innermost clipping panel gets index 0 and the indices have no gaps.
        for (int32_t level = 0; DrawCallLive(currentPanel);)
        {
            if (currentPanel->get_hasClipping())
            {
                float angle = 0.0f;
                Vector4 cr = currentPanel->drawCallClipRange;
                if (currentPanel != panel.Get())
                {
                    // A parent's rectangle is in the parent's space, while the vertices are in
                    // this panel's. Subtracting this panel's position there recentres it: a centre
                    // at x = 100 with the panel at x = 30 becomes 70.
                    const Vector3 pos =
                        currentPanel->get_cachedTransform()->InverseTransformPoint(panel->get_cachedTransform()->get_position());
                    cr.x -= pos.x;
                    cr.y -= pos.y;
                    const Vector3 v0 = panel->get_cachedTransform()->get_rotation().get_eulerAngles();
                    const Vector3 v1 = currentPanel->get_cachedTransform()->get_rotation().get_eulerAngles();
                    // Wrapping keeps small differences small across the 0/360 seam: 10 against 350
                    // is 20, not -340. Only z is passed on, as a rotation within the panel's
                    // plane; x and y lead to the warning.
                    const Vector3 diff(WrapAngle(v1.x - v0.x), WrapAngle(v1.y - v0.y), WrapAngle(v1.z - v0.z));
                    if (std::fabs(diff.x) > 0.001f || std::fabs(diff.y) > 0.001f)
                        RevazErevav::Debug::LogWarning(
                            DrawCallText("Panel can only be clipped properly if X and Y rotation is left at 0"), panel.Get());
                    angle = diff.z;
                }
                SetClipping(level++, cr, currentPanel->get_clipSoftness(), angle);
            }
            currentPanel = currentPanel->get_parentPanel();
        }
    }
    else
    {
        const Vector4 cr = panel->drawCallClipRange;
        const Vector2 sharp = Sharpness(cr, panel->get_clipSoftness());
        // The same offset and scale as in the other branches, passed through the main texture's
        // offset and scale instead of a clip property.
        mDynamicMat->set_mainTextureOffset(Vector2(-cr.x / cr.z, -cr.y / cr.w));
        mDynamicMat->set_mainTextureScale(Vector2(1.0f / cr.z, 1.0f / cr.w));
        mDynamicMat->SetVector(DrawCallText("_ClipSharpness"), Vector4(sharp.x, sharp.y, 0.0f, 0.0f));
    }
}

// Levels past the length of ClipRange are ignored, so at most the four innermost clipping panels
// take effect. CachePropertyIds must have run before.
void UIDrawCall::SetClipping(int32_t index, Vector4 cr, Vector2 soft, float angle)
{
    const Vector2 sharp = Sharpness(cr, soft);
    if (index < ClipRange->GetLength())
    {
        // Converts degrees to radians with the sign reversed: an angle of 90 stores a sine of -1
        // and a cosine of about 0, and an angle of 0 stores 0 and 1.
        const float radians = angle * -0.017453292f;
        mDynamicMat->SetVector((*ClipRange)[index], Vector4(-cr.x / cr.z, -cr.y / cr.w, 1.0f / cr.z, 1.0f / cr.w));
        mDynamicMat->SetVector((*ClipArgs)[index], Vector4(sharp.x, sharp.y, std::sin(radians), std::cos(radians)));
    }
}

UIDrawCall* UIDrawCall::Create(UIPanel* panel, Material* mat, Texture* tex, Shader* shader)
{
    return Create(nullptr, panel, mat, tex, shader);
}

// Sets `manager`, which Count goes by, but not `panel`, which is left to the caller. Both are
// cleared again in OnDisable.
UIDrawCall* UIDrawCall::Create(ScriptString* name, UIPanel* pan, Material* mat, Texture* tex, Shader* shader)
{
    UIDrawCall* dc = Create(name);
    dc->get_gameObject()->set_layer(pan->get_cachedGameObject()->get_layer());
    dc->set_baseMaterial(mat);
    dc->set_mainTexture(tex);
    dc->set_shader(shader);
    dc->set_renderQueue(pan->startingRenderQueue);
    dc->set_sortingOrder(pan->get_sortingOrder());
    dc->manager = pan;
    return dc;
}

UIDrawCall* UIDrawCall::Create(ScriptString* name)
{
    // A pooled draw call whose object other code destroyed is dropped: handing it out would fail
    // every panel that asks for a batch from now on.
    BetterList<UIDrawCall*>* inactive = get_inactiveList();
    while (inactive->size > 0 && !DrawCallLive((*inactive->buffer)[inactive->size - 1]))
        inactive->Pop();
    if (inactive->size > 0)
    {
        UIDrawCall* dc = inactive->Pop();
        get_activeList()->Add(dc);
        if (name != nullptr)
            dc->set_name(name);
        // Activating the object runs OnEnable, which requests a new material. With a null name a
        // reused object keeps its old one.
        RIRITools::SetActive(dc->get_gameObject(), true);
        return dc;
    }
    GameObject* go = name != nullptr ? ScriptNew<GameObject>(name) : ScriptNew<GameObject>();
    // Keeps the object across scene loads, since the static lists that refer to it outlive a
    // scene.
    Object::DontDestroyOnLoad(go);
    UIDrawCall* dc = go->AddComponent<UIDrawCall>();
    get_activeList()->Add(dc);
    return dc;
}

// While playing, the object joins the inactive list only if it was in the active one, so a second
// call for the same draw call does not list it twice and hand it to two users.
void UIDrawCall::Destroy(UIDrawCall* dc)
{
    if (!DrawCallLive(dc))
        return;
    // Dropped so that a reused draw call does not call back into its former user.
    dc->onRender = nullptr;
    if (RevazErevav::Application::get_isPlaying())
    {
        if (get_activeList()->Remove(dc))
        {
            RIRITools::SetActive(dc->get_gameObject(), false);
            get_inactiveList()->Add(dc);
        }
    }
    else
    {
        get_activeList()->Remove(dc);
        RIRITools::Destroy(dc->get_gameObject());
    }
}

// Entries are not removed one by one; the list is emptied after the loop, so the indices stay
// valid throughout. Destroyed objects are skipped and vanish with that final clear.
void UIDrawCall::ClearAll()
{
    BetterList<UIDrawCall*>* active = get_activeList();
    const bool playing = RevazErevav::Application::get_isPlaying();
    for (int32_t i = active->size; i > 0;)
    {
        UIDrawCall* dc = (*active->buffer)[--i];
        if (!DrawCallLive(dc))
            continue;
        if (playing)
        {
            // Pooled, not only deactivated: an object in neither list would never be reused nor
            // released.
            RIRITools::SetActive(dc->get_gameObject(), false);
            get_inactiveList()->Add(dc);
        }
        else
            RIRITools::Destroy(dc->get_gameObject());
    }
    active->Clear();
}

void UIDrawCall::ReleaseInactive()
{
    BetterList<UIDrawCall*>* inactive = get_inactiveList();
    for (int32_t i = inactive->size; i > 0;)
    {
        UIDrawCall* dc = (*inactive->buffer)[--i];
        if (DrawCallLive(dc))
            RIRITools::Destroy(dc->get_gameObject());
    }
    inactive->Clear();
}

// The order matters: while playing, ClearAll moves the active draw calls into the inactive list,
// and ReleaseInactive then destroys them along with those already there.
void UIDrawCall::ReleaseAll()
{
    ClearAll();
    ReleaseInactive();
}

// Goes by `manager`, the panel passed to Create, and not by `panel`. Draw calls in the inactive
// list are not counted.
int32_t UIDrawCall::Count(UIPanel* panel)
{
    int32_t count = 0;
    BetterList<UIDrawCall*>* active = get_activeList();
    for (int32_t i = 0; i < active->size; ++i)
    {
        if ((*active->buffer)[i]->manager.Get() == panel)
            ++count;
    }
    return count;
}

SCRIPT_DELEGATE_MEMBERS(UIDrawCallOnRenderCallback);

SCRIPT_ENUM_MEMBERS(UIDrawCall::Clipping)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(TextureMask);
    SCRIPT_ENUM_MEMBER(SoftClip);
    SCRIPT_ENUM_MEMBER(ConstrainButDontClip);
}

SCRIPT_MEMBERS(UIDrawCall)
{
    SCRIPT_FIELD(widgetCount).NotSerialized();
    SCRIPT_FIELD(depthStart).NotSerialized();
    SCRIPT_FIELD(depthEnd).NotSerialized();
    SCRIPT_FIELD(manager).NotSerialized();
    SCRIPT_FIELD(panel).NotSerialized();
    SCRIPT_FIELD(clipTexture).NotSerialized();
    SCRIPT_FIELD(alwaysOnScreen).NotSerialized();
    SCRIPT_FIELD(verts).NotSerialized();
    SCRIPT_FIELD(norms).NotSerialized();
    SCRIPT_FIELD(tans).NotSerialized();
    SCRIPT_FIELD(uvs).NotSerialized();
    SCRIPT_FIELD(cols).NotSerialized();
    SCRIPT_FIELD(mMaterial).Private().NotSerialized();
    SCRIPT_FIELD(mTexture).Private().NotSerialized();
    SCRIPT_FIELD(mShader).Private().NotSerialized();
    SCRIPT_FIELD(mClipCount).Private().NotSerialized();
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_FIELD(mMesh).Private().NotSerialized();
    SCRIPT_FIELD(mFilter).Private().NotSerialized();
    SCRIPT_FIELD(mRenderer).Private().NotSerialized();
    SCRIPT_FIELD(mDynamicMat).Private().NotSerialized();
    SCRIPT_FIELD(mIndices).Private().NotSerialized();
    SCRIPT_FIELD(mRebuildMat).Private().NotSerialized();
    SCRIPT_FIELD(mLegacyShader).Private().NotSerialized();
    SCRIPT_FIELD(mRenderQueue).Private().NotSerialized();
    SCRIPT_FIELD(mTriangles).Private().NotSerialized();
    SCRIPT_FIELD(isDirty).NotSerialized();
    SCRIPT_FIELD(mTextureClip).Private().NotSerialized();
    SCRIPT_FIELD(mRequestedShader).Private().NotSerialized();
    SCRIPT_FIELD(mMissingVariant).Private().NotSerialized();
    SCRIPT_FIELD(onRender).NotSerialized();
    // These statics are registered as private although their C++ declarations are public.
    SCRIPT_STATIC_FIELD(mActiveList).Private();
    SCRIPT_STATIC_FIELD(mInactiveList).Private();
    SCRIPT_STATIC_FIELD(mCache).Private();
    SCRIPT_STATIC_FIELD(ClipRange).Private();
    SCRIPT_STATIC_FIELD(ClipArgs).Private();
    SCRIPT_METHOD(get_list);
    SCRIPT_METHOD(get_activeList);
    SCRIPT_METHOD(get_inactiveList);
    SCRIPT_METHOD(get_renderQueue);
    SCRIPT_METHOD(set_renderQueue);
    SCRIPT_METHOD(get_sortingOrder);
    SCRIPT_METHOD(set_sortingOrder);
    SCRIPT_METHOD(get_finalRenderQueue);
    SCRIPT_METHOD(get_cachedTransform);
    SCRIPT_METHOD(get_baseMaterial);
    SCRIPT_METHOD(set_baseMaterial);
    SCRIPT_METHOD(get_dynamicMaterial);
    SCRIPT_METHOD(get_mainTexture);
    SCRIPT_METHOD(set_mainTexture);
    SCRIPT_METHOD(get_shader);
    SCRIPT_METHOD(set_shader);
    SCRIPT_METHOD(get_triangles);
    SCRIPT_METHOD(get_isClipped);
    SCRIPT_METHOD(UpdateGeometry);
    // Create is overloaded, so the cast selects the four-argument form. The two private overloads
    // that take a name are not registered.
    builder.Method<static_cast<UIDrawCall* (*)(UIPanel*, Material*, Texture*, Shader*)>(&UIDrawCall::Create)>(
        "Create");
    SCRIPT_METHOD(Destroy);
    SCRIPT_METHOD(ClearAll);
    SCRIPT_METHOD(ReleaseInactive);
    SCRIPT_METHOD(ReleaseAll);
    SCRIPT_METHOD(Count);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnWillRenderObject);
}
