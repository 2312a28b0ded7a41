// The terrain demo's details, unlit in their prototype's colour; billboard details stay at their
// instances' feet (this shader does not turn them to the camera), so they draw nothing.
Shader "Hidden/TerrainEngine/Details/BillboardWavingDoublePass" {
Properties {
 _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
 _Cutoff ("Cutoff", Float) = 0.5
}
SubShader {
 Pass {
  Lighting Off Cull Off
  ColorMaterial AmbientAndDiffuse
  SetTexture [_MainTex] { combine texture * primary }
 }
}
Fallback Off
}
