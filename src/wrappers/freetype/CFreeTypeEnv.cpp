/*
 * Supplies FreeType with memory, font files and faces from the program's own services. The cache
 * manager asks FTCM_RequestCallback for a face; LoadRequestedFont finds the font's path, opens the
 * file, wraps it in a stream record and hands the finished face back. An open face holds on to
 * stream, file and path copy, and closing it releases all three through the close callback. A file
 * that cannot be opened, read as a font or sized is reported to the resource file handler, and
 * later requests for it end early with an error code.
 */
#include "wrappers/freetype/CFreeTypeEnv.h"

#include FT_SIZES_H

#include "zt/StringOperations.h"
#include <cstdint>
#include <cstring>
#include <new>

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CFntWrap.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_Output.h"
#include "zt/Zt_String.h"

// Read when a face is opened: switching it later leaves faces already open as they were.
bool CFreeTypeEnv::ms_bFakeBoldAndItalic = false;
bool CFreeTypeEnv::ms_bDisableKerning = false;

namespace
{
const FT_Error ciCannotOpenResource = 1;
const FT_Error ciOutOfMemory = 64;
const FT_Error ciInvalidPixelSize = 23;
// Sizes of bitmaps a line lists at most: a file may hold any number.
const int ciListedSizes = 8;
// Horizontal shear of the synthetic italic, 16.16 fixed point.
const FT_Fixed ciItalicShear = 7864;

// FreeType's own words for its error codes, from its list: FT_Error_String answers only where
// FreeType was built with its error strings.
const char* FreeTypeErrorText(FT_Error iError)
{
#undef FTERRORS_H_
// The header was included before, so its guard is lifted to read the list again, this time as the
// body of a switch in which each entry is a case returning its text. FT_ERROR_BASE keeps the low
// byte and drops a module number above it: 0x0201 is looked up as 1.
#define FT_ERROR_START_LIST                                                                                  \
    switch (FT_ERROR_BASE(iError))                                                                           \
    {
#define FT_ERRORDEF(e, v, s)                                                                                 \
    case v:                                                                                                  \
        return s;
#define FT_ERROR_END_LIST }
#include <freetype/fterrors.h>
    return "an error FreeType does not name";
}
} // namespace

// The face ID is a number carried in a pointer and must not be dereferenced; the cast back gives
// the font ID.
FT_Error FTCM_RequestCallback(FTC_FaceID pFaceID, FT_Library pkLibrary, FT_Pointer /*pRequestData*/,
                              FT_Face* pkFace)
{
    return CFreeTypeEnv::LoadRequestedFont(
        FontResource_t(static_cast<int>(reinterpret_cast<std::intptr_t>(pFaceID))), pkFace, &pkLibrary);
}

// Until FT_Open_Face is called, an early return must close the file and free the record itself;
// from that call on FreeType does so through the close callback. On success the face belongs to
// the caller.
FT_Error CFreeTypeEnv::LoadRequestedFont(FontResource_t eFont, FT_Face* pkFace, const FT_Library* pkLibrary)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    const Zt_String kPath = rkResources.GetFontPath(eFont);
    if (kPath.IsEmpty())
    {
        return ciCannotOpenResource;
    }
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    // Named already: every font of the file, and every size, asks again.
    if (rkFiles.HasFailed(kPath))
    {
        return ciCannotOpenResource;
    }
    Zt_String kWhy;
    Zt_File* pkFile = rkFiles.OpenQuietly(kPath, CGUIResourceFileHandler::BUFFER_NONE, kWhy);
    if (pkFile == nullptr)
    {
        rkFiles.ReportFailedFile(
            kPath, Zt_String("CFreeTypeEnv::LoadRequestedFont: Could not open the file '") +
                       StringOperations::Quoted(kPath) + "' of font " + Zt_String(static_cast<int>(eFont)) +
                       "." + (kWhy.IsEmpty() ? Zt_String(" The file is not there.") : kWhy) + "\n");
        return ciCannotOpenResource;
    }
    // Asked now, because a failed FT_Open_Face closes the file through the stream and pkFile is
    // gone by the time the message is built.
    const bool bEmpty = pkFile->GetFilesize() == 0;

    FT_Stream pkStream = new (std::nothrow) FT_StreamRec;
    unsigned char* pucPathCopy = kPath.ToUTF8_Alloc();
    // One of the two may have succeeded alone; deleting a null pointer does nothing, so both are
    // freed without a test.
    if (pkStream == nullptr || pucPathCopy == nullptr)
    {
        delete pkStream;
        delete[] pucPathCopy;
        rkFiles.Close(pkFile);
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", Zt_String("out of memory id: ") + Zt_String(static_cast<int>(eFont)) + "!!\n");
        return ciOutOfMemory;
    }
    std::memset(pkStream, 0, sizeof(FT_StreamRec));
    pkStream->size = pkFile->GetFilesize();
    pkStream->descriptor.pointer = pkFile;
    pkStream->pathname.pointer = pucPathCopy;
    pkStream->read = &CFreeTypeEnv::FreeType_Stream_IoFunc;
    pkStream->close = &CFreeTypeEnv::FreeType_CloseStreamFunc;

    FT_Open_Args kArgs;
    std::memset(&kArgs, 0, sizeof(kArgs));
    kArgs.flags = FT_OPEN_STREAM;
    kArgs.stream = pkStream;
    // FreeType closes the stream itself, also when the face cannot be opened.
    const FT_Error iError = FT_Open_Face(*pkLibrary, &kArgs, 0, pkFace);
    // A shortage of memory says nothing about the file, so it is not named as failed and a later
    // request may try again.
    if (iError == ciOutOfMemory)
    {
        rkRegistry.GetTrace().Log("ERROR: ", Zt_String("out of memory id: ") +
                                                 Zt_String(static_cast<int>(eFont)) + "!!\n");
        return iError;
    }
    if (iError != 0)
    {
        rkFiles.ReportFailedFile(kPath,
                                 Zt_String("CFreeTypeEnv::LoadRequestedFont: FreeType returned error code ") +
                                     Zt_String(static_cast<int>(iError)) + " (" + FreeTypeErrorText(iError) +
                                     "). Could not load font with id " + Zt_String(static_cast<int>(eFont)) +
                                     " from file '" + StringOperations::Quoted(kPath) +
                                     (bEmpty ? "'. It is empty.\n" : "'\n"));
        return iError;
    }
    if (ReportUnsizableFile(*pkFace, kPath, "CFreeTypeEnv::LoadRequestedFont"))
    {
        // Closes the stream, and so the file.
        FT_Done_Face(*pkFace);
        *pkFace = nullptr;
        return ciInvalidPixelSize;
    }
    // The shear belongs to the face, which fonts share when both file and style agree. x gains xy
    // times y: a point 100 units above the baseline moves right by 100 * 7864 / 65536, about 12,
    // and one on the baseline stays. FreeType copies the matrix, so a local will do.
    if (ms_bFakeBoldAndItalic && (rkResources.GetFontStyle(eFont) & CFntWrap::FONT_ITALIC) != 0)
    {
        FT_Matrix kShear;
        kShear.xx = 0x10000;
        kShear.xy = ciItalicShear;
        kShear.yx = 0;
        kShear.yy = 0x10000;
        FT_Set_Transform(*pkFace, &kShear, nullptr);
    }
    return 0;
}

namespace
{
// Tried on a size object of its own: the sizes the cache holds keep theirs.
bool HoldsSize(FT_Face pkFace, FT_UInt uiPixels)
{
    // FT_Set_Pixel_Sizes works on the active size of the face, so the trial size is activated for
    // the test and the former one put back before the trial is freed.
    FT_Size pkActive = pkFace->size;
    FT_Size pkTrial = nullptr;
    if (FT_New_Size(pkFace, &pkTrial) != 0)
    {
        // Out of memory: the size lookup says so.
        return true;
    }
    FT_Activate_Size(pkTrial);
    const bool bHolds = FT_Set_Pixel_Sizes(pkFace, uiPixels, uiPixels) == 0;
    FT_Activate_Size(pkActive);
    FT_Done_Size(pkTrial);
    return bHolds;
}

Zt_String BitmapSizes(FT_Face pkFace)
{
    if (pkFace->num_fixed_sizes <= 0)
    {
        return Zt_String("it holds no bitmaps");
    }
    Zt_String kSizes("it holds bitmaps of ");
    for (int i = 0; i < pkFace->num_fixed_sizes && i < ciListedSizes; ++i)
    {
        const FT_Bitmap_Size& rkSize = pkFace->available_sizes[i];
        // y_ppem is 26.6 fixed point; adding 32 and shifting by 6 rounds to whole pixels: 768
        // gives 12, 800 (12.5 pixels) gives 13. Where it is 0, the height is listed.
        const long lPixels = rkSize.y_ppem != 0 ? (rkSize.y_ppem + 32) >> 6 : rkSize.height;
        kSizes += Zt_String(i == 0 ? "" : ", ") + Zt_String(static_cast<int>(lPixels));
    }
    return kSizes + (pkFace->num_fixed_sizes > ciListedSizes ? ", ... pixels only" : " pixels only");
}
} // namespace

// Stops at the first font whose size is missing, so the message names that one font. The face
// stays open either way; LoadRequestedFont closes it after a true.
bool CFreeTypeEnv::ReportUnsizableFile(FT_Face pkFace, const Zt_String& kPath, const char* pcOperation)
{
    if (FT_IS_SCALABLE(pkFace))
    {
        return false;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    CFntWrap& rkFonts = rkRegistry.GetFntWrap();
    // Every font of the file, so that which of them is drawn first does not matter.
    for (unsigned int uiSlot = 0; uiSlot < rkFonts.GetNOFFonts(); ++uiSlot)
    {
        // A slot is the font ID plus 2: slot 0 belongs to ID -2, slot 2 to ID 0.
        const FontResource_t eFont = FontResource_t(static_cast<int>(uiSlot) - 2);
        if (!rkFonts.IsValidFontID(eFont) || rkResources.GetFontPath(eFont) != kPath)
        {
            continue;
        }
        const unsigned int uiPixels = rkResources.GetFontSize(eFont);
        if (!HoldsSize(pkFace, uiPixels))
        {
            rkRegistry.GetResourceFileHandler().ReportFailedFile(
                kPath, Zt_String(pcOperation) + ": The file '" + StringOperations::Quoted(kPath) +
                           "' of font " + Zt_String(static_cast<int>(eFont)) +
                           " has no scalable outlines, and size " + Zt_String(uiPixels) +
                           " is not available: " + BitmapSizes(pkFace) + ".\n");
            return true;
        }
    }
    return false;
}

void* CFreeTypeEnv::FreeType_AllocFunc(FT_Memory /*pkMemory*/, long lSize)
{
    // Handed out zeroed: FreeType's cache manager leaves its weight counter to the
    // allocator, and a stale count would make it drop every cached glyph at each new one.
    void* pBlock = Zt_Malloc(static_cast<size_t>(lSize));
    if (pBlock != nullptr)
    {
        std::memset(pBlock, 0, static_cast<size_t>(lSize));
    }
    return pBlock;
}

void CFreeTypeEnv::FreeType_FreeFunc(FT_Memory /*pkMemory*/, void* pBlock)
{
    Zt_Free(pBlock);
}

// The smaller size bounds the copy: growing 40 bytes to 100 and shrinking 100 to 40 both copy 40.
// A null pBlock makes it a plain allocation.
void* CFreeTypeEnv::FreeType_ReAllocFunc(FT_Memory /*pkMemory*/, long lCurSize, long lNewSize, void* pBlock)
{
    void* pNew = Zt_Malloc(static_cast<size_t>(lNewSize));
    if (pNew == nullptr)
    {
        Zt_PlatformStringOut("FreeType_ReAllocFunc:: Failed to allocate shared memory. \n");
        return nullptr;
    }
    if (pBlock != nullptr)
    {
        std::memcpy(pNew, pBlock, static_cast<size_t>(lCurSize < lNewSize ? lCurSize : lNewSize));
        Zt_Free(pBlock);
    }
    return pNew;
}

// The position is moved before the count is tested, as FreeType asks for a seek alone with a count
// of 0 and takes the result 0 as success.
unsigned long CFreeTypeEnv::FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long ulOffset,
                                                   unsigned char* pucBuffer, unsigned long ulCount)
{
    Zt_File* pkFile = static_cast<Zt_File*>(pkStream->descriptor.pointer);
    pkFile->Seek(static_cast<unsigned int>(ulOffset), 0);
    if (ulCount == 0 || pucBuffer == nullptr)
    {
        return 0;
    }
    return pkFile->Read8(pucBuffer, static_cast<unsigned int>(ulCount));
}

// Runs when the face is closed or its opening fails. FreeType does not free a stream record
// supplied by its caller, so it is deleted here, last, since both pointers are read from it.
void CFreeTypeEnv::FreeType_CloseStreamFunc(FT_Stream pkStream)
{
    CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(
        static_cast<Zt_File*>(pkStream->descriptor.pointer));
    delete[] static_cast<unsigned char*>(pkStream->pathname.pointer);
    delete pkStream;
}
