/*
 * Commits queued component changes in batches: QueueCommit adds a component to a list, and a flush
 * or the late update runs the commit function registered for its class. A class must be registered
 * before its components are queued, or they are refused. One shared manager, found or created on
 * demand, holds the list.
 */
#include "Kits/Sk2d/UpdateManager.h"

#include <string>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"

namespace SE = RevazErevav;

namespace
{
// The committable classes with their commit functions, in registration order. Made on first use:
// the classes register from static initialisers of other files.
std::vector<std::pair<ScriptClass*, sk2dUpdateManager::CommitFunction>>& Committables()
{
    static std::vector<std::pair<ScriptClass*, sk2dUpdateManager::CommitFunction>> committables;
    return committables;
}

// The first registered class that the component is an instance of wins. If a base class is
// registered before a class derived from it, the derived components get the base's function.
sk2dUpdateManager::CommitFunction CommitFunctionOf(const SE::ScriptBehaviour* component)
{
    for (const auto& [klass, commit] : Committables())
        if (ScriptRuntime::ObjectIsInstanceOf(component, klass))
            return commit;
    return nullptr;
}

std::string ClassNameOf(const SE::ScriptBehaviour* component)
{
    const ScriptClass* klass = component->GetScriptClass();
    return klass != nullptr && klass->name != nullptr ? klass->name : "component";
}
}

// Entries are appended without a duplicate check; a second entry for the same class is never
// reached, as the lookup stops at the first.
bool sk2dUpdateManager::RegisterCommittable(ScriptClass* klass, CommitFunction commit)
{
    Committables().emplace_back(klass, commit);
    return true;
}

sk2dRoutine* sk2dRoutine::Make(Step step, ScriptObject* self)
{
    sk2dRoutine* routine = ScriptNew<sk2dRoutine>();
    routine->m_Step = step;
    routine->self = self;
    return routine;
}

sk2dUpdateManager::sk2dUpdateManager()
    : textMeshes(ScriptNew<System::Collections::Generic::List<SE::ScriptBehaviour*>>())
{
}

// The test is false for a destroyed manager as well as for null, so a lost one is replaced. An
// existing manager in the scene is preferred to creating another.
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
            // Keeps the manager, and the queue it holds, alive across scene loads.
            SE::Object::DontDestroyOnLoad(host);
        }
    }
    return inst;
}

void sk2dUpdateManager::QueueCommit(SE::ScriptBehaviour* component)
{
    // A null component passes this check and is queued; DoUpdate skips it later.
    if (component != nullptr && CommitFunctionOf(component) == nullptr)
    {
        Sk2d::LogError("sk2dUpdateManager: a " + ClassNameOf(component) + " cannot be queued for commit");
        return;
    }
    get_Instance()->textMeshes->Add(component);
}

void sk2dUpdateManager::FlushQueues()
{
    get_Instance()->DoUpdate();
}

void sk2dUpdateManager::DoUpdate()
{
    const int32_t count = textMeshes->Count();
    // The live count is tested too because a commit may shrink the list: if the first of 3 commits
    // empties it, the loop ends instead of reading past the end.
    for (int32_t i = 0; i < count && i < textMeshes->Count(); ++i)
    {
        SE::ScriptBehaviour* component = (*textMeshes)[i];
        // A component can be destroyed between being queued and being committed.
        if (!SE::Object::op_Implicit(component))
            continue;
        if (CommitFunction commit = CommitFunctionOf(component))
            commit(*component);
        else
            Sk2d::LogError("sk2dUpdateManager: a " + ClassNameOf(component) + " in the queue cannot be committed");
    }
    textMeshes->Clear();
}

namespace
{
// The late-commit coroutine: its first step, run when it starts, commits the queue; then it ends.
bool UmCommitOnce(sk2dRoutine& routine)
{
    // The unchecked cast relies on OnEnable passing the manager itself as the routine's self.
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

// The engine calls OnEnable and LateUpdate by name, so both must be registered here.
SCRIPT_MEMBERS(sk2dUpdateManager)
{
    SCRIPT_FIELD(textMeshes);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(LateUpdate);
}
