// One data file of the demo game from its readable source (Assets/Demos/EngineTour/*.json): the serialized
// writer's description, plus the managers the engine registers, each written from its class's
// own defaults with the fields the source changes.
//
//   {
//     "file": "mainData",                  the file written into the data folder
//     "globalManagers": true,              one object per registered global manager (slots 0-16)
//     "levelManagers": true,               one per registered level manager (slots 17-21)
//     "managerFields": {"PlayerSettings": {"targetIOSGraphics": 2}},
//     "externals": [...], "objects": [...] as the writer takes them; objects of engine classes
//                                          name only the fields they change; an object with
//                                          "mesh" is a mesh source (DemoMeshSource.h); one
//                                          with "shader" names a .shader file beside the
//                                          source, which becomes its "m_Script"; one with
//                                          "image" or "tone" is a texture or sound source
//                                          (DemoImageSource.h, DemoToneSource.h); one with
//                                          "fsm" a state machine (DemoFsmSource.h), one with
//                                          "terrain" a terrain asset (DemoTerrainSource.h),
//                                          one with "textAsset" a text asset read from a
//                                          file beside the source (DemoTextAssetSource.h),
//                                          a tile map with "tileMap" its layers from a grid
//                                          file (DemoTileMapSource.h);
//                                          a painted picture may name a sprite sheet's
//                                          frame (DemoSpriteSheetSource.h)
//   }
//
// A manager's local id is its slot plus one, so the scene's own objects take ids from 23 on.
// The data may name classes before they join the player: fields of a manager class this engine
// does not register, and objects of such classes (with the game objects' entries for them), are
// left out with a notice.
#pragma once

#include <string>
#include <vector>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
constexpr int kFirstSceneLocalID = 23;

// The writer's complete description of the file; `notices` gets what was skipped.
// Shader files are read from sourceFolder.
bool ExpandDemoDataFile(const SerializedTools::Json& source, SerializedTools::Json& description,
                        std::vector<std::string>& notices, std::string& error, const std::string& sourceFolder = ".");

// The data file of the built-in resources, and what the engine's start reads from it in every
// bundle: the error shader and the default sprite material with its shader.
constexpr const char* kDefaultResourcesFileName = "darev default resources";
struct StartupBuiltin
{
    int64_t localID;
    const char* className;
    const char* name;
    const char* shaderFile; // the shader's text, in the built-ins' folder; null for the material
};
extern const StartupBuiltin kStartupBuiltins[3];

// Adds to a default-resources source every start-up built-in it does not define itself (by
// local id); the shaders' texts come from `builtinFolder`.
bool AddStartupBuiltins(SerializedTools::Json& source, const std::string& builtinFolder, std::string& error);

// Builds every *.json of `assetsFolder` into `dataFolder` (made when missing), in name order.
// The default resources always hold the start-up built-ins: a bundle whose sources write no
// default resources gets a file of them alone.
bool BuildDemoData(const std::string& assetsFolder, const std::string& dataFolder, const std::string& builtinFolder,
                   std::vector<std::string>& notices, std::string& error);
}
