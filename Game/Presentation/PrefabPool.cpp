/*
 * Reuses prefab instances through one registered keeper, whose stacks are keyed by prefab. Get
 * pops a parked instance or makes a new one, places it and then activates it; Return pushes it
 * back under the keeper and deactivates it. The static calls reach the keeper through Init or
 * Keeper, which make one when none is alive. Each reuse raises the instance's hand-out count,
 * which lets a delayed return see that its instance has since gone to another user.
 */
#include "Game/Presentation/PrefabPool.h"
#include "Game/Presentation/PrefabPoolable.h"

#include <algorithm>
#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Quaternion;
using RevazErevav::Vector3;

// Waits the game seconds, then returns the instance unless it was handed out again meanwhile.
bool WaitThenReturnStep(FrameworkRoutine& routine)
{
    RoutineState* state = Framework::StateOf(routine);
    // The first step starts the wait and asks to be resumed in state 1; the code below runs once
    // the wait is over.
    if (routine.state == 0)
        return routine.Yield(1, static_cast<PrefabPool*>(routine.self)->StartCoroutine(
                                    GameTime::WaitForGameSeconds(state->time)));
    auto* instance = static_cast<PrefabPoolable*>(state->object);
    // Scheduled at count 3, then returned early and handed out again, the instance is at 4 and is
    // left to its new user. Returned early but still parked, it is at 3 and Return merely finds it
    // in its stack. A destroyed one skips the comparison and Return ignores it.
    if (instance != nullptr && Framework::IsAlive(instance) && PrefabPool::HandOutsOf(instance) != state->count)
        return false;
    PrefabPool::Return(instance);
    return false;
}
}

void PrefabPool::OnEnable()
{
    // A live keeper stays registered and the newcomer removes only its own component, not its game
    // object.
    if (m_instance != nullptr && m_instance != this && Framework::IsAlive(m_instance))
    {
        Destroy(this);
        return;
    }
    m_instance = this;
}

// Only the registered keeper clears the registration: a second keeper destroying itself in its
// OnEnable passes through here too.
void PrefabPool::OnDisable()
{
    if (m_instance == this)
        m_instance = nullptr;
}

void PrefabPool::Init()
{
    // The pointer can outlast the engine object, hence the liveness test. Stacks belong to the
    // keeper, so a replacement starts with none.
    if (m_instance != nullptr && Framework::IsAlive(m_instance))
        return;
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("PrefabPool"));
    m_instance = object->AddComponent<PrefabPool>();
}

PrefabPool* PrefabPool::Keeper()
{
    Init();
    return m_instance;
}

int32_t PrefabPool::HandOutsOf(const PrefabPoolable* instance)
{
    return instance->m_handOuts;
}

PrefabPool::Stack* PrefabPool::FindStack(PrefabPoolable* prefab)
{
    for (Stack& stack : m_prefabPools)
        if (stack.prefab == prefab)
            return &stack;
    return nullptr;
}

// The reference points into m_prefabPools and may dangle once another prefab adds a stack, so use
// it before any further StackFor call.
PrefabPool::Stack& PrefabPool::StackFor(PrefabPoolable* prefab)
{
    if (Stack* stack = FindStack(prefab))
        return *stack;
    m_prefabPools.push_back(Stack{prefab, {}});
    return m_prefabPools.back();
}

PrefabPoolable* PrefabPool::Instantiate(PrefabPoolable* prefab)
{
    auto* made = ScriptCastTo<PrefabPoolable>(RevazErevav::Object::Instantiate(prefab));
    // This mark is the stack key, and Return accepts only instances that carry it.
    made->prefabType = prefab;
    return made;
}

// The engine makes no copy at a placement that is not finite (and says so): the copy is then made
// where the prefab is, as a parked instance keeps its place when the engine refuses such a move.
PrefabPoolable* PrefabPool::Instantiate(PrefabPoolable* prefab, Vector3 position, Quaternion rotation)
{
    auto* made = ScriptCastTo<PrefabPoolable>(RevazErevav::Object::Instantiate(prefab, position, rotation));
    if (made == nullptr)
        return Instantiate(prefab);
    made->prefabType = prefab;
    return made;
}

// A parked instance destroyed meanwhile (a timed Destroy that fires after its return) is gone:
// it is dropped from the top rather than handed out.
PrefabPoolable* PrefabPool::Pop(PrefabPoolable* key)
{
    Stack* stack = Keeper()->FindStack(key);
    if (stack == nullptr)
        return nullptr;
    // Takes from the back, so the instance parked last is reused first.
    while (!stack->instances.empty())
    {
        PrefabPoolable* instance = stack->instances.back();
        stack->instances.pop_back();
        if (!Framework::IsAlive(instance) || !Framework::IsAlive(instance->get_gameObject()))
            continue;
        // Only reuse is counted: an instance newly made by Get does not pass through here.
        ++instance->m_handOuts;
        return instance;
    }
    return nullptr;
}

// The stack's instances still alive, the destroyed ones dropped, so that a preload counts only
// what can be handed out.
PrefabPool::Stack& PrefabPool::LiveStackFor(PrefabPoolable* prefab)
{
    Stack& stack = StackFor(prefab);
    // Removes dead entries anywhere in the stack, while Pop drops only those it meets on its way
    // from the top.
    std::erase_if(stack.instances, [](PrefabPoolable* instance) {
        return !Framework::IsAlive(instance) || !Framework::IsAlive(instance->get_gameObject());
    });
    return stack;
}

PrefabPoolable* PrefabPool::Get(PrefabPoolable* prefabToGet)
{
    Init();
    Framework::Required(prefabToGet);
    // An instance may be passed in place of its prefab; both lead to the same stack, and a new
    // copy is made from the prefab.
    PrefabPoolable* key = prefabToGet->prefabType != nullptr ? prefabToGet->prefabType : prefabToGet;
    PrefabPoolable* instance = Pop(key);
    if (instance != nullptr)
    {
        RevazErevav::Transform* transform = instance->get_transform();
        // A parked instance hangs under the keeper and would stay there if not detached.
        if (transform->get_parent() != nullptr)
            transform->set_parent(nullptr);
    }
    else
    {
        instance = Instantiate(key);
    }
    instance->Activate();
    return instance;
}

PrefabPoolable* PrefabPool::Get(PrefabPoolable* prefabToGet, Vector3 worldPosition)
{
    return Get(prefabToGet, worldPosition, Quaternion::get_identity());
}

PrefabPoolable* PrefabPool::Get(PrefabPoolable* prefabToGet, Vector3 worldPosition, Quaternion rotation)
{
    Init();
    Framework::Required(prefabToGet);
    PrefabPoolable* key = prefabToGet->prefabType != nullptr ? prefabToGet->prefabType : prefabToGet;
    PrefabPoolable* instance = Pop(key);
    if (instance != nullptr)
    {
        RevazErevav::Transform* transform = instance->get_transform();
        // Position and rotation are written only when they differ, which spares needless transform
        // updates.
        if (transform->get_position() != worldPosition)
            transform->set_position(worldPosition);
        if (transform->get_rotation() != rotation)
            transform->set_rotation(rotation);
        if (transform->get_parent() != nullptr)
            transform->set_parent(nullptr);
    }
    else
    {
        instance = Instantiate(key, worldPosition, rotation);
    }
    // Comes last, so the instance is already placed and detached when Activate runs.
    instance->Activate();
    return instance;
}

void PrefabPool::Return(PrefabPoolable* prefabToReturn)
{
    if (prefabToReturn == nullptr || !Framework::IsAlive(prefabToReturn) ||
        !Framework::IsAlive(prefabToReturn->get_gameObject()))
        return;
    if (prefabToReturn->prefabType == nullptr)
    {
        Framework::LogWarning(std::to_string(RevazErevav::Time::get_frameCount()) +
                              " Should only return instances that were gotten through PrefabPool.Get().");
        Destroy(prefabToReturn->get_gameObject());
        return;
    }
    PrefabPool* keeper = Keeper();
    ScriptVector<PrefabPoolable*>& instances = keeper->StackFor(prefabToReturn->prefabType).instances;
    // Keeps an instance in its stack at most once. After a double return, two entries would let
    // Pop hand the same object to two users.
    if (std::find(instances.begin(), instances.end(), prefabToReturn) == instances.end())
    {
        instances.push_back(prefabToReturn);
        prefabToReturn->get_transform()->set_parent(keeper->get_transform());
    }
    // Outside the test above, so a repeated return still deactivates the instance.
    prefabToReturn->Deactivate();
}

void PrefabPool::ReturnInSeconds(PrefabPoolable* prefabToReturn, float timeToReturnIn)
{
    PrefabPool* keeper = Keeper();
    RoutineState* state = ScriptNew<RoutineState>();
    state->time = timeToReturnIn;
    state->object = prefabToReturn;
    // Remembers which use of the instance this return belongs to; WaitThenReturnStep compares it
    // after the wait.
    state->count = prefabToReturn != nullptr ? prefabToReturn->m_handOuts : 0;
    // Runs on the keeper, so switching the instance off does not cancel the wait.
    keeper->StartCoroutine(FrameworkRoutine::Make(&WaitThenReturnStep, keeper, state));
}

bool PrefabPool::IsInPool(PrefabPoolable* instanceToCheck)
{
    if (instanceToCheck == nullptr || instanceToCheck->prefabType == nullptr)
        return false;
    // Searches only the stack of the instance's own prefab. If Keeper has to make a keeper, there
    // are no stacks yet and the answer is false.
    const Stack* stack = Keeper()->FindStack(instanceToCheck->prefabType);
    return stack != nullptr &&
           std::find(stack->instances.begin(), stack->instances.end(), instanceToCheck) != stack->instances.end();
}

void PrefabPool::PreLoadInstances(PrefabPoolable* originalPrefab, int32_t quantityToHavePreloaded)
{
    if (originalPrefab == nullptr || !Framework::IsAlive(originalPrefab) || quantityToHavePreloaded < 1)
        return;
    PrefabPoolable* prefab = originalPrefab->prefabType != nullptr ? originalPrefab->prefabType : originalPrefab;
    // Taken as a number, not a reference, because the Return calls below change the stack.
    // Instances in use are not counted.
    const auto parked = static_cast<int32_t>(Keeper()->LiveStackFor(prefab).instances.size());
    // With 3 parked and 5 wanted, i runs over 3 and 4 and two are made; with 5 or more parked,
    // none.
    for (int32_t i = parked; i < quantityToHavePreloaded; ++i)
        Return(Instantiate(prefab));
}
}

SCRIPT_MEMBERS(Corvane::Speck::PrefabPool)
{
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Return);
    SCRIPT_METHOD(ReturnInSeconds);
    SCRIPT_METHOD(IsInPool);
    SCRIPT_METHOD(PreLoadInstances);
}
