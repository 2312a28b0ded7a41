#include "Runtime/camera/culling/CullingParameters.h"

CullResults::~CullResults()
{
    if (occlusionVisibility == nullptr)
        return;
    if (occlusionVisibility->buffer != nullptr)
        OcclusionKit::GetKit().DestroyOcclusionBuffer(occlusionVisibility->buffer);
    delete occlusionVisibility;
}
