// The terrain demo's tree: unlit red (200, 0, 0).
Shader "Demo/Unlit Red" {
SubShader {
 Pass {
  Lighting Off
  Color (0.78431373, 0, 0, 1)
 }
}
// Its billboards draw the same way.
Dependency "BillboardShader" = "Demo/Unlit Red"
Fallback Off
}
