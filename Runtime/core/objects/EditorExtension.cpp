#include "Runtime/core/objects/EditorExtension.h"

void EditorExtension::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}
