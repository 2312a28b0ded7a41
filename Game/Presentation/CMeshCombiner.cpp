/*
 * Builds one combined mesh at Start and frees it in OnDestroy. The source meshes are brought into
 * this object's local space, merged, and shown by a new child object that m_pComboObj keeps for
 * the clean-up. With no mesh filters nothing is built and m_pComboObj stays null.
 */
#include "Game/Presentation/CMeshCombiner.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace SE = RevazErevav;

void CMeshCombiner::Start()
{
    // Both lists are gathered before the combined child exists, so it is neither merged into
    // itself nor switched off.
    ScriptArrayOf<SE::MeshFilter*>* filters = get_gameObject()->GetComponentsInChildren<SE::MeshFilter>();
    ScriptArrayOf<SE::MeshRenderer*>* renderers = get_gameObject()->GetComponentsInChildren<SE::MeshRenderer>();
    if (filters == nullptr || filters->GetLength() == 0)
        return;
    auto* combine = ScriptNewArray<SE::CombineInstance>(filters->GetLength());
    // Takes each vertex from its own space to the world and then into this object's: with this
    // object at x 10 and a child at x 12, both unrotated and unscaled, the child's origin lands at
    // x 2.
    const SE::Matrix4x4 toLocal = get_transform()->get_worldToLocalMatrix();
    for (int32_t i = 0; i < filters->GetLength(); ++i)
    {
        (*combine)[i].set_mesh((*filters)[i]->get_sharedMesh());
        (*combine)[i].set_transform(toLocal * (*filters)[i]->get_transform()->get_localToWorldMatrix());
        // There may be fewer renderers than filters, hence the bound.
        if (i < renderers->GetLength())
            (*renderers)[i]->set_enabled(false);
    }
    m_pComboObj = ScriptNew<SE::GameObject>(Framework::Text("ComboMesh"));
    // Kept inactive until the mesh and material are in place.
    m_pComboObj->SetActive(false);
    SE::Transform* combo = m_pComboObj->get_transform();
    combo->set_parent(get_transform());
    combo->set_localPosition(SE::Vector3(0.0f, 0.0f, depth));
    combo->set_localRotation(SE::Quaternion::get_identity());
    m_pComboObj->set_layer(get_gameObject()->get_layer());
    auto* filter = m_pComboObj->AddComponent<SE::MeshFilter>();
    auto* renderer = m_pComboObj->AddComponent<SE::MeshRenderer>();
    renderer->set_enabled(true);
    if (renderers->GetLength() > 0)
        renderer->set_sharedMaterial((*renderers)[0]->get_sharedMaterial());
    filter->set_mesh(ScriptNew<SE::Mesh>());
    // The first true merges everything into a single submesh, which is why one material is enough;
    // the second applies the matrices set above.
    filter->get_mesh()->CombineMeshes(combine, true, true);
    m_pComboObj->SetActive(true);
}

void CMeshCombiner::OnDestroy()
{
    if (!Framework::IsAlive(m_pComboObj))
        return;
    auto* filter = m_pComboObj->GetComponent<SE::MeshFilter>();
    // The mesh is an asset of its own that does not go away with the game object, so it is
    // destroyed separately, while the filter can still be asked for it.
    Destroy(filter->get_sharedMesh());
    filter->set_sharedMesh(nullptr);
    Destroy(m_pComboObj);
}

SCRIPT_MEMBERS(CMeshCombiner)
{
    SCRIPT_FIELD(depth);
    SCRIPT_FIELD(m_pComboObj).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
}
