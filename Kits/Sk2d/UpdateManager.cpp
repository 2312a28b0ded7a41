#include "Kits/Sk2d/UpdateManager.h"

#include "Kits/Sk2d/TextMesh.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace SE = RevazErevav;

sk2dRoutine* sk2dRoutine::Make(Step step, ScriptObject* self)
{
    sk2dRoutine* routine = ScriptNew<sk2dRoutine>();
    routine->m_Step = step;
    routine->self = self;
    return routine;
}

sk2dUpdateManager::sk2dUpdateManager()
    : textMeshes(ScriptNew<System::Collections::Generic::List<sk2dTextMesh*>>())
{
}

sk2dUpdateManager* sk2dUpdateManager::get_Instance()
{
    if (!SE::Object::op_Implicit(inst))
    {
        inst = SE::Object::FindObjectOfType<sk2dUpdateManager>();
        if (!SE::Object::op_Implicit(inst))
        {
            auto* host = ScriptNew<SE::GameObject>(Sk2d::Text("@sk2dUpdateManager"));
            host->set_hideFlags(static_cast<SE::HideFlags>(3));
            inst = host->AddComponent<sk2dUpdateManager>();
            SE::Object::DontDestroyOnLoad(host);
        }
    }
    return inst;
}

void sk2dUpdateManager::QueueCommit(sk2dTextMesh* textMesh)
{
    get_Instance()->textMeshes->Add(textMesh);
}

void sk2dUpdateManager::FlushQueues()
{
    get_Instance()->DoUpdate();
}

void sk2dUpdateManager::DoUpdate()
{
    const int32_t count = textMeshes->Count();
    for (int32_t i = 0; i < count && i < textMeshes->Count(); ++i)
    {
        sk2dTextMesh* textMesh = (*textMeshes)[i];
        if (SE::Object::op_Implicit(textMesh))
            textMesh->DoNotUse__CommitInternal();
    }
    textMeshes->Clear();
}

namespace
{
// The late-commit coroutine: its first step, run when it starts, commits the queue; then it ends.
bool UmCommitOnce(sk2dRoutine& routine)
{
    static_cast<sk2dUpdateManager*>(routine.self)->LateUpdate();
    return false;
}
}

void sk2dUpdateManager::OnEnable()
{
    StartCoroutine(sk2dRoutine::Make(&UmCommitOnce, this));
}

SCRIPT_MEMBERS(sk2dRoutine)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(self).NotSerialized();
    SCRIPT_FIELD(current).NotSerialized();
    SCRIPT_FIELD(state).NotSerialized();
    SCRIPT_FIELD(inner).NotSerialized();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(sk2dUpdateManager)
{
    SCRIPT_FIELD(textMeshes);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(LateUpdate);
}
