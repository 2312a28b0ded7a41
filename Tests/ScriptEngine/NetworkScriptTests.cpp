// The script side's one legacy networking call, without a network manager in the program.
#include <gtest/gtest.h>

#include "Runtime/core/objects/ManagerContext.h"
#include "ScriptEngine/Network.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

TEST(NetworkScript, InstantiateWithoutANetworkManagerAnswersNull)
{
    ASSERT_EQ(GetManagerPointerFromContext(kNetworkManagerSlot), nullptr);
    RevazErevav::Object* made = RevazErevav::Network::Instantiate(nullptr, RevazErevav::Vector3(1, 2, 3),
                                                                  RevazErevav::Quaternion(0, 0, 0, 1), 0);
    EXPECT_EQ(made, nullptr);
}
