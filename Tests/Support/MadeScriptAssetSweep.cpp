#include "Tests/Support/MadeScriptAssetSweep.h"

#include <algorithm>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"

namespace
{
// The script assets made at run time (negative ids); those of loaded files stay with their files.
// Nothing before the engine starts: the engine makes none of its own when it does.
std::vector<InstanceID> MadeScriptAssets()
{
    std::vector<InstanceID> made;
    if (gObjectMap == nullptr)
        return made;
    FindObjectsOfClassID(ScriptAsset::kClassID, &made, true);
    made.erase(std::remove_if(made.begin(), made.end(), [](InstanceID id) { return id > 0; }), made.end());
    return made;
}

class MadeScriptAssetSweep : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { m_Before = MadeScriptAssets(); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (InstanceID id : MadeScriptAssets())
            if (!std::binary_search(m_Before.begin(), m_Before.end(), id))
                if (Object* script = FindObjectInMap(id))
                    DestroySingleObject(script);
    }

    std::vector<InstanceID> m_Before;
};
}

testing::TestEventListener* NewMadeScriptAssetSweep()
{
    return new MadeScriptAssetSweep;
}
