/*
 * Centres an object in its parent, separately for each axis, by setting its relative position from
 * the two sizes. Create, registered at static initialisation, starts with both axes off and no
 * object; ReadFromStream switches the axes on, and DoLayout acts once an object with a parent is
 * associated.
 */
#include "runtime/ExampleLayouter.h"

#include "core/CGUICompositeObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "runtime/CustomExtensionFactory.h"

namespace
{
const unsigned int cuiClassVersion = 2;
const unsigned int cuiOldestClassVersion = 1;
} // namespace

bool ExampleLayouter::ms_bInitialized = CustomExtensionFactory::GetInstance().RegisterLayouter(
    LayouterDescriptor{LayouterClassID_t(LYT_EXAMPLE_UID), "LAYOUTER_CUSTOM", &ExampleLayouter::Create});

ExampleLayouter::ExampleLayouter(bool bCenterHorizontally, bool bCenterVertically, CGUIObject* pkObject)
    : CGUILayouter(pkObject), m_bCenterHorizontally(bCenterHorizontally),
      m_bCenterVertically(bCenterVertically)
{
    SetStreamName(Zt_String("ExampleLayouter"));
}

ExampleLayouter::~ExampleLayouter() {}

CGUILayouter* ExampleLayouter::Create()
{
    return new ExampleLayouter(false, false, nullptr);
}

void ExampleLayouter::ReadFromStream()
{
    // The returned version is not needed, since versions 1 and 2 are read alike. The base class is
    // called neither here nor in WriteToStream, so the two flags are all that stands between
    // header and footer.
    ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_bCenterHorizontally = rkReader.ReadBool("CenterHorizontal");
    m_bCenterVertically = rkReader.ReadBool("CenterVertical");
}

void ExampleLayouter::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LYT_EXAMPLE_UID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bCenterHorizontally, "CenterHorizontal");
    rkWriter.WriteBool(m_bCenterVertically, "CenterVertical");
    WriteStreamingFooter(bWriteClassID);
}

void ExampleLayouter::DoLayout(eMovedEdges_t /*eEdges*/)
{
    CGUIObject* pkObject = GetAssociatedObject();
    // A layouter from Create has no object yet, and an object without a parent has nothing to be
    // centred in.
    if (pkObject == nullptr || pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    if (m_bCenterHorizontally)
    {
        // Half the spare width goes to each side: a parent of 200 and an object of 50 give 75. An
        // object of 140 in a parent of 100 gets -20 and sticks out equally on both sides. An axis
        // that is switched off keeps its position.
        pkObject->SetRelXPos((pkParent->GetWidth() - pkObject->GetWidth()) * 0.5f);
    }
    if (m_bCenterVertically)
    {
        pkObject->SetRelYPos((pkParent->GetHeight() - pkObject->GetHeight()) * 0.5f);
    }
}
