#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "core/ResourceIDs.h"

class Zt_String;

// The FreeType callbacks of the font wrapper (memory, font file streams, face
// requests of the cache manager) and two process-wide switches.
class CFreeTypeEnv
{
public:
    // Bold and italic are synthesised only while this is on.
    static void SetFakeBoldAndItalic(bool bFake) { ms_bFakeBoldAndItalic = bFake; }
    static bool GetFakeBoldAndItalic() { return ms_bFakeBoldAndItalic; }
    static void SetDisableKerning(bool bDisable) { ms_bDisableKerning = bDisable; }
    static bool GetDisableKerning() { return ms_bDisableKerning; }

    // Opens the face of a face ID from its font file, read through the resource file
    // handler; returns FreeType's error code.
    static FT_Error LoadRequestedFont(FontResource_t eFont, FT_Face* pkFace, const FT_Library* pkLibrary);
    // A face without scalable outlines draws only the sizes of its bitmaps: when a font of its
    // file asks for another, the file is named as failed, in a line that begins with
    // pcOperation. True when it failed so.
    static bool ReportUnsizableFile(FT_Face pkFace, const Zt_String& kPath, const char* pcOperation);

    static void* FreeType_AllocFunc(FT_Memory pkMemory, long lSize);
    static void FreeType_FreeFunc(FT_Memory pkMemory, void* pBlock);
    // Keeps the old block when the new one cannot be had.
    static void* FreeType_ReAllocFunc(FT_Memory pkMemory, long lCurSize, long lNewSize, void* pBlock);
    // A count of 0 or no buffer is a pure seek.
    static unsigned long FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long ulOffset,
                                                unsigned char* pucBuffer, unsigned long ulCount);
    // Closes the file and frees the stream record with its path copy.
    static void FreeType_CloseStreamFunc(FT_Stream pkStream);

    static bool ms_bFakeBoldAndItalic;
    static bool ms_bDisableKerning;
};

// The cache manager's face requester: the face ID is a font ID.
FT_Error FTCM_RequestCallback(FTC_FaceID pFaceID, FT_Library pkLibrary, FT_Pointer pRequestData,
                              FT_Face* pkFace);
