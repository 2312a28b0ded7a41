// Adding a script component by type makes its class a script asset, which outlives the test's game
// objects and keeps the class's serialization layout cached. A later test that lists other
// assemblies (the kits' prefabs, for one) would read its scripts with that layout, so every test
// takes away the script assets made while it ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Tests/Game/GameTestEngine.h"

namespace
{
std::vector<InstanceID> MadeScriptAssets()
{
    std::vector<InstanceID> made;
    FindObjectsOfClassID(ScriptAsset::kClassID, &made, true);
    made.erase(std::remove_if(made.begin(), made.end(), [](InstanceID id) { return id > 0; }), made.end());
    return made;
}

class MadeScriptAssetSweep : public testing::EmptyTestEventListener
{
    // Any test may be the first: the engine (and its object map) starts here, once, as in every
    // order some earlier test would have started it.
    void OnTestStart(const testing::TestInfo&) override
    {
        StartGameTestEngine();
        m_Before = MadeScriptAssets();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (InstanceID id : MadeScriptAssets())
            if (!std::binary_search(m_Before.begin(), m_Before.end(), id))
                if (Object* script = FindObjectInMap(id))
                    DestroySingleObject(script);
    }

    std::vector<InstanceID> m_Before;
};

const bool kSweepInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new MadeScriptAssetSweep);
    return true;
}();
}
