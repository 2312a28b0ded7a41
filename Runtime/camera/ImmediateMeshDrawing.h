// Drawing a mesh at once, outside the renderer batching, under a given world matrix with the
// current camera's view (the camera being rendered, else the view in force). The pass is set
// first (a material's SetPass gives the channel bindings); the device's matrices come back as
// they were.
#pragma once

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

class ChannelBindings;
class Mesh;

// Sub-mesh index -1 draws every sub-mesh in order.
void DrawMeshWithMatrix(const ChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                        int transformType);
// Transform type 1 (normals normalised).
void DrawMeshWithMatrix(const ChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex);
void DrawMeshAtPosition(const ChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                        const Quaternionf& rotation, int subMeshIndex);
