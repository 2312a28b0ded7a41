// The fixture of the game-object tests: a fresh hierarchy and event log per test, console
// capture, and destruction of every game object a test made.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

class GameObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObjectTestClasses::Events().clear();
    }

    void TearDown() override
    {
        // Game objects still alive lose their components and themselves, without any notices.
        for (InstanceID instanceID : m_Made)
        {
            GameObject* gameObject = DynamicCastGameObject(FindObjectInMap(instanceID));
            if (gameObject == nullptr)
                continue;
            while (gameObject->GetComponentCount() > 0)
            {
                Component* component = gameObject->GetComponentAtIndex(0);
                gameObject->RemoveComponentAtIndex(0);
                DestroySingleObject(component);
            }
            DestroySingleObject(gameObject);
        }
    }

    GameObject& Make(const char* name, bool active = true)
    {
        GameObject& gameObject = GameObjectTestClasses::MakeGameObject(name, active);
        m_Made.push_back(gameObject.GetInstanceID());
        return gameObject;
    }
    GameObject& Track(GameObject* gameObject)
    {
        m_Made.push_back(gameObject->GetInstanceID());
        return *gameObject;
    }

    std::vector<std::string>& Events() { return GameObjectTestClasses::Events(); }
    bool Logged(const std::string& text) const { return m_Console.Text().find(text) != std::string::npos; }

    ConsoleCapture m_Console;
    std::vector<InstanceID> m_Made;
};
