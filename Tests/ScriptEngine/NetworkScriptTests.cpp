// The script side's one legacy networking call, without a network manager in the program.
#include <gtest/gtest.h>

#include "Runtime/core/objects/ManagerContext.h"
#include "ScriptEngine/Network.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

TEST(NetworkScript, InstantiateWithoutANetworkManagerAnswersNull)
{
    // The null expected below only means something while the manager slot is empty, so this is
    // checked first. A failed assertion leaves the test before the prefab exists, and there is
    // then nothing to destroy.
    ASSERT_EQ(GetManagerPointerFromContext(kNetworkManagerSlot), nullptr);
    auto* prefab = ScriptNew<RevazErevav::GameObject>(ScriptEngineTests::Text("Prefab"));
    RevazErevav::Object* made = RevazErevav::Network::Instantiate(prefab, RevazErevav::Vector3(1, 2, 3),
                                                                  RevazErevav::Quaternion(0, 0, 0, 1), 0);
    EXPECT_EQ(made, nullptr);
    RevazErevav::Object::DestroyImmediate(prefab);
}
