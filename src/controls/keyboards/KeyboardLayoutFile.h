#pragma once

#include "controls/keyboards/CGUIOnscreenKeyboardLayout.h"
#include "core/GUIServices.h"
#include "core/ResourceIDs.h"
#include "resources/CGUIGeneralResourceObserver.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

#include <functional>
#include <memory>
#include <vector>

class CGUIStreamReader;
class CGUIStreamingException;
class CGUIGeneralResourceInterpreter;
class Zt_File;

// Reading of the keyboard layout file, shared by both keyboards: the walk over
// groups, pages, rows, keys and sub-keys. What becomes of them is the sink's.
namespace KeyboardLayoutFile
{
// "KeyboardLayout" and the signed "Version".
int ReadHeader(CGUIStreamReader& rkReader);

// Counts are 32-bit signed in the file; a negative one is a broken file. One other than the
// entries opening with pcEntryTag that the file holds is named, and they are read.
unsigned int ReadCount(CGUIStreamReader& rkReader, const char* pcTag, const char* pcEntryTag,
                       const char* pcEntry);

[[noreturn]] void Fail(CGUIStreamReader& rkReader, const char* pcTag);

// Appends, turning a failed allocation into a streaming failure.
template <typename T> void Append(CGUIStreamReader& rkReader, Zt_TArray<T>& rkArray, const T& kValue)
{
    const unsigned int uiBefore = rkArray.GetQuantity();
    rkArray.AddElement(kValue, true);
    if (rkArray.GetQuantity() != uiBefore + 1)
    {
        Fail(rkReader, "");
    }
}

// Sum of the weights. Summed wide: a row of a file outside the format may add past 255, and
// its keys still share the row by their weights.
unsigned int WeightTotal(const Zt_TArray<KeyboardKey_t*>& rkKeys);

class CVersion1Sink
{
public:
    virtual ~CVersion1Sink() {}
    virtual void OnGroup(unsigned int uiGroup, unsigned int uiRowCount) = 0;
    // rkPlaces: where each key's string stands, as GetValuePlace() gave it.
    virtual void OnRow(unsigned int uiGroup, unsigned int uiRowCount, unsigned int uiRow, float fRowWidth,
                       const Zt_TArray<Zt_String>& rkChars, const std::vector<unsigned int>& rkPlaces) = 0;
    virtual void OnGroupEnd(unsigned int uiGroup) = 0;
};

class CVersion2Sink
{
public:
    virtual ~CVersion2Sink() {}
    // uiTypePlace: where the page's Type stands, as GetValuePlace() gave it.
    virtual void OnPage(unsigned int uiPage, unsigned int uiType, unsigned int uiRowCount,
                        unsigned int uiTypePlace) = 0;
    // The line (keys with their sub-keys) becomes the sink's.
    virtual void OnRow(unsigned int uiPage, unsigned int uiRowCount, unsigned int uiRow,
                       std::unique_ptr<KeyboardLine_t> pkLine, const std::vector<unsigned int>& rkPlaces) = 0;
    virtual void OnPageEnd(unsigned int uiPage) = 0;
};

// The four groups; "/KeyboardLayout" is left to the caller. A page without keys is named in
// one line, once for all readers of the file.
void ReadVersion1(CGUIStreamReader& rkReader, CVersion1Sink& rkSink);
// "Pages" and the page blocks; "/KeyboardLayout" is left to the caller. A row whose weights
// add past 255 or up to 0 and a page without keys are named in one line each, once for all
// readers of the file.
void ReadVersion2(CGUIStreamReader& rkReader, CVersion2Sink& rkSink);

constexpr unsigned int cuiVersion1Groups = 4;

// A reader of the kind the suffix picks ("xml" exactly: XML, else binary), active while
// the scope lives, over the file, named as CFileName names it; quiet, as its line goes into the
// keyboard's. On leaving, the reader forgets the file, the file goes
// to the resource file handler's Close and the reader is deleted.
class CReaderScope
{
public:
    CReaderScope(Zt_File* pkFile, const Zt_String& kSuffix);
    ~CReaderScope();
    CReaderScope(const CReaderScope&) = delete;
    CReaderScope& operator=(const CReaderScope&) = delete;

    // Null when the reader could not be made.
    CGUIStreamReader* GetReader() const { return m_pkReader; }

private:
    CGUIStreamReader* m_pkReader;
    Zt_File* m_pkFile;
};

// Interpreter made for the path's suffix; owned by the caller.
typedef std::unique_ptr<CGUIGeneralResourceInterpreter> (*MakeInterpreter_t)(void* pkOwner,
                                                                             const Zt_String& kSuffix);

// Requests the resource, applies the interpreter to it when it has a path (the request names an
// ID without one), and gives the request back. The manager's exception for a resource that is
// not loaded passes.
void LoadResource(GeneralResource_t eID, MakeInterpreter_t pfnMake, void* pkOwner);

// Where the page being read names the layout, as GetPlace() gave it, while it lives: the lines
// about the layout name the object there (GUI thread only).
class CNamedAt
{
public:
    explicit CNamedAt(unsigned int uiPlace);
    ~CNamedAt();
    CNamedAt(const CNamedAt&) = delete;
    CNamedAt& operator=(const CNamedAt&) = delete;

private:
    unsigned int m_uiPrevious;
};

// Holds a request on the general resource a keyboard read its layout from, so that a list read
// later that gives the ID another file has the keyboard read that file at once.
class CLayoutWatch : public CGUIGeneralResourceObserver
{
public:
    explicit CLayoutWatch(std::function<void(GeneralResource_t)> kReload) : m_kReload(std::move(kReload)) {}
    ~CLayoutWatch() { Watch(GeneralResource_t(0)); }
    CLayoutWatch(const CLayoutWatch&) = delete;
    CLayoutWatch& operator=(const CLayoutWatch&) = delete;

    // Moves the watch to eID; 0 and IDs outside the table end it.
    void Watch(GeneralResource_t eID);
    void OnResourceChange() override { m_kReload(m_eID); }

private:
    GeneralResource_t m_eID = GeneralResource_t(0);
    std::function<void(GeneralResource_t)> m_kReload;
};

// Names the layout file being read in the messages while it lives (GUI thread only).
class CFileName
{
public:
    explicit CFileName(const Zt_String& kName);
    ~CFileName();
    CFileName(const CFileName&) = delete;
    CFileName& operator=(const CFileName&) = delete;

    // Empty when the file was handed over without a name.
    static const Zt_String& Current();

private:
    Zt_String m_kPrevious;
};

// Log a failed read with the class's prefix, in one line that names the file, once for all the
// readings of one file until it is read to its end.
void LogStreamingFailure(const char* pcPrefix, CGUIStreamingException& rkException);
void LogReadFailure(const char* pcPrefix);
// The message with the file's name before its closing line feed.
void LogNamedError(const Zt_String& kMessage);
// " Object ID 5 (...) loads it. (file 'P.xml', line 30)" while a page's object loads the layout;
// empty otherwise.
Zt_String Loader();
using GUIServices::LogError;
} // namespace KeyboardLayoutFile
