#pragma once

// Fixed-point sine and cosine: 8192 steps per turn, 16.16 results (65536 = 1.0).
// One table step is 50.2294921875 angle units.

// The tables are constant data; kept for callers that initialise them explicitly.
void Zt_MathInitTable();

int Zt_FixSin_Table(int angle);
int Zt_FixCos_Table(int angle);
