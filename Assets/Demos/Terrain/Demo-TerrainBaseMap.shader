// The terrain demo's base map (far patches), unlit: the texture as it is.
Shader "Diffuse" {
Properties {
 _MainTex ("Base (RGB)", 2D) = "white" {}
}
SubShader {
 Pass {
  Lighting Off
  SetTexture [_MainTex] { combine texture }
 }
}
Fallback Off
}
