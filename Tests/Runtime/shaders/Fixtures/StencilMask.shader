/* A stencil mask for interface clipping.
   /* Nested comments are allowed. */ */
Shader "UI/Stencil Mask" {
	Properties {
		[PerRendererData] _MainTex ("Sprite", 2D) = "white" {}
		_Stencil ("Stencil ID", Float) = 1
		_StencilComp ("Stencil Comparison", Float) = 8
		_ColorMask ("Color Mask", Float) = 15
		_Offsets ("Offsets", Vector) = (0, -1, 0, 0)
	}
	SubShader {
		Tags { "Queue"="Transparent+10" "PreviewType"="Plane" }
		Stencil {
			Ref [_Stencil]
			Comp [_StencilComp]
			Pass Replace
			ReadMask 255
			WriteMask 255
		}
		ColorMask [_ColorMask]
		ZTest LEqual
		Offset [_Offsets], -1
		Pass {
			Material {
				Diffuse (1, 1, 1, 1)
				Ambient (1, 1, 1)
			}
			Lighting On
			ColorMaterial AmbientAndDiffuse
			SetTexture [_MainTex] { combine texture * primary double }
			SetTexture [_MainTex] { combine previous lerp (texture) constant }
		}
		GrabPass { Name "Behind" "_GrabTexture" }
	}
	CustomEditor "StencilMaskEditor"
	Dependency "BaseShader" = "UI/Default"
}
