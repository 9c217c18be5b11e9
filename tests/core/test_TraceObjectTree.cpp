/*
 * Checks the text dump the trace writes for a tree of GUI objects: a header, then one line per
 * object below the starting point with its class name, ID and markers. Both tests build a tree
 * under a composite root on the stack, attach a recorder and compare the captured lines. The root
 * itself gets no line, and the indent grows with depth up to a limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TraceRecorder.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"

namespace
{
const std::string kHeader =
    "INFO: --------------------------------- DUMPING OBJECT TREE -------------------------------------\n";

TEST(TraceObjectTree, ChildrenInLogicalOrderWithIndentAndMarkers)
{
    CGUICompositeObject kRoot(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(1));
    // Children attach themselves through the parent argument, and the test leaves their deletion
    // to the parent.
    CGUIObject* pkLeaf = new CGUIObject(&kRoot, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(5));
    CGUICompositeObject* pkGroup =
        new CGUICompositeObject(&kRoot, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(6));
    pkGroup->SetInvisible(true);
    CGUIObject* pkInner = new CGUIObject(pkGroup, 0.0f, 0.0f, 5.0f, 5.0f, ObjectHandle_t(-7));
    (void)pkLeaf;
    (void)pkInner;

    TraceRecorder kRecorder;
    CGUIComponentManager::GetInstance().GetTrace().PrintObjectTree(&kRoot);
    // Hiding a composite leaves its children's own flags alone.
    const std::string kInnerMarkers;
    // After the prefix, depth 0 is indented by one blank and depth 1 by three. The siblings 5 and
    // 6 appear in the order of creation, with a composite's children directly below it.
    const std::vector<std::string> kExpected = {
        kHeader,
        "INFO:  CGUIObject ID=5 \n",
        "INFO:  CGUICompositeObject ID=6 ( composite  invisible )\n",
        "INFO:    CGUIObject ID=-7 " + kInnerMarkers + "\n",
    };
    EXPECT_EQ(kExpected, kRecorder.m_kLines);

    // A leaf starts from its parent, at depth 0; without one only the header is written.
    kRecorder.m_kLines.clear();
    CGUIComponentManager::GetInstance().GetTrace().PrintObjectTree(pkInner);
    EXPECT_EQ((std::vector<std::string>{kHeader, "INFO:  CGUIObject ID=-7 " + kInnerMarkers + "\n"}),
              kRecorder.m_kLines);
    kRecorder.m_kLines.clear();
    CGUIObject kLonely;
    CGUIComponentManager::GetInstance().GetTrace().PrintObjectTree(&kLonely);
    EXPECT_EQ(std::vector<std::string>{kHeader}, kRecorder.m_kLines);
    // No fixture deletes the trace here, so the local recorder is detached before it goes out of
    // scope.
    CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(&kRecorder);
}

TEST(TraceObjectTree, IndentStopsAtTwentySpaces)
{
    CGUICompositeObject kRoot(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(1));
    CGUICompositeObject* pkParent = &kRoot;
    // Builds a chain with IDs 10 to 21 at depths 0 to 11, which makes 13 lines with the header.
    for (int i = 0; i < 12; ++i)
    {
        pkParent = new CGUICompositeObject(pkParent, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(10 + i));
    }
    TraceRecorder kRecorder;
    CGUIComponentManager::GetInstance().GetTrace().PrintObjectTree(&kRoot);
    ASSERT_EQ(13u, kRecorder.m_kLines.size());
    EXPECT_EQ("INFO: " + std::string(1, ' ') + "CGUICompositeObject ID=10 ( composite )\n",
              kRecorder.m_kLines[1]);
    // The indent is one blank plus two per level: depth 9 gives 19, and depth 10 would give 21 but
    // is held at 20.
    EXPECT_EQ("INFO: " + std::string(19, ' ') + "CGUICompositeObject ID=19 ( composite )\n",
              kRecorder.m_kLines[10]);
    EXPECT_EQ("INFO: " + std::string(20, ' ') + "CGUICompositeObject ID=20 ( composite )\n",
              kRecorder.m_kLines[11]);
    EXPECT_EQ("INFO: " + std::string(20, ' ') + "CGUICompositeObject ID=21 ( composite )\n",
              kRecorder.m_kLines[12]);
    CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(&kRecorder);
}
} // namespace
