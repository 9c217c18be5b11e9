#pragma once

#include "core/NSmartPtr.h"
#include "core/ResourceIDs.h"
#include "resources/CGUIGeneralResourceInterpreter.h"
#include "resources/CGUIGeneralResourceObserver.h"
#include "zt/Zt_File.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TListDoubleLinked.h"

// Holds the loaded general resources by ID: files whose content the framework does
// not interpret itself. The resource manager decides when one is loaded or dropped.
class CGUIGeneralResourceManager
{
public:
    // One loaded file: a copy of its own, or a view into a container held in memory
    // (the resource file handler never frees container data).
    class CGUIGeneralResourceData
    {
    public:
        // A file that cannot be opened leaves the data empty and is named when bReport is set,
        // unless a line has named it already, with kAbout (where it is listed, who asks for it) at
        // the line's end; a file that cannot be read whole is logged and thrown as CGUIException.
        CGUIGeneralResourceData(const Zt_String& kPath, bool bReport, const Zt_String& kAbout = Zt_String());
        ~CGUIGeneralResourceData();

        const unsigned char* GetData() const { return m_pucData; }
        unsigned int GetSize() const { return m_uiSize; }
        // A fresh read-only file over the bytes, at its first byte; empty when there are
        // no bytes (or no memory for the file).
        NSmartPtr::CGUIRefCntPtr<Zt_File> GetFile() const;

    private:
        CGUIGeneralResourceData(const CGUIGeneralResourceData&) = delete;
        CGUIGeneralResourceData& operator=(const CGUIGeneralResourceData&) = delete;

        const unsigned char* m_pucData;
        unsigned int m_uiSize;
        bool m_bOwnsCopy;
    };

    struct LoadedResources
    {
        // Empty while nothing is loaded; the table is its only holder.
        NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> m_kContent;
        // In order of registration, without duplicates; not owned.
        Zt_TListDoubleLinked<CGUIGeneralResourceObserver*> m_kObservers;
        // The last load found no file, and said so.
        bool m_bUnopened = false;
    };

    CGUIGeneralResourceManager();
    virtual ~CGUIGeneralResourceManager();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    unsigned int GetNOFResources() const { return m_kResources.GetQuantity(); }
    // Resizes the table to exactly uiCount entries (0 changes nothing); false only
    // when the table could not be allocated.
    bool SetNOFResources(unsigned int uiCount);
    // Both log and throw CGUIException on failure.
    void LoadResource(const Zt_String& kPath, GeneralResource_t eID);
    void UnloadResource(GeneralResource_t eID);
    // Runs the interpreter on a fresh file over the loaded content; throws CGUIException
    // when the ID is out of range or nothing is loaded.
    void ApplyInterpreter(GeneralResource_t eID, CGUIGeneralResourceInterpreter& rkInterpreter);
    // Both throw CGUIException on an out-of-range ID.
    void AddObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver);
    void RemoveObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver);

private:
    CGUIGeneralResourceManager(const CGUIGeneralResourceManager&) = delete;
    CGUIGeneralResourceManager& operator=(const CGUIGeneralResourceManager&) = delete;

    bool IsInRange(GeneralResource_t eID) const;
    // Logs "<operation>: Given resource ID is out of range: <id>" and throws unless in range.
    LoadedResources& GetEntry(GeneralResource_t eID, const char* pcOperation);

    Zt_TArray<LoadedResources> m_kResources;
};
