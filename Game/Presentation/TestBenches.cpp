/*
 * Three independent components for trying out meshes and bone animations. One merges the meshes
 * below it into a single child object, one times a clip against its reported length, and one
 * flashes bones at intervals. Each prepares its objects in Start, and the later methods work on
 * what Start stored.
 */
#include "Game/Presentation/TestBenches.h"

#include <string>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/Rendering.h"

namespace SE = RevazErevav;

void CMeshCombiner::Start()
{
    // Both lists are gathered before the combined object exists, so it is neither merged into
    // itself nor disabled below.
    ScriptArrayOf<SE::MeshFilter*>* filters = get_gameObject()->GetComponentsInChildren<SE::MeshFilter>();
    ScriptArrayOf<SE::MeshRenderer*>* renderers = get_gameObject()->GetComponentsInChildren<SE::MeshRenderer>();
    if (filters == nullptr || filters->GetLength() == 0)
        return;
    auto* combine = ScriptNewArray<SE::CombineInstance>(filters->GetLength());
    // Each part's vertices go from its own space to world space and then into this object's local
    // space, where the combined child is placed.
    const SE::Matrix4x4 toLocal = get_transform()->get_worldToLocalMatrix();
    for (int32_t i = 0; i < filters->GetLength(); ++i)
    {
        (*combine)[i].set_mesh((*filters)[i]->get_sharedMesh());
        (*combine)[i].set_transform(toLocal * (*filters)[i]->get_transform()->get_localToWorldMatrix());
        // The two lists can differ in length, as a filter need not have a renderer, hence the
        // bound.
        if (i < renderers->GetLength())
            (*renderers)[i]->set_enabled(false);
    }
    m_pComboObj = ScriptNew<SE::GameObject>(Framework::Text("ComboMesh"));
    // Kept inactive until the mesh is filled in, then activated at the end.
    m_pComboObj->SetActive(false);
    SE::Transform* combo = m_pComboObj->get_transform();
    combo->set_parent(get_transform());
    // depth shifts the combined mesh along local z only.
    combo->set_localPosition(SE::Vector3(0.0f, 0.0f, depth));
    combo->set_localRotation(SE::Quaternion::get_identity());
    m_pComboObj->set_layer(get_gameObject()->get_layer());
    auto* filter = m_pComboObj->AddComponent<SE::MeshFilter>();
    auto* renderer = m_pComboObj->AddComponent<SE::MeshRenderer>();
    renderer->set_enabled(true);
    // The whole combined mesh is drawn with the first renderer's material, so parts that used
    // other materials take on this one.
    if (renderers->GetLength() > 0)
        renderer->set_sharedMaterial((*renderers)[0]->get_sharedMaterial());
    filter->set_mesh(ScriptNew<SE::Mesh>());
    // The first flag merges everything into one submesh, which suits the single material; the
    // second applies the transforms set above.
    filter->get_mesh()->CombineMeshes(combine, true, true);
    m_pComboObj->SetActive(true);
}

void CMeshCombiner::OnDestroy()
{
    // Start creates nothing when there are no filters, so there may be nothing to release.
    if (!Framework::IsAlive(m_pComboObj))
        return;
    auto* filter = m_pComboObj->GetComponent<SE::MeshFilter>();
    // A mesh created by script is not freed along with its object, so it is destroyed explicitly,
    // while the filter can still be reached.
    Destroy(filter->get_sharedMesh());
    filter->set_sharedMesh(nullptr);
    Destroy(m_pComboObj);
}

void BoneAnimClipLengthTest::Start()
{
    auto* instance = ScriptViewAs<ZiruvoZedez::BoneAnimation>(
        Instantiate(m_prefabToTest, get_transform()->get_position(), get_transform()->get_rotation()));
    Framework::Required(instance)->get_transform()->set_parent(get_transform());
    m_animInstance = instance;
}

void BoneAnimClipLengthTest::Update()
{
    using Corvane::Speck::GameTime;
    // m_startTest works as a one-shot trigger: it is cleared here, and setting it again restarts
    // the clip and the end time, even during a run.
    if (m_startTest)
    {
        m_animInstance->Play(m_clipName);
        // Started at 10.0 with a length of 1.5, the test ends on the first update at or after
        // 11.5.
        m_endTime = GameTime::get_gameTime() + m_animInstance->get_Item(m_clipName)->get_length();
        m_startTest = false;
        m_testRunning = true;
        return;
    }
    if (!m_testRunning || GameTime::get_gameTime() < m_endTime)
        return;
    ZiruvoZedez::AnimationStateSM* state = m_animInstance->get_Item(m_clipName);
    // The frame reached, set beside the total, shows whether the clip had really played through
    // when its stated length ran out.
    Framework::LogInfo("Finished. On frame " + std::to_string(state->get_frameInt()) + " out of " +
                       std::to_string(state->get_totalFrames()));
    m_testRunning = false;
}

void FlashBoneTest::Start()
{
    auto* instance = FrameworkViewAs<Corvane::Speck::CvAnim>(
        Instantiate(m_ziruvoZedezPrefab, get_transform()->get_position(), get_transform()->get_rotation()));
    Framework::Required(instance)->Play(Framework::Text("run"));
    // The bone animation is looked up on the same object as the CvAnim that plays the clip.
    m_boneAnim = instance->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
}

void FlashBoneTest::Update()
{
    using Corvane::Speck::GameTime;
    const float now = GameTime::get_gameTime();
    // m_lastFlashTime holds the time the next flash is due: a flash at 12.0 stores 17.0, and the
    // next comes on the first update after that.
    if (now <= m_lastFlashTime)
        return;
    // Resets the whole mesh to the start colour, so that each round of flashes begins alike.
    m_boneAnim->SetMeshColor(startColor);
    ScriptArrayOf<SE::Transform*>* bones = m_boneAnim->mBoneTransforms;
    // A missing bone array means no flashes, and destroyed bones are skipped; the next round is
    // scheduled either way.
    for (int32_t i = 0; bones != nullptr && i < bones->GetLength(); ++i)
        if (SE::Transform* bone = (*bones)[i]; Framework::IsAlive(bone))
            m_boneAnim->FlashBoneColor(bone->get_name(), startColor, startBlendingWeight, endingColor, endBlendWeight,
                                       duration, iterations, resetOnFinish);
    m_lastFlashTime = now + 5.0f;
    Framework::LogInfo(ScriptRuntime::FormatFloat(now, "") + " Flash!");
}

SCRIPT_MEMBERS(CMeshCombiner)
{
    SCRIPT_FIELD(depth);
    SCRIPT_FIELD(m_pComboObj).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(BoneAnimClipLengthTest)
{
    SCRIPT_FIELD(m_prefabToTest);
    SCRIPT_FIELD(m_clipName);
    SCRIPT_FIELD(m_startTest);
    SCRIPT_FIELD(m_endTime).Private().NotSerialized();
    SCRIPT_FIELD(m_testRunning).Private().NotSerialized();
    SCRIPT_FIELD(m_animInstance).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(FlashBoneTest)
{
    SCRIPT_FIELD(m_ziruvoZedezPrefab);
    SCRIPT_FIELD(startColor);
    SCRIPT_FIELD(startBlendingWeight);
    SCRIPT_FIELD(endingColor);
    SCRIPT_FIELD(endBlendWeight);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(iterations);
    SCRIPT_FIELD(resetOnFinish);
    SCRIPT_FIELD(m_boneAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_lastFlashTime).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
