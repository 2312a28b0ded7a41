// Gizmos reach engine bodies that draw nothing: every member returns, with any arguments.
#include <gtest/gtest.h>

#include "ScriptEngine/Gizmos.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::Gizmos;

// Runs the calls one after another inside a single RaisedBy, so one comparison with the empty
// string covers them all; a raise ends the list there, and its text then shows in the failed
// comparison.
TEST(GizmosTest, EveryMemberReturnsWithoutRaising)
{
    const RevazErevav::Vector3 point{1.0f, 2.0f, 3.0f};
    const RevazErevav::Vector3 size{0.5f, 0.5f, 0.5f};
    EXPECT_EQ(RaisedBy([&] {
                  Gizmos::set_color(RevazErevav::Color{1.0f, 0.0f, 0.0f, 1.0f});
                  Gizmos::set_matrix(RevazErevav::Matrix4x4{});
                  Gizmos::DrawLine(point, size);
                  Gizmos::DrawWireSphere(point, 2.0f);
                  Gizmos::DrawSphere(point, 2.0f);
                  Gizmos::DrawWireCube(point, size);
                  Gizmos::DrawCube(point, size);
                  Gizmos::DrawIcon(point, Text("Light Gizmo.png"));
                  // A null icon name must pass just as a real one does.
                  Gizmos::DrawIcon(point, nullptr);
              }),
              "");
}
}
}
