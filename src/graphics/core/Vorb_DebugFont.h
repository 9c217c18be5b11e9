#pragma once

// The built-in 8-pixel-high proportional debug font.
void DebugFont_Init();
void DebugFont_Shutdown();
unsigned DebugFont_GetHeight();
// False without a glyph for the character or before DebugFont_Init. Otherwise *bits points at the glyph's
// pixels, one byte each (0xFF set, 0 clear), width bytes per row.
bool DebugFont_GetChar(unsigned char character, void** bits, long& width, long& height);
