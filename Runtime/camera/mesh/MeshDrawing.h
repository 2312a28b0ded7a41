// Drawing one sub-mesh of a mesh with the channel bindings of the current pass: the mesh's
// buffer for those channels (uploaded on demand), then one draw of the sub-mesh's range.
#pragma once

#include <cstdint>

class ChannelBindings;
class Mesh;
class VBO;

// An index past the last sub-mesh (or negative) draws the last one; a mesh without sub-meshes draws nothing.
void DrawMeshSubMesh(const ChannelBindings& channels, Mesh& mesh, int subMeshIndex);
void DrawVBOSubMesh(const ChannelBindings& channels, VBO& buffer, const Mesh& mesh, int subMeshIndex);
