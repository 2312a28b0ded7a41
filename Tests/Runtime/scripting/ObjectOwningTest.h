// A test fixture that owns the engine objects its test makes and destroys those still alive
// when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/core/objects/ObjectMap.h"

class ObjectOwningTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    template <class T>
    T* Make()
    {
        T* object = CreateObjectOfType<T>();
        Own(object);
        return object;
    }

    void Own(Object* object) { m_Objects.push_back(object); }

    void Destroy(Object* object)
    {
        std::erase(m_Objects, object);
        DestroySingleObject(object);
    }

private:
    std::vector<Object*> m_Objects;
};
