/*
 * Supplies streamable test classes, factories that create them, and helpers that write an object
 * as a dialog and load it back. Three of the classes count their live instances and can be told to
 * fail while being read. Streaming code is not passed its writer or reader but fetches it through
 * GetInstance, so one has to be alive around each call. Counters and failure switches are static
 * and carry over from one test to the next unless reset.
 */
#pragma once

#include "BinaryTestWriter.h"
#include "StreamTestSupport.h"

#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactory.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUILayouter.h"
#include "core/CGUIObject.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUIValue.h"
#include "resources/CGUIProperties.h"
#include "zt/CGUIException.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace facttest
{
// Looked up afresh on each call. LoadDialog ends by deleting the factory manager, so a reference
// obtained before it must not be used afterwards.
inline CGUIFactoryManager& Manager()
{
    return CGUIComponentManager::GetInstance().GetFactoryManager();
}

inline bool StandardImages()
{
    return CGUIComponentManager::GetInstance()
        .GetProperties()
        .GetGlobalProperty(static_cast<GlobalProperty_t>(-1))
        .ToBool();
}

inline void SetStandardImages(bool bOn)
{
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalProperty(static_cast<GlobalProperty_t>(-1),
                                                                          CGUIValue(bOn));
}

// How a test object's ReadFromStream ends.
enum ReadFailure_t
{
    READ_OK,
    READ_STREAMING_EXCEPTION, // after its own attributes
    READ_OTHER_EXCEPTION,     // an int, after its own attributes
    READ_BARE_EXCEPTION,      // a bare CGUIException, after its own attributes
    READ_STRAY_OBJECT         // a control exception carrying an object outside any tree
};

// Returns normally for READ_OK and also for READ_STRAY_OBJECT, which CTestControl::ReadFromStream
// handles itself because the exception has to carry an object. A test behaviour or layouter set to
// READ_STRAY_OBJECT therefore reads as if no failure was asked for.
inline void FailAsAsked(ReadFailure_t eFailure)
{
    if (eFailure == READ_STREAMING_EXCEPTION)
    {
        throw CGUIStreamingException(Zt_String(), 0, Zt_String(), Zt_String());
    }
    if (eFailure == READ_OTHER_EXCEPTION)
    {
        throw 5;
    }
    if (eFailure == READ_BARE_EXCEPTION)
    {
        throw CGUIException();
    }
}

// The block of one value that each test class streams after its own header:
// <Block><Tag>value</Tag></Block>.
template <typename T> void WriteValueBlock(const char* pcBlock, const char* pcTag, T value)
{
    CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
    w.WriteCommentTag(pcBlock);
    // T is deduced here but spelled out by the caller of ReadValueBlock, and the two must agree:
    // float picks the float call, any other type goes through int. In the binary form both are
    // four bytes without a tag.
    if constexpr (std::is_same_v<T, float>)
    {
        w.WriteFloat(value, pcTag);
    }
    else
    {
        w.WriteInt(value, pcTag);
    }
    w.WriteCommentTag((std::string("/") + pcBlock).c_str());
}

// The block's opening and its value; EndValueBlock reads the rest, failing as asked first.
template <typename T> T ReadValueBlock(const char* pcBlock, const char* pcTag)
{
    CGUIStreamReader& r = CGUIStreamReader::GetInstance();
    r.DeleteCommentTag(pcBlock);
    if constexpr (std::is_same_v<T, float>)
    {
        return r.ReadFloat(pcTag);
    }
    else
    {
        return r.ReadInt(pcTag);
    }
}

// A requested failure is thrown before the closing tag is consumed, so the reader is left inside
// the block with the value already read.
inline void EndValueBlock(const char* pcBlock, ReadFailure_t eFailure)
{
    FailAsAsked(eFailure);
    CGUIStreamReader::GetInstance().DeleteCommentTag((std::string("/") + pcBlock).c_str());
}

// An application control: notes global property -1 while it is constructed and
// counts its live instances.
class CTestControl : public CGUIObject
{
public:
    static constexpr int ms_iClassID = 7100;

    // Sampled in the initialiser list, so the value is the one in force when the object was made,
    // before any attribute is read. ms_kConstructionValues gets one entry per instance, in
    // construction order, and is not cleared here.
    CTestControl() : m_bStandardImagesAtConstruction(StandardImages())
    {
        SetStreamName(Zt_String("TestControl"));
        ++ms_iLive;
        ms_kConstructionValues.push_back(m_bStandardImagesAtConstruction);
    }
    // Delegates first, so the instance is counted once. Joining the parent comes last, when
    // position, ID and payload are in place; a null parent leaves the control on its own.
    CTestControl(CGUICompositeObject* pkParent, float fX, int iID, int iPayload) : CTestControl()
    {
        SetRelXPos(fX);
        SetObjectID(static_cast<ObjectHandle_t>(iID));
        m_iPayload = iPayload;
        if (pkParent != nullptr)
        {
            pkParent->AddObject(this);
        }
    }
    ~CTestControl() override { --ms_iLive; }
    static CGUIObject* Create() { return new CTestControl(); }

    // The base part is written with false so that the class ID stands once, in this class's
    // header. ReadFromStream must take the parts in the same order: header, base attributes, value
    // block.
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ms_iClassID, 1);
        CGUIObject::WriteToStream(false);
        WriteValueBlock("TestControl", "Payload", m_iPayload);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUIObject::ReadFromStream();
        m_iPayload = ReadValueBlock<int>("TestControl", "Payload");
        // Comes after the payload and before the closing tag. The new control adds one to ms_iLive
        // and one entry to ms_kConstructionValues. Resetting the switch makes this failure happen
        // once, while the other kinds stay set until the test clears them.
        if (ms_eFailure == READ_STRAY_OBJECT)
        {
            ms_eFailure = READ_OK; // the stray one is constructed, not read
            throw CGUIStreamingControlException(Zt_String(), 0, Zt_String(), Zt_String(), new CTestControl());
        }
        EndValueBlock("TestControl", ms_eFailure);
    }

    int m_iPayload = 0;
    bool m_bStandardImagesAtConstruction;

    static inline int ms_iLive = 0;
    static inline ReadFailure_t ms_eFailure = READ_OK;
    static inline std::vector<bool> ms_kConstructionValues;
};

class CTestBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int ms_iClassID = 7002;

    explicit CTestBehaviour(int iValue = 0) : m_iValue(iValue)
    {
        SetStreamName(Zt_String("TestBehaviour"));
        ++ms_iLive;
    }
    ~CTestBehaviour() override { --ms_iLive; }
    static CGUIBehaviourDecorator* Create() { return new CTestBehaviour(); }

    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, ms_iClassID, 1);
        WriteValueBlock("TestBehaviour", "Value", m_iValue);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        m_iValue = ReadValueBlock<int>("TestBehaviour", "Value");
        EndValueBlock("TestBehaviour", ms_eFailure);
    }

    int m_iValue;

    static inline int ms_iLive = 0;
    static inline ReadFailure_t ms_eFailure = READ_OK;
};

// A behaviour that holds another one, to nest behaviours as deep as a test likes.
class CNestingBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int ms_iClassID = 7003;

    CNestingBehaviour() { SetStreamName(Zt_String("NestingBehaviour")); }
    // Owns the inner behaviour, so deleting the outermost one takes the whole chain with it; at
    // the innermost level the pointer is null and the delete does nothing.
    ~CNestingBehaviour() override { delete m_pkInner; }
    static CGUIBehaviourDecorator* Create() { return new CNestingBehaviour(); }

    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, ms_iClassID, 1);
        CGUIStreamWriter::GetInstance().WriteBehaviourToFile(m_pkInner);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        // The inner behaviour comes from the factory manager, so a factory that knows its ID has
        // to be registered already. If loading into a new object throws, m_pkInner is still null
        // and the destructor has nothing to delete.
        m_pkInner = Manager().LoadBehaviourFromStream();
    }

    CGUIBehaviourDecorator* m_pkInner = nullptr;
};

// Streams a float where the other test classes stream an int, and so exercises the float branch of
// the block helpers. DoLayout is empty, so this layouter moves nothing.
class CTestLayouter : public CGUILayouter
{
public:
    static constexpr int ms_iClassID = 7001;

    explicit CTestLayouter(float fGap = 0.0f) : CGUILayouter(nullptr), m_fGap(fGap)
    {
        SetStreamName(Zt_String("TestLayouter"));
        ++ms_iLive;
    }
    ~CTestLayouter() override { --ms_iLive; }
    static CGUILayouter* Create() { return new CTestLayouter(); }

    bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t) override {}

    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, ms_iClassID, 1);
        WriteValueBlock("TestLayouter", "Gap", m_fGap);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        m_fGap = ReadValueBlock<float>("TestLayouter", "Gap");
        EndValueBlock("TestLayouter", ms_eFailure);
    }

    float m_fGap;

    static inline int ms_iLive = 0;
    static inline ReadFailure_t ms_eFailure = READ_OK;
};

// Makes plain objects and composites, nothing else.
class CPlainObjectFactory : public CGUIFactory
{
public:
    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        switch (eID)
        {
        case CGUIObject::CONTROL_CLASS_ID:
            return new CGUIObject();
        case CGUICompositeObject::CONTROL_CLASS_ID:
            return new CGUICompositeObject();
        default:
            return nullptr;
        }
    }
};

// An application factory in the runtime's manner: the first record with the ID
// makes the object.
class CTestAppFactory : public CGUIFactory
{
public:
    CGUIObject* CreateControl(const ControlClassID_t& eID) override { return Find(m_kControls, eID); }
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eID) override { return Find(m_kLayouters, eID); }
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override
    {
        return Find(m_kBehaviours, eID);
    }

    // Has to run before the factory is asked for a test class; until then Find has no record for
    // these IDs and returns null.
    void RegisterTestClasses()
    {
        RegisterControl(ControlDescriptor{static_cast<ControlClassID_t>(CTestControl::ms_iClassID),
                                          "TestControl", &CTestControl::Create});
        RegisterBehaviour(BehaviourDescriptor{static_cast<BehaviourClassID_t>(CTestBehaviour::ms_iClassID),
                                              "TestBehaviour", &CTestBehaviour::Create});
        RegisterBehaviour(BehaviourDescriptor{static_cast<BehaviourClassID_t>(CNestingBehaviour::ms_iClassID),
                                              "NestingBehaviour", &CNestingBehaviour::Create});
        RegisterLayouter(LayouterDescriptor{static_cast<LayouterClassID_t>(CTestLayouter::ms_iClassID),
                                            "LAYOUTER_CUSTOM", &CTestLayouter::Create});
    }

private:
    // The return type is taken from the table's own creator function, so one template serves all
    // three tables. The decltype expression is never evaluated, so an empty table is fine: the
    // loop runs zero times and null comes back.
    template <class Table_t, class ID_t>
    static auto Find(const Table_t& kTable, ID_t eID) -> decltype(kTable[0].m_pfnCreate())
    {
        for (unsigned int i = 0; i < kTable.GetQuantity(); ++i)
        {
            if (kTable[i].m_eClassID == eID)
            {
                return kTable[i].m_pfnCreate();
            }
        }
        return nullptr;
    }
};

// Writes a dialog file around the object: XML, or the binary form in the given
// byte order and alignment.
inline std::string WriteDialogXML(CGUIObject& rkRoot)
{
    streamtest::CMemoryStream kOut(1U << 22);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kOut.File());
    kWriter.WriteCommentTag("Dialog");
    kWriter.WriteStreamingFileHeader(1);
    rkRoot.WriteToStream(true);
    kWriter.WriteCommentTag("/Dialog");
    return kOut.Written();
}

inline std::string WriteDialogBinary(CGUIObject& rkRoot, bool bLittle, unsigned int uiAlignment)
{
    // The Dialog tags add no bytes here, so the output opens with the header: little-endian,
    // alignment 0 and version 1 give the bytes 1, 0, 0, 1.
    streamtest::CBinaryTestWriter kWriter(bLittle, uiAlignment);
    kWriter.WriteCommentTag("Dialog");
    kWriter.WriteStreamingFileHeader(1);
    rkRoot.WriteToStream(true);
    kWriter.WriteCommentTag("/Dialog");
    return kWriter.Text();
}
// A dialog file's bytes loaded in binary or XML with the standard factory at hand; the
// caller owns the result.
inline std::unique_ptr<CGUIObject> LoadDialog(const std::string& kFile, bool bBinary)
{
    CGUIFactoryManager& rkManager = Manager();
    rkManager.AddUserFactory(new CGUIStandardFactory(), true);
    streamtest::CMemoryStream kStream(kFile);
    std::unique_ptr<CGUIObject> pkLoaded;
    if (bBinary)
    {
        // Not named again, but the load depends on it: LoadDialogFromFile receives just the file,
        // and the objects fetch their reader through GetInstance. The type declared here decides
        // whether the bytes are taken as binary or XML.
        CGUIStreamReaderBinary kReader;
        pkLoaded.reset(rkManager.LoadDialogFromFile(kStream.File()));
    }
    else
    {
        CGUIStreamReaderXML kReader;
        pkLoaded.reset(rkManager.LoadDialogFromFile(kStream.File()));
    }
    // The factories added for this load go with the manager, and rkManager must not be used past
    // this point.
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
    return pkLoaded;
}

// The object written as a dialog file (XML, or binary little-endian) and loaded back.
inline std::unique_ptr<CGUIObject> RoundTrip(CGUIObject& rkObject, bool bBinary)
{
    // Application factories have to be added before each call, since LoadDialog deletes the
    // manager when it is done. Alignment 0 means a unit of one byte, hence no padding. The result
    // is a separate object from rkObject.
    return LoadDialog(bBinary ? WriteDialogBinary(rkObject, true, 0) : WriteDialogXML(rkObject), bBinary);
}
} // namespace facttest
