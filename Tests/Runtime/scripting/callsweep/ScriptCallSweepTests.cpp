// The sweep of the script calls: every internal call the player registers, called as script
// code calls it (through its declaration), first with every argument valid, then with one
// argument at a time given each of its hostile values: for a float NaN, the infinities, the
// largest floats and -0; for an integer its ends, -1 and 0; for a string null, empty, 1 MiB and
// a lone surrogate; for an array null, empty and 65537 elements; for an object null, destroyed
// and of another class; for a native handle (a terrain's instance, a display, an event's or a
// rect offset's record), made as its script class makes it, zero; for a vector, quaternion, rect,
// matrix, bounds, ray or colour one component NaN or infinite. A call may raise a script exception, log or do nothing; it must not
// crash, hang or trip a sanitizer, and a setter must not leave what its getter reads NaN or
// infinite, nor may any call leave a transform of the scene or a tree of its terrain data so. Calls are found from their
// declarations, with their signatures, never listed by hand.
//
// Each run takes a share of the cases chosen by a seed: BRAMBLETON_CALL_SWEEP_SEED (else a fresh
// one) and BRAMBLETON_CALL_SWEEP_SHARE (1 in N, default 2; 1 runs every case, as scripts/sweep
// does). The seed and what the share covered are printed; BRAMBLETON_CALL_SWEEP_TRACE=1 names
// each case on the error stream before it runs, so a crash names its case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "SweptInternalCallHeaders.inc"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Finite.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TreeDatabase.h"
#include "Tests/Runtime/scripting/callsweep/CallSweepFixture.h"
#include "Tests/Runtime/scripting/callsweep/CallSweeper.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SweepSettings.h"

using ScriptCallSweep = CallSweep::Fixture;

namespace script_call_sweep_tests
{
using namespace CallSweep;

// Calls left out of the sweep, with the reason, by lookup name. None ends the process or waits
// by design: Application.Quit only asks the input manager to stop at the end of the frame.
struct LeftOut
{
    const char* lookupName;
    const char* reason;
};

// Faults the sweep found that are not mended yet: their calls are left out until they are (none
// now: every fault it found is mended, and its calls stand in kMended).
const std::vector<LeftOut> kNotYetMended = {};

// Calls whose faults the sweep found and that were mended: every case of theirs runs in every
// share, so the mend stays tested.
const char* const kMended[] = {
    "RevazErevav.RectTransform::INTERNAL_set_sizeDelta(RevazErevav.Vector2&)",
    "RevazErevav.RectTransform::INTERNAL_set_pivot(RevazErevav.Vector2&)",
    "RevazErevav.RectTransform::INTERNAL_set_anchoredPosition(RevazErevav.Vector2&)",
    "RevazErevav.RectTransform::INTERNAL_set_anchorMin(RevazErevav.Vector2&)",
    "RevazErevav.RectTransform::INTERNAL_set_anchorMax(RevazErevav.Vector2&)",
    "RevazErevav.BoxCollider::INTERNAL_set_size(RevazErevav.Vector3&)",
    "RevazErevav.BoxCollider::INTERNAL_set_center(RevazErevav.Vector3&)",
    "RevazErevav.SphereCollider::set_radius(System.Single)",
    "RevazErevav.SphereCollider::INTERNAL_set_center(RevazErevav.Vector3&)",
    "RevazErevav.Camera::set_fieldOfView(System.Single)",
    "RevazErevav.Camera::set_nearClipPlane",
    "RevazErevav.Camera::set_farClipPlane",
    "RevazErevav.Camera::set_orthographicSize",
    "RevazErevav.Camera::set_depth(System.Single)",
    "RevazErevav.Camera::set_aspect",
    "RevazErevav.Camera::INTERNAL_set_rect(RevazErevav.Rect&)",
    "RevazErevav.Camera::INTERNAL_set_projectionMatrix",
    "RevazErevav.AudioListener::set_volume(System.Single)",
    "RevazErevav.TrailRenderer::set_time(System.Single)",
    "RevazErevav.Canvas::set_referencePixelsPerUnit(System.Single)",
    "RevazErevav.GUIStyle::set_fixedHeight(System.Single)",
    "RevazErevav.AnimationEvent::set_time(System.Single)",
    "RevazErevav.LineRenderer::INTERNAL_CALL_SetVertexCount(RevazErevav.LineRenderer,System.Int32)",
    "RevazErevav.Mesh::set_subMeshCount(System.Int32)",
    "RevazErevav.ParticleSystem::set_playbackSpeed(System.Single)",
    "RevazErevav.Texture2D::GetPixels(System.Int32,System.Int32,System.Int32,System.Int32,System.Int32)",
};

// Classes whose calls were mended as one: every case of each of their calls runs in every share.
// A terrain's calls took its native instance unchecked, and zero (a terrain that never made one)
// ended the process; a tree it was given kept a scale that was not finite.
const char* const kMendedClasses[] = {
    "RevazErevav.Terrain",
};

// Calls whose largest count fails its allocation, which they report as an error. The address
// sanitizer's allocator ends the process on a failed allocation instead of throwing, so under it
// these cases are left to the normal pass.
const char* const kFailedAllocations[] = {
    "RevazErevav.LineRenderer::INTERNAL_CALL_SetVertexCount(RevazErevav.LineRenderer,System.Int32) argument 1 max",
    "RevazErevav.Mesh::set_subMeshCount(System.Int32) argument 1 max",
};
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CALL_SWEEP_ALLOCATIONS_END_THE_PROCESS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CALL_SWEEP_ALLOCATIONS_END_THE_PROCESS 1
#endif

// Setters that keep a value that is not finite by design: they run, but what their getters read
// back is not checked. An animation event's float is the script's own data; the longest frame takes
// infinity for no limit (NaN falls back to the fixed step); a terrain's distances and its error
// target are stored as given (infinity for no limit), from the copy its script class keeps and
// pushes again whenever a read finds the engine's different.
const char* const kKeptAsGiven[] = {
    "RevazErevav.AnimationEvent::set_floatParameter(System.Single)",
    "RevazErevav.Time::set_maximumDeltaTime(System.Single)",
    "RevazErevav.Terrain::Internal_SetTreeDistance(System.IntPtr,System.Single)",
    "RevazErevav.Terrain::Internal_SetTreeBillboardDistance(System.IntPtr,System.Single)",
    "RevazErevav.Terrain::Internal_SetTreeCrossFadeLength(System.IntPtr,System.Single)",
    "RevazErevav.Terrain::Internal_SetDetailObjectDistance(System.IntPtr,System.Single)",
    "RevazErevav.Terrain::Internal_SetHeightmapVaderError(System.IntPtr,System.Single)",
    "RevazErevav.Terrain::Internal_SetBasemapDistance(System.IntPtr,System.Single)",
};

const char* NotYetMendedReason(const char* lookupName)
{
    for (const LeftOut& leftOut : kNotYetMended)
    {
        if (std::strcmp(leftOut.lookupName, lookupName) == 0)
            return leftOut.reason;
    }
    return nullptr;
}

template <size_t N>
bool IsListed(const char* lookupName, const char* const (&list)[N])
{
    for (const char* listed : list)
    {
        if (std::strcmp(listed, lookupName) == 0)
            return true;
    }
    return false;
}

const std::vector<SweptCall>& DeclaredCalls()
{
    static const std::vector<SweptCall> calls = {
#define SWEPT_CALL(Declaration) Sweeper<Declaration>::Describe(),
#include "SweptInternalCalls.inc"
#undef SWEPT_CALL
    };
    return calls;
}

// The getter of a setter: "set_x" reads back through "get_x", "INTERNAL_set_x" through
// "INTERNAL_get_x", "Internal_SetX" (a setting behind a native handle) through "Internal_GetX",
// of the same class and with the same receiver.
const SweptCall* GetterOf(const SweptCall& setter, const std::map<std::string, const SweptCall*>& byName)
{
    std::string getter = setter.method;
    const size_t at = setter.method.find("set_");
    if (setter.method.compare(0, 12, "Internal_Set") == 0)
        getter[9] = 'G';
    else if (at == std::string::npos || (at != 0 && setter.method.compare(0, at, "INTERNAL_") != 0))
        return nullptr;
    else
        getter[at] = 'g';
    const auto found = byName.find(setter.className + "::" + getter);
    if (found == byName.end() || found->second->read == nullptr)
        return nullptr;
    const bool setterHasReceiver = !setter.parameters.empty() && setter.parameters.front().isReceiver;
    const SweptCall& read = *found->second;
    const bool getterHasReceiver = !read.parameters.empty() && read.parameters.front().isReceiver;
    return setterHasReceiver == getterHasReceiver ? &read : nullptr;
}

struct Sweep
{
    uint32_t seed = 0;
    uint32_t share = 1;
    bool trace = false;
    size_t declared = 0, registered = 0, swept = 0, cases = 0, casesRun = 0, raised = 0, unmade = 0;
    std::vector<std::string> notReached;
};

// Reads the getter; false when it raised or could not run.
bool ReadNow(const SweptCall& getter, Fixture& fixture, std::vector<std::byte>& value, bool& finite)
{
    ConsoleCapture console;
    try
    {
        return getter.read(getter, fixture, value, finite);
    }
    catch (const ScriptThrownException&)
    {
        return false;
    }
}

// The transforms of the scene's objects: a position, rotation or scale that is not finite.
std::string NonFiniteTransforms(Fixture& fixture)
{
    std::string found;
    for (Object* object : fixture.LiveEngineObjects())
    {
        GameObject* gameObject = dynamic_cast<GameObject*>(object);
        if (auto* component = dynamic_cast<Component*>(object))
            gameObject = component->GetGameObject();
        auto* transform =
            gameObject != nullptr ? dynamic_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
        if (transform == nullptr)
            continue;
        const Vector3f position = transform->GetPosition();
        const Quaternionf rotation = transform->GetRotation();
        const Vector3f scale = transform->GetLocalScale();
        if (!AllFinite(&position.x, 3) || !AllFinite(&rotation.x, 4) || !AllFinite(&scale.x, 3))
            found += std::string(" ") + gameObject->GetName();
    }
    return found;
}

// The trees of the scene's terrain data: a position or scale that is not finite.
std::string NonFiniteTrees(Fixture& fixture)
{
    std::string found;
    for (Object* object : fixture.LiveEngineObjects())
    {
        auto* terrainData = dynamic_cast<TerrainData*>(object);
        if (terrainData == nullptr)
            continue;
        const std::vector<TreeInstance>& trees = terrainData->GetTreeDatabase().GetTreeInstances();
        for (size_t i = 0; i < trees.size(); ++i)
        {
            const float floats[] = {trees[i].position.x, trees[i].position.y, trees[i].position.z,
                                    trees[i].widthScale, trees[i].heightScale};
            if (!AllFinite(floats, 5))
                found += " tree " + std::to_string(i);
        }
    }
    return found;
}
}

using namespace script_call_sweep_tests;

TEST_F(ScriptCallSweep, EveryRegisteredInternalCallTakesHostileValues)
{
    Sweep sweep;
    sweep.seed = SweepEnvironmentNumber("BRAMBLETON_CALL_SWEEP_SEED", std::random_device()());
    sweep.share = std::max<uint32_t>(1, SweepEnvironmentNumber("BRAMBLETON_CALL_SWEEP_SHARE", 2));
    sweep.trace = SweepEnvironmentNumber("BRAMBLETON_CALL_SWEEP_TRACE", 0) != 0;

    const std::vector<SweptCall>& calls = DeclaredCalls();
    std::map<std::string, const SweptCall*> byName;
    for (const SweptCall& call : calls)
        byName.emplace(call.className + "::" + call.method, &call);

    for (const SweptCall& call : calls)
    {
        ++sweep.declared;
        if (ScriptRuntime::ResolveInternalCallDeclaration(call.lookupName) != call.identity)
            continue;
        ++sweep.registered;
        if (!call.unreachable.empty())
        {
            sweep.notReached.push_back(std::string(call.lookupName) + ": " + call.unreachable);
            continue;
        }
        if (NotYetMendedReason(call.lookupName) != nullptr)
            continue;
        const SweptCall* getter = GetterOf(call, byName);
        // The getter whose value must stay finite through the setter's cases.
        const SweptCall* checked =
            getter != nullptr && getter->readsFloats && !IsListed(call.lookupName, kKeptAsGiven) ? getter : nullptr;
        // What the setter's cases change is put back once they ran, so later calls (and later
        // tests) see the scene and the settings as they were; the fixture keeps the process-wide
        // texts (the copy buffer) itself.
        std::vector<std::byte> saved;
        bool savedFinite = true;
        const bool restore = getter != nullptr && call.write != nullptr && ReadNow(*getter, *this, saved, savedFinite);

        bool reached = false;
        const bool mended = IsListed(call.lookupName, kMended) || IsListed(call.className.c_str(), kMendedClasses);
        auto runCase = [&](int parameter, int hostile) {
            ++sweep.cases;
            const std::string name =
                std::string(call.lookupName) +
                (parameter < 0 ? std::string(" all valid")
                               : " argument " + std::to_string(parameter) + " " +
                                     call.hostileName(call, parameter, hostile));
            if (!mended && SweepCaseHash(sweep.seed, name) % sweep.share != 0)
                return;
#if CALL_SWEEP_ALLOCATIONS_END_THE_PROCESS
            if (IsListed(name.c_str(), kFailedAllocations))
                return;
#endif
            ++sweep.casesRun;
            SCOPED_TRACE(name);
            if (sweep.trace)
                std::fprintf(stderr, "call sweep case: %s\n", name.c_str());
            std::vector<std::byte> before;
            bool finiteBefore = false;
            if (checked == nullptr || !ReadNow(*checked, *this, before, finiteBefore))
                finiteBefore = false;
            bool ran = false;
            {
                ConsoleCapture console;
                try
                {
                    ran = call.run(call, *this, parameter, hostile);
                    reached = reached || ran;
                }
                catch (const ScriptThrownException&)
                {
                    ran = reached = true;
                    ++sweep.raised;
                }
                catch (const std::exception& thrown)
                {
                    // What escapes a call as a C++ exception ends the player.
                    ADD_FAILURE() << name << " lets a C++ exception escape: " << thrown.what();
                    ran = reached = true;
                }
            }
            if (!ran)
            {
                ++sweep.unmade;
                return;
            }
            std::vector<std::byte> after;
            bool finiteAfter = true;
            if (finiteBefore && ReadNow(*checked, *this, after, finiteAfter))
            {
                EXPECT_TRUE(finiteAfter) << name << " leaves " << checked->lookupName << " not finite";
            }
            const std::string transforms = NonFiniteTransforms(*this);
            EXPECT_EQ(transforms, "") << name << " leaves transforms not finite";
            EXPECT_EQ(NonFiniteTrees(*this), "") << name << " leaves trees not finite";
        };
        runCase(-1, -1);
        for (int parameter = 0; parameter < static_cast<int>(call.parameters.size()); ++parameter)
        {
            for (int hostile = 0; hostile < call.hostileCount(call, parameter); ++hostile)
                runCase(parameter, hostile);
        }
        if (restore)
        {
            ConsoleCapture console;
            try
            {
                call.write(call, *this, saved);
            }
            catch (const ScriptThrownException&)
            {
            }
        }

        // The handles made for the call go back (a terrain's instance is cleaned up), and the
        // next call of the class starts from a fresh object.
        {
            ConsoleCapture console;
            ReleaseHandles();
        }
        if (!call.parameters.empty() && call.parameters.front().isReceiver)
            Renew(call.className);
        if (reached)
            ++sweep.swept;
        else if (sweep.share == 1)
            sweep.notReached.push_back(std::string(call.lookupName) + ": " + LastUnmade());
    }

    std::printf("call sweep: seed %u, share 1 in %u: %zu calls declared, %zu registered, %zu reached; "
                "%zu of %zu cases run, %zu raised a script exception, %zu could not be made\n",
                sweep.seed, sweep.share, sweep.declared, sweep.registered, sweep.swept, sweep.casesRun, sweep.cases,
                sweep.raised, sweep.unmade);
    for (const LeftOut& leftOut : kNotYetMended)
        std::printf("call sweep: left out %s: %s\n", leftOut.lookupName, leftOut.reason);
    for (const std::string& line : sweep.notReached)
        std::printf("call sweep: not reached %s\n", line.c_str());
    EXPECT_GT(sweep.registered, 400u);
    EXPECT_GT(sweep.casesRun, 0u);
}
