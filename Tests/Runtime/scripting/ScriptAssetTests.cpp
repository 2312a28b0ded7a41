/*
 * Checks how script assets find their script class, share the cache kept for it and are indexed by
 * the scripting manager. An asset is given its names and awoken, or made straight from a class;
 * the tests then read its class, kind and cache. The manager's lookups show what outlives the
 * assets, so each test destroys the assets it makes.
 */
#include <gtest/gtest.h>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

using namespace BridgeTests;

namespace
{
class ScriptAssetTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpScripting(); }
};

ScriptAsset* MakeScript(const char* className, const char* nameSpace, const char* assemblyName)
{
    ScriptAsset* script = CreateObjectOfType<ScriptAsset>();
    script->Init("", className, nameSpace, assemblyName, false);
    // The names are set before this call, so the awake already has them when it runs.
    script->AwakeFromLoad(kAwakeLoadedFromDisk);
    return script;
}
}

TEST_F(ScriptAssetTest, ScriptsOfOneClassShareOneCacheUntilTheLastGoes)
{
    // The assembly name plays no part in finding the class.
    ScriptAsset* first = MakeScript("MessageBehaviour", "BridgeTests", "Elsewhere.dll");
    ScriptAsset* second = CreateScriptAssetForClass(ScriptClassOf<MessageBehaviour>());
    ASSERT_NE(first->GetScriptCache(), nullptr);
    EXPECT_EQ(first->GetScriptCache(), second->GetScriptCache());
    EXPECT_EQ(first->GetScriptClass(), ScriptClassOf<MessageBehaviour>());
    EXPECT_EQ(first->GetScriptType(), kScriptKindBehaviour);

    ScriptAssetCache* cache = first->GetScriptCache();
    // Key and hash are copied out, because the cache may be gone after the last asset and the
    // lookups below still need them.
    const std::string key = cache->GetKey();
    const uint32_t hash = cache->GetKeyHash();
    // Two assets make two references, and one more is held besides them: the count goes 3, 2, and
    // then the cache can no longer be found.
    EXPECT_EQ(cache->GetReferenceCount(), 3);
    DestroySingleObject(first);
    EXPECT_EQ(GetScriptingManager().FindScriptCache(hash, key), cache);
    EXPECT_EQ(cache->GetReferenceCount(), 2);
    DestroySingleObject(second);
    EXPECT_EQ(GetScriptingManager().FindScriptCache(hash, key), nullptr);
}

TEST_F(ScriptAssetTest, AScriptMadeForAClassNamesItsAssemblyFile)
{
    ScriptAsset* script = CreateScriptAssetForClass(ScriptClassOf<TriggerBehaviour>());
    EXPECT_EQ(script->GetAssemblyName(), "BridgeTests.dll");
    EXPECT_EQ(script->GetScriptFullClassName(), "BridgeTests.TriggerBehaviour");
    EXPECT_EQ(script->GetExecutionOrder(), 0);
    EXPECT_EQ(script->GetPropertiesHash(), 0u);
    EXPECT_EQ(GetScriptingManager().FindScriptForClass(ScriptClassOf<TriggerBehaviour>()), script);
    EXPECT_EQ(GetScriptingManager().FindScriptByFullName("TriggerBehaviour", "BridgeTests", "BridgeTests.dll"),
              script);
    DestroySingleObject(script);
    // The dead entry is dropped by the lookup.
    EXPECT_EQ(GetScriptingManager().FindScriptByClassName("TriggerBehaviour"), nullptr);
    // A failed lookup must not leave an entry under key 0 behind either.
    EXPECT_EQ(GetScriptingManager().GetScripts().count(0), 0u);
}

TEST_F(ScriptAssetTest, AMissingClassGetsTheSharedClassNotFoundCache)
{
    // The two differ in name and namespace, yet end up on one cache with a fixed key.
    ScriptAsset* first = MakeScript("NoSuchBehaviour", "BridgeTests", "BridgeTests.dll");
    ScriptAsset* second = MakeScript("AlsoMissing", "", "BridgeTests.dll");
    EXPECT_EQ(first->GetScriptClass(), nullptr);
    EXPECT_EQ(first->GetScriptType(), kScriptKindMissing);
    EXPECT_EQ(first->GetScriptCache(), second->GetScriptCache());
    EXPECT_EQ(first->GetScriptCache()->GetKey(), "ClassNotFound");
    DestroySingleObject(first);
    DestroySingleObject(second);
}
