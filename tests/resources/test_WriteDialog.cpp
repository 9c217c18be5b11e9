/*
 * Writes a small dialog tree to XML and checks the text, the tree read back from it, and the
 * failure paths. The fixture builds the tree, and the tests pass it to the manager either with a
 * path or with an already open file. The two forms treat a null dialog differently: the path form
 * refuses it, the file form writes an empty envelope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ResourceFakes.h"
#include "support/ScratchDir.h"
#include "support/FactoryTestSupport.h"
#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactory.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIObject.h"
#include "zt/Zt_MemoryFile.h"

using namespace resourcetest;

namespace
{
typedef std::vector<std::string> Lines_t;

// A root with a dialog of two objects under it.
class WriteDialogTest : public ResourceTestBase, protected ScratchDir
{
protected:
    WriteDialogTest() : ScratchDir("tamsel_dialog") {}
    // The base is set up before the tree is built and torn down after it is deleted, so the
    // objects live within the services the base provides.
    void SetUp() override
    {
        ResourceTestBase::SetUp();
        m_pkRoot = new CGUI(0.0f, 0.0f, 800.0f, 600.0f, ObjectHandle_t(0));
        m_pkDialog = new CGUICompositeObject(m_pkRoot, 10.0f, 20.0f, 300.0f, 200.0f, ObjectHandle_t(5));
        new CGUIObject(m_pkDialog, 1.0f, 2.0f, 30.0f, 40.0f, ObjectHandle_t(6));
    }
    void TearDown() override
    {
        // Only the root is deleted here; the dialog and its child were created with a parent and
        // hang below it.
        delete m_pkRoot;
        ResourceTestBase::TearDown();
    }

    CGUI* m_pkRoot = nullptr;
    CGUICompositeObject* m_pkDialog = nullptr;
};
} // namespace

TEST_F(WriteDialogTest, DialogFileHoldsTheTreeTheLoaderReadsBack)
{
    Manager().WriteDialogToFile(Zt_String(Path("dialog.xml").c_str()), m_pkDialog);
    EXPECT_TRUE(TakeLog().empty());

    // The object block is what the object writes of itself.
    streamtest::CMemoryStream kObject(1u << 16);
    m_pkWriter->SetStreamingFile(kObject.File());
    m_pkDialog->WriteToStream(true);
    // Detaches the writer before the stream goes out of scope, so it keeps no pointer to a dead
    // file.
    m_pkWriter->SetStreamingFile(nullptr);
    EXPECT_EQ("<Dialog>\n<FileVersion>1</FileVersion>\n" + kObject.Written() + "</Dialog>\n",
              ReadFile("dialog.xml"));

    Registry().GetFactoryManager().AddUserFactory(new facttest::CPlainObjectFactory(), true);
    std::ifstream kFile(Path("dialog.xml"), std::ios::binary);
    std::stringstream kContent;
    kContent << kFile.rdbuf();
    streamtest::CMemoryStream kStream(kContent.str());
    m_pkReader->SetStreamingFile(kStream.File());
    // The loader reads just the object tree. The envelope is consumed around it in file order:
    // opening tag, version header, tree, closing tag.
    m_pkReader->DeleteCommentTag("Dialog");
    EXPECT_EQ(1u, m_pkReader->ReadStreamingFileHeader());
    std::unique_ptr<CGUIObject> pkLoaded(Registry().GetFactoryManager().LoadDialogFromStream());
    m_pkReader->DeleteCommentTag("/Dialog");
    m_pkReader->ResetStreamingFile();
    CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkLoaded.get());
    ASSERT_NE(nullptr, pkComposite);
    EXPECT_EQ(5, pkComposite->GetObjectID());
    EXPECT_FLOAT_EQ(300.0f, pkComposite->GetWidth());
    ASSERT_EQ(1u, pkComposite->GetNumberOfChildren());
    EXPECT_EQ(6, pkComposite->GetChild(0)->GetObjectID());
    EXPECT_FLOAT_EQ(1.0f, pkComposite->GetChild(0)->GetRelXPos());
}

TEST_F(WriteDialogTest, FileFormRewindsTheCallersFile)
{
    std::vector<unsigned char> kBytes(1u << 16, 0);
    Zt_MemoryFile kFile(kBytes.data(), static_cast<unsigned int>(kBytes.size()), 3);
    Manager().WriteDialogToFile(&kFile, m_pkDialog);
    EXPECT_EQ(0u, kFile.GetPosition());
    EXPECT_EQ(nullptr, m_pkWriter->GetStreamingFile());
    // The buffer started out zeroed, so the first untouched byte ends the string.
    const std::string kText(reinterpret_cast<const char*>(kBytes.data()));
    EXPECT_EQ(0u, kText.find("<Dialog>\n<FileVersion>1</FileVersion>\n<GUICompositeObject>"));

    // Without a root only the envelope is written.
    std::fill(kBytes.begin(), kBytes.end(), 0);
    // Writing starts at 0 again after the rewind. The buffer had to be cleared first, or the tail
    // of the longer first dialog would follow the envelope.
    Manager().WriteDialogToFile(&kFile, nullptr);
    EXPECT_EQ("<Dialog>\n<FileVersion>1</FileVersion>\n</Dialog>\n",
              std::string(reinterpret_cast<const char*>(kBytes.data())));
}

TEST_F(WriteDialogTest, FailuresAreLoggedAndThrown)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.WriteDialogToFile(Zt_String(Path("null.xml").c_str()), nullptr);
    EXPECT_EQ(Lines_t({"ERROR: CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog "
                       "pointer is NULL.\n"}),
              TakeLog());
    // The null check comes before the file is opened, so no empty file is left behind.
    EXPECT_FALSE(std::filesystem::exists(Path("null.xml")));

    const std::string kMissing = Path("no/such/dir.xml");
    EXPECT_THROW(rkManager.WriteDialogToFile(Zt_String(kMissing.c_str()), m_pkDialog), CGUIException);
    EXPECT_EQ(
        Lines_t({"ERROR: CGUIResourceManager::WriteDialogToFile: Could not open file '" + kMissing + "'.\n"}),
        TakeLog());

    // A file too small for the dialog: the write falls short and is not swallowed.
    streamtest::CMemoryStream kSmall(16);
    EXPECT_THROW(rkManager.WriteDialogToFile(kSmall.File(), m_pkDialog), CGUIException);
    // The writer must be detached on the failure path too, since the caller's file may not outlive
    // the exception.
    EXPECT_EQ(nullptr, m_pkWriter->GetStreamingFile());
    TakeLog();
    // A device that takes nothing: the dialog fits the file's buffer, so the loss
    // shows only when the buffer is pushed out.
    if (std::filesystem::exists("/dev/full"))
    {
        EXPECT_THROW(rkManager.WriteDialogToFile(Zt_String("/dev/full"), m_pkDialog), CGUIException);
        // Only the last line is compared, as the failed write may have logged others before it.
        EXPECT_EQ("ERROR: CGUIResourceManager::WriteDialogToFile: Could not write file '/dev/full'.\n",
                  TakeLog().back());
    }
}
