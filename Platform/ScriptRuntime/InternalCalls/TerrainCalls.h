// The internal calls of RevazErevav.Terrain, RevazErevav.TerrainData and
// RevazErevav.TerrainCollider: lookup names and signatures, shared by the engine's bindings and
// the script side's call sites. The terrain's calls take the component and then the handle of its
// native terrain instance (System.IntPtr), which only Construct makes and Cleanup destroys.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Terrain
{
DECLARE_INTERNAL_CALL(MakeSureObjectIsAlive,
                      "RevazErevav.Terrain::MakeSureObjectIsAlive()",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(Construct,
                      "RevazErevav.Terrain::Construct()",
                      void*(ScriptObject*));
DECLARE_INTERNAL_CALL(Cleanup,
                      "RevazErevav.Terrain::Cleanup(System.IntPtr)",
                      void(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(GetEditorRenderFlags,
                      "RevazErevav.Terrain::GetEditorRenderFlags(System.IntPtr)",
                      int32_t(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(SetEditorRenderFlags,
                      "RevazErevav.Terrain::SetEditorRenderFlags(System.IntPtr,RevazErevav.TerrainRenderFlags)",
                      void(ScriptObject*, void*, int32_t));
DECLARE_INTERNAL_CALL(Internal_GetTerrainData,
                      "RevazErevav.Terrain::Internal_GetTerrainData(System.IntPtr)",
                      ScriptObject*(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetTerrainData,
                      "RevazErevav.Terrain::Internal_SetTerrainData(System.IntPtr,RevazErevav.TerrainData)",
                      void(ScriptObject*, void*, ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_GetTreeDistance,
                      "RevazErevav.Terrain::Internal_GetTreeDistance(System.IntPtr)",
                      float(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetTreeDistance,
                      "RevazErevav.Terrain::Internal_SetTreeDistance(System.IntPtr,System.Single)",
                      void(ScriptObject*, void*, float));
DECLARE_INTERNAL_CALL(Internal_GetTreeBillboardDistance,
                      "RevazErevav.Terrain::Internal_GetTreeBillboardDistance(System.IntPtr)",
                      float(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetTreeBillboardDistance,
                      "RevazErevav.Terrain::Internal_SetTreeBillboardDistance(System.IntPtr,System.Single)",
                      void(ScriptObject*, void*, float));
DECLARE_INTERNAL_CALL(Internal_GetTreeCrossFadeLength,
                      "RevazErevav.Terrain::Internal_GetTreeCrossFadeLength(System.IntPtr)",
                      float(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetTreeCrossFadeLength,
                      "RevazErevav.Terrain::Internal_SetTreeCrossFadeLength(System.IntPtr,System.Single)",
                      void(ScriptObject*, void*, float));
DECLARE_INTERNAL_CALL(Internal_GetDetailObjectDistance,
                      "RevazErevav.Terrain::Internal_GetDetailObjectDistance(System.IntPtr)",
                      float(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetDetailObjectDistance,
                      "RevazErevav.Terrain::Internal_SetDetailObjectDistance(System.IntPtr,System.Single)",
                      void(ScriptObject*, void*, float));
DECLARE_INTERNAL_CALL(Internal_GetDetailObjectDensity,
                      "RevazErevav.Terrain::Internal_GetDetailObjectDensity(System.IntPtr)",
                      float(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetDetailObjectDensity,
                      "RevazErevav.Terrain::Internal_SetDetailObjectDensity(System.IntPtr,System.Single)",
                      void(ScriptObject*, void*, float));
DECLARE_INTERNAL_CALL(Internal_GetHeightmapVaderError,
                      "RevazErevav.Terrain::Internal_GetHeightmapVaderError(System.IntPtr)",
                      float(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetHeightmapVaderError,
                      "RevazErevav.Terrain::Internal_SetHeightmapVaderError(System.IntPtr,System.Single)",
                      void(ScriptObject*, void*, float));
DECLARE_INTERNAL_CALL(Internal_GetBasemapDistance,
                      "RevazErevav.Terrain::Internal_GetBasemapDistance(System.IntPtr)",
                      float(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetBasemapDistance,
                      "RevazErevav.Terrain::Internal_SetBasemapDistance(System.IntPtr,System.Single)",
                      void(ScriptObject*, void*, float));
DECLARE_INTERNAL_CALL(Internal_GetTreeMaximumFullLODCount,
                      "RevazErevav.Terrain::Internal_GetTreeMaximumFullLODCount(System.IntPtr)",
                      int32_t(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetTreeMaximumFullLODCount,
                      "RevazErevav.Terrain::Internal_SetTreeMaximumFullLODCount(System.IntPtr,System.Int32)",
                      void(ScriptObject*, void*, int32_t));
DECLARE_INTERNAL_CALL(Internal_GetHeightmapMaximumLOD,
                      "RevazErevav.Terrain::Internal_GetHeightmapMaximumLOD(System.IntPtr)",
                      int32_t(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetHeightmapMaximumLOD,
                      "RevazErevav.Terrain::Internal_SetHeightmapMaximumLOD(System.IntPtr,System.Int32)",
                      void(ScriptObject*, void*, int32_t));
DECLARE_INTERNAL_CALL(Internal_GetLightmapIndex,
                      "RevazErevav.Terrain::Internal_GetLightmapIndex(System.IntPtr)",
                      int32_t(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetLightmapIndex,
                      "RevazErevav.Terrain::Internal_SetLightmapIndex(System.IntPtr,System.Int32)",
                      void(ScriptObject*, void*, int32_t));
DECLARE_INTERNAL_CALL(Internal_GetLightmapSize,
                      "RevazErevav.Terrain::Internal_GetLightmapSize(System.IntPtr)",
                      int32_t(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetLightmapSize,
                      "RevazErevav.Terrain::Internal_SetLightmapSize(System.IntPtr,System.Int32)",
                      void(ScriptObject*, void*, int32_t));
DECLARE_INTERNAL_CALL(Internal_GetCastShadows,
                      "RevazErevav.Terrain::Internal_GetCastShadows(System.IntPtr)",
                      bool(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetCastShadows,
                      "RevazErevav.Terrain::Internal_SetCastShadows(System.IntPtr,System.Boolean)",
                      void(ScriptObject*, void*, bool));
DECLARE_INTERNAL_CALL(Internal_GetDrawTreesAndFoliage,
                      "RevazErevav.Terrain::Internal_GetDrawTreesAndFoliage(System.IntPtr)",
                      bool(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetDrawTreesAndFoliage,
                      "RevazErevav.Terrain::Internal_SetDrawTreesAndFoliage(System.IntPtr,System.Boolean)",
                      void(ScriptObject*, void*, bool));
DECLARE_INTERNAL_CALL(Internal_GetCollectDetailPatches,
                      "RevazErevav.Terrain::Internal_GetCollectDetailPatches(System.IntPtr)",
                      bool(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetCollectDetailPatches,
                      "RevazErevav.Terrain::Internal_SetCollectDetailPatches(System.IntPtr,System.Boolean)",
                      void(ScriptObject*, void*, bool));
DECLARE_INTERNAL_CALL(Internal_GetMaterialTemplate,
                      "RevazErevav.Terrain::Internal_GetMaterialTemplate(System.IntPtr)",
                      ScriptObject*(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_SetMaterialTemplate,
                      "RevazErevav.Terrain::Internal_SetMaterialTemplate(System.IntPtr,RevazErevav.Material)",
                      void(ScriptObject*, void*, ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_SampleHeight,
                      "RevazErevav.Terrain::INTERNAL_CALL_Internal_SampleHeight(RevazErevav.Terrain,System.IntPtr,RevazErevav.Vector3&)",
                      float(ScriptObject*, void*, const ScriptRecords::Vector3*));
DECLARE_INTERNAL_CALL(Internal_ApplyDelayedHeightmapModification,
                      "RevazErevav.Terrain::Internal_ApplyDelayedHeightmapModification(System.IntPtr)",
                      void(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_AddTreeInstance,
                      "RevazErevav.Terrain::INTERNAL_CALL_Internal_AddTreeInstance(RevazErevav.Terrain,System.IntPtr,RevazErevav.TreeInstance&)",
                      void(ScriptObject*, void*, const ScriptRecords::TreeInstance*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_RemoveTrees,
                      "RevazErevav.Terrain::INTERNAL_CALL_Internal_RemoveTrees(RevazErevav.Terrain,System.IntPtr,RevazErevav.Vector2&,System.Single,System.Int32)",
                      void(ScriptObject*, void*, const ScriptRecords::Vector2*, float, int32_t));
DECLARE_INTERNAL_CALL(Internal_SetNeighbors,
                      "RevazErevav.Terrain::Internal_SetNeighbors(System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr)",
                      void(ScriptObject*, void*, void*, void*, void*, void*));
DECLARE_INTERNAL_CALL(Internal_GetPosition,
                      "RevazErevav.Terrain::Internal_GetPosition(System.IntPtr)",
                      ScriptRecords::Vector3(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_Flush,
                      "RevazErevav.Terrain::Internal_Flush(System.IntPtr)",
                      void(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_OnTerrainChanged,
                      "RevazErevav.Terrain::Internal_OnTerrainChanged(System.IntPtr,RevazErevav.TerrainChangedFlags)",
                      void(ScriptObject*, void*, int32_t));
DECLARE_INTERNAL_CALL(Internal_OnEnable,
                      "RevazErevav.Terrain::Internal_OnEnable(System.IntPtr)",
                      void(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(Internal_OnDisable,
                      "RevazErevav.Terrain::Internal_OnDisable(System.IntPtr)",
                      void(ScriptObject*, void*));
DECLARE_INTERNAL_CALL(get_activeTerrain,
                      "RevazErevav.Terrain::get_activeTerrain()",
                      ScriptObject*());
DECLARE_INTERNAL_CALL(get_activeTerrains,
                      "RevazErevav.Terrain::get_activeTerrains()",
                      ScriptArray*());
}

namespace InternalCalls::TerrainData
{
DECLARE_INTERNAL_CALL(HasUser,
                      "RevazErevav.TerrainData::HasUser(RevazErevav.GameObject)",
                      bool(ScriptObject*, ScriptObject*));
}

namespace InternalCalls::TerrainCollider
{
DECLARE_INTERNAL_CALL(set_terrainData,
                      "RevazErevav.TerrainCollider::set_terrainData(RevazErevav.TerrainData)",
                      void(ScriptObject*, ScriptObject*));
}
