// The terrain demo's tree: unlit red (200, 0, 0).
Shader "Demo/Unlit Red" {
SubShader {
 Pass {
  Lighting Off
  Color (0.78431373, 0, 0, 1)
 }
}
// Its far trees draw as the terrain engine's billboards.
Dependency "BillboardShader" = "Hidden/TerrainEngine/BillboardTree"
Fallback Off
}
