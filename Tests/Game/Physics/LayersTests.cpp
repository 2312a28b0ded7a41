// The physics layer helpers every play area reads: layers set down a hierarchy, the enemy side,
// the default mask.
#include <gtest/gtest.h>

#include <string>

#include "Game/Framework/FrameworkText.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"

namespace level_basics_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;

// Checks the layer helpers on a small hierarchy and on single layer numbers. The parent is
// destroyed at the end and takes its child with it.
TEST(LevelLayers, TheLayerHelpersReachInactiveChildrenAndKnowTheEnemySide)
{
    StartGameTestEngine();
    GameObject* parent = ScriptNew<GameObject>(Framework::Text("parent"));
    GameObject* child = ScriptNew<GameObject>(Framework::Text("child"));
    child->get_transform()->set_parent(parent->get_transform());
    // Switched off before the layers are set, so the child's 18 shows that the walk includes
    // inactive objects.
    child->SetActive(false);
    TobbinLayers::SetAllChildrenToLayer(parent->get_transform(), TobbinLayers::_loot);
    EXPECT_EQ(parent->get_layer(), 18);
    EXPECT_EQ(child->get_layer(), 18);
    // A null root must be accepted without an exception.
    TobbinLayers::SetAllChildrenToLayer(nullptr, 3);

    EXPECT_TRUE(TobbinLayers::IsEnemy(23));
    EXPECT_FALSE(TobbinLayers::IsEnemy(22));
    ConsoleCapture console;
    // Numbers outside 0 to 31 answer false instead of shifting a mask out of range, and 32 is also
    // named in the console.
    EXPECT_FALSE(TobbinLayers::IsEnemy(32));
    EXPECT_FALSE(TobbinLayers::IsEnemy(-1));
    EXPECT_NE(console.Text().find("32 is not a layer"), std::string::npos);
    EXPECT_EQ(TobbinLayers::_defaultLayerMask, (1 << 10) | (1 << 16) | (1 << 28));
    RevazErevav::Object::DestroyImmediate(parent);
}
}
