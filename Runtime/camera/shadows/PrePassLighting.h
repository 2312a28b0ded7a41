// The built-in light volume meshes of the pre-pass lighting ("pyramid.fbx", "icosphere.fbx",
// "icosahedron.fbx") live in the built-in resources, above the cameras: the settings module
// installs their lookup (null: none available, the volumes are not drawn).
#pragma once

class Mesh;

using BuiltinMeshLookup = Mesh* (*)(const char* resourceName);
void SetBuiltinMeshLookup(BuiltinMeshLookup lookup);
BuiltinMeshLookup GetBuiltinMeshLookup();
