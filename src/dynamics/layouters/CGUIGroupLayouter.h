#pragma once

#include "core/CGUILayouter.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

class CGUICompositeObject;

// Base of the layouters that arrange the children of a composite. With
// TakeOverParentLayout the composite first fills its own parent.
class CGUIGroupLayouter : public CGUILayouter
{
public:
    static constexpr unsigned int CLASS_VERSION = 1;

    CGUIGroupLayouter();
    CGUIGroupLayouter(CGUICompositeObject* pkObject, bool bTakeOverParentLayout);
    ~CGUIGroupLayouter() override;

    // The group part, nested in a subclass's block: a header without tag.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() override { return m_bTakeOverParentLayout; }
    // A non-composite is reported and still bound; it is never arranged.
    void SetAssociatedObject(CGUIObject* pkObject) override;
    bool IsGroupLayouter() const override { return true; }

    // Whether a subclass may arrange the children now; fills the parent first when asked.
    virtual bool LayoutAction();
    // False, with the error logged, for an object that is not a composite.
    static bool AssertAssociatedObjectValid(const CGUIObject* pkObject);

    bool GetTakeOverParentLayout() const { return m_bTakeOverParentLayout; }

protected:
    // The associated object when a subclass may arrange it (LayoutAction passed and it is
    // a composite), else null.
    CGUICompositeObject* ArrangedComposite();

    // A subclass block: the group part comes first in the current version and last in
    // older ones; kReadOwn(reader, version) reads the subclass's attributes.
    template <class ReadOwn_t> void ReadGroupBlock(unsigned int uiCurrentVersion, ReadOwn_t kReadOwn)
    {
        const unsigned int uiVersion = ReadStreamingHeader(uiCurrentVersion, 0);
        const bool bGroupFirst = uiVersion == uiCurrentVersion;
        if (bGroupFirst)
        {
            CGUIGroupLayouter::ReadFromStream();
        }
        kReadOwn(CGUIStreamReader::GetInstance(), uiVersion);
        if (!bGroupFirst)
        {
            CGUIGroupLayouter::ReadFromStream();
        }
    }

    template <class WriteOwn_t>
    void WriteGroupBlock(bool bWriteClassID, int iClassID, unsigned int uiVersion, WriteOwn_t kWriteOwn)
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, iClassID, uiVersion);
        CGUIGroupLayouter::WriteToStream(false);
        kWriteOwn(CGUIStreamWriter::GetInstance());
        WriteStreamingFooter(bWriteClassID);
    }

private:
    bool m_bTakeOverParentLayout;
    // The object's SetLayouter calls back into SetAssociatedObject: report once.
    bool m_bBinding;
};
