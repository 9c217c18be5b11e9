#pragma once

// Edge profile of soft dots and high-quality lines, and the gamma ramp of dots; built at library start-up.
extern unsigned char g_Vorb_ubFilter[65];
extern unsigned char g_Vorb_ubGammaRamp[256];

void Vorb_InitLineFilter();
void Vorb_InitGammaRamp(float gamma);
