/*
 * Runs the image loader over small files in a scratch directory, with fake decoders in place of
 * real ones. Each fake writes its attempts and its destruction into the fixture's journal, so the
 * tests can read off which decoders were tried, in what order, from which file position, and when
 * they were deleted. The loader is a shared instance reached through the component manager, so it
 * is deleted after every test to keep decoders from reaching the next one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/ScratchDir.h"
#include "core/CGUIComponentManager.h"
#include "support/StreamTestSupport.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUIImageDecoder.h"
#include "resources/CGUIImageLoader.h"
#include "resources/ContainerWriter.h"
#include "zt/Zt_File.h"

namespace
{
typedef std::vector<std::string> Lines_t;

// Accepts files that begin with its name; reads a few bytes first either way, as a real
// decoder checking a header would. Records every attempt as "<name>@<start position>".
class FakeDecoder : public CGUIImageDecoder
{
public:
    FakeDecoder(const std::string& kName, Lines_t& rkJournal,
                const std::vector<const char*>& kExtensions = {})
        : m_kName(kName), m_rkJournal(rkJournal)
    {
        for (const char* pcExtension : kExtensions)
        {
            GetSupportedFileExtensions().AddAtEnd(Zt_String(pcExtension));
        }
    }
    // The journal is held by reference and must outlive the decoder. TearDown sees to that: it
    // deletes the loader, and its decoders with it, before the fixture's members are destroyed.
    ~FakeDecoder() override { m_rkJournal.push_back("~" + m_kName); }

    bool DecodeFile(CGUIImageData& rkImage, Zt_File* pkFile) override
    {
        // Noted before the read, so the journal shows whether the loader rewound the file after
        // the previous decoder.
        m_rkJournal.push_back(m_kName + "@" + std::to_string(pkFile->GetPosition()));
        std::string kHeader(m_kName.size(), '\0');
        const unsigned int uiRead = pkFile->Read8(reinterpret_cast<unsigned char*>(&kHeader[0]),
                                                  static_cast<unsigned int>(kHeader.size()));
        // A file shorter than the name counts as a plain rejection too.
        if (uiRead != kHeader.size() || kHeader != m_kName)
        {
            return false;
        }
        // The width tells the tests which decoder filled the image: 6 for "second", 5 for "first".
        rkImage.SetWidth(static_cast<unsigned int>(m_kName.size()));
        return true;
    }

    std::string m_kName;
    Lines_t& m_rkJournal;
};

class ImageLoaderTest : public ::testing::Test, protected ScratchDir
{
protected:
    ImageLoaderTest() : ScratchDir("tamsel_img") {}
    void TearDown() override { CGUIImageLoader::DeleteInstance(); }

    Zt_String File(const std::string& kName, const std::string& kContent)
    {
        const std::string kPath = Path(kName);
        EXPECT_TRUE(
            ContainerWriter::WriteBytes(kPath, ContainerWriter::Bytes_t(kContent.begin(), kContent.end())));
        return Zt_String(kPath.c_str());
    }

    static CGUIImageLoader& Loader() { return CGUIComponentManager::GetInstance().GetImageLoader(); }

    // Messages of the loader only: the file handler reports missing files itself.
    Lines_t LoaderLines() const
    {
        Lines_t kResult;
        for (const std::string& rkLine : m_kLog.m_kLines)
        {
            if (rkLine.find("CGUIImageLoader::") != std::string::npos)
            {
                kResult.push_back(rkLine);
            }
        }
        return kResult;
    }

    streamtest::CLogCapture m_kLog;
    Lines_t m_kJournal;
};
} // namespace

TEST_F(ImageLoaderTest, DecodersAreTriedInOrderOfSuccessEachFromTheFirstByte)
{
    Loader().AddDecoder(new FakeDecoder("first", m_kJournal));
    Loader().AddDecoder(new FakeDecoder("second", m_kJournal));
    // "first" reads the five bytes "secon" from this file and rejects it, which leaves the
    // position at 5 for the loader to reset.
    const Zt_String kSecond = File("b.img", "second image");
    const Zt_String kFirst = File("a.img", "first image");

    // The first added is tried first; the one that rejected has read into the file.
    CGUIImageData kImage;
    EXPECT_TRUE(Loader().LoadImg(kImage, kSecond));
    EXPECT_EQ(6u, kImage.GetWidth());
    EXPECT_EQ(Lines_t({"first@0", "second@0"}), m_kJournal);

    // Now the successful one leads.
    m_kJournal.clear();
    EXPECT_TRUE(Loader().LoadImg(kImage, kFirst));
    // One success against none puts "second" in front. It reads "first " and rejects it, so this
    // load ends with one success each.
    EXPECT_EQ(Lines_t({"second@0", "first@0"}), m_kJournal);
    EXPECT_EQ(5u, kImage.GetWidth());

    // Two successes put "first" ahead of the single one of "second".
    EXPECT_TRUE(Loader().LoadImg(kImage, kFirst));
    // The load just done started from a tie. Which decoder led it is left open: its journal is
    // dropped, and the order is checked again only at two to one.
    m_kJournal.clear();
    EXPECT_TRUE(Loader().LoadImg(kImage, kFirst));
    EXPECT_EQ(Lines_t({"first@0"}), m_kJournal);
    EXPECT_TRUE(LoaderLines().empty());
}

TEST_F(ImageLoaderTest, FailuresAreReportedByFalse)
{
    CGUIImageData kImage;
    const Zt_String kOther = File("c.img", "neither");
    // Without decoders: false and no message.
    EXPECT_FALSE(Loader().LoadImg(kImage, kOther));
    EXPECT_TRUE(LoaderLines().empty());

    Loader().AddDecoder(new FakeDecoder("first", m_kJournal));
    Loader().AddDecoder(new FakeDecoder("second", m_kJournal));
    EXPECT_FALSE(Loader().LoadImg(kImage, kOther));
    EXPECT_FALSE(Loader().LoadImg(kImage, Zt_String((m_kDir + "/missing.img").c_str())));
    // One entry per decoder, both from the file that exists; the missing one fails at opening,
    // before a decoder sees it.
    EXPECT_EQ(Lines_t({"first@0", "second@0"}), m_kJournal);
    EXPECT_EQ(
        Lines_t({"ERROR: CGUIImageLoader::LoadImg: Image could not be loaded with any of the decoders in "
                 "list!\n",
                 "ERROR: CGUIImageLoader::LoadImg: Could not open image file!\n"}),
        LoaderLines());
}

TEST_F(ImageLoaderTest, ExtensionsAndOwnershipOfTheDecoders)
{
    Loader().AddDecoder(new FakeDecoder("first", m_kJournal, {"png", "bmp"}));
    Loader().AddDecoder(new FakeDecoder("second", m_kJournal, {"jpg", "png"}));

    Zt_TListDoubleLinked<Zt_String> kExtensions;
    kExtensions.Add(Zt_String("tga"));
    // Starting from "tga", the second decoder's jpg and png give "png jpg tga"; the first one's
    // png and bmp then give "bmp png png jpg tga".
    Loader().AddSupportedFileExtensions(kExtensions);
    std::vector<std::string> kNames;
    for (Zt_TIterator<Zt_String> kIter = kExtensions.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        kNames.push_back(streamtest::ToStd(*kIter));
    }
    // Each extension goes to the front, the last added decoder's first; duplicates stay.
    EXPECT_EQ(std::vector<std::string>({"bmp", "png", "png", "jpg", "tga"}), kNames);

    Loader().DeInit();
    // The loader owns its decoders and deletes the last added first.
    EXPECT_EQ(Lines_t({"~second", "~first"}), m_kJournal);
    CGUIImageData kImage;
    // The content would suit "first", so the failure shows that no decoder is left.
    EXPECT_FALSE(Loader().LoadImg(kImage, File("d.img", "first")));
    // The registry's deletion deletes the decoders as well.
    Loader().AddDecoder(new FakeDecoder("third", m_kJournal));
    // TearDown calls this again, so deleting an instance that is already gone has to be harmless.
    CGUIImageLoader::DeleteInstance();
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasImageLoader());
    EXPECT_EQ("~third", m_kJournal.back());
}
