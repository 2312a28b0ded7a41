// The engine of a kit's test program: started once with scripting over the engine's, the game's
// and the kit's assemblies (their start-up messages swallowed), with a time manager and a
// delayed-call manager in the context when the kit's tests need them; shut down at the end.
#pragma once

#include <gtest/gtest.h>

class KitTestEnvironment : public testing::Environment
{
public:
    KitTestEnvironment(const char* kitAssembly, bool withTimeManagers)
        : m_KitAssembly(kitAssembly), m_WithTimeManagers(withTimeManagers)
    {
    }
    void SetUp() override;
    void TearDown() override;

private:
    const char* m_KitAssembly;
    bool m_WithTimeManagers;
};
