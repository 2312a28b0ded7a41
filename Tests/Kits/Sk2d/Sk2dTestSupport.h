// The sprite kit's tests: the engine started once with the kit's module, a test clock driving the
// engine's time manager, collections, sprites and maps built in memory on game objects, frames run
// through the player loop on a recording device, and the console lines the kit writes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kits/Sk2d/SpriteAnimation.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace Sk2dTests
{
ScriptString* Text(const char* text);
std::string UTF8(const ScriptString* text);

// A definition of a quad from (x0, y0) to (x1, y1) with texture coordinates of the unit square.
sk2dSpriteDefinition* QuadDefinition(const char* name, float x0, float y0, float x1, float y1);

class Sk2dTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game object, destroyed at tear-down.
    RevazErevav::GameObject* NewGameObject(const char* name);
    // A collection of unit quads named "s0", "s1", ... sharing one material.
    sk2dSpriteCollectionData* NewCollection(int32_t count);
    // A sprite showing sprite 0 of the collection, on a game object with a mesh filter and renderer.
    sk2dSprite* NewSprite(sk2dSpriteCollectionData* collection, const char* name = "Sprite");
    RevazErevav::Material* NewMaterial();
    // One player-loop frame, the clock advanced by frameTime seconds.
    void RunFrame();
    void SetFrameTime(float seconds);
    std::vector<std::string> Errors() const;
    void ClearConsole();

    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    std::vector<int32_t> m_ObjectIDs;
    std::vector<int32_t> m_MeshesBefore;
};
}

namespace Sk2dTests
{
// The class and message of the script exception a call raises, or "" when it returns.
template <class Call>
std::string Raised(Call&& call)
{
    try
    {
        call();
    }
    catch (const ScriptThrownException& thrown)
    {
        ScriptObject* exception = thrown.GetException();
        return std::string(ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(exception))) + ": " +
               UTF8(ScriptRuntime::ExceptionGetMessage(exception));
    }
    return "";
}
}
