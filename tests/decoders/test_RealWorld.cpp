/*
 * Decodes the PNG and JPEG files of two installed Debian packages and holds each result against a
 * reference decode of the same bytes. PackageFiles turns dpkg's listing into paths, the tests
 * compute the expected pixels, and ExpectSameAsReference loads the file again from disk and
 * compares. A package that is not installed fails its test instead of passing with nothing
 * checked.
 */
#include "DecoderTestSupport.h"

#include "zt/Zt_PlatformFile.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace
{
// The files of an installed Debian package whose names end in one of the suffixes.
std::vector<std::string> PackageFiles(const std::string& package, const std::vector<std::string>& suffixes)
{
    std::vector<std::string> files;
    // A missing package prints nothing on standard output, so it gives an empty list just as a
    // failed popen does, and the tests assert on that.
    FILE* list = popen(("dpkg -L " + package + " 2>/dev/null").c_str(), "r");
    if (list == nullptr)
    {
        return files;
    }
    char line[4096];
    while (std::fgets(line, sizeof(line), list) != nullptr)
    {
        std::string path(line);
        // fgets keeps the newline, and with it in place no suffix would match.
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        {
            path.pop_back();
        }
        for (const std::string& suffix : suffixes)
        {
            // The size test comes first because the subtraction is unsigned and would wrap for a
            // path shorter than the suffix.
            if (path.size() > suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            {
                files.push_back(path);
            }
        }
    }
    pclose(list);
    return files;
}

// Loads the file from disk as the graphics wrapper does and compares colour and alpha with the yardstick.
void ExpectSameAsReference(DecoderEnvironment& env, const std::string& path,
                           const std::vector<uint32_t>& expected, unsigned width, unsigned height)
{
    Zt_PlatformFile file(path.c_str(), Zt_File::cuiModeRead);
    Ruzo_Bitmap record;
    // A failed ASSERT leaves only this function, so a caller that wants to stop has to look for
    // the failure itself.
    ASSERT_TRUE(Ruzo::Load_Img(&file, env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
    ASSERT_NE(record.m_pkColor, nullptr);
    ASSERT_EQ(record.m_pkColor->GetWidth(), width);
    ASSERT_EQ(record.m_pkColor->GetHeight(), height);
    EXPECT_TRUE(Pixels(record.m_pkColor) == expected) << "colour differs";

    Bytes alpha;
    bool transparent = false;
    for (uint32_t pixel : expected)
    {
        alpha.push_back(static_cast<unsigned char>(pixel >> 24));
        transparent = transparent || alpha.back() != 0xFF;
    }
    // An alpha bitmap has to exist exactly when some expected pixel has a top byte other than
    // 0xFF.
    ASSERT_EQ(record.m_pkAlpha != nullptr, transparent);
    if (transparent)
    {
        EXPECT_TRUE(Levels(record.m_pkAlpha) == alpha) << "alpha differs";
    }
}
} // namespace

// The icons are thousands: each share of them is a case of its own, so that the shards of a run
// take them side by side.
const unsigned cuiIconShares = 4;

class Ruzo_RealWorldIcons : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(Ruzo_RealWorldIcons, IconThemePngsDecodeAsLibpngDecodesThem)
{
    const std::vector<std::string> files = PackageFiles("adwaita-icon-theme", {".png"});
    ASSERT_FALSE(files.empty()) << "adwaita-icon-theme is not installed (scripts/deps.sh installs it)";
    DecoderEnvironment env;
    unsigned transparent = 0;
    // Share 1 takes files 1, 5, 9 and so on, so the shares cover the list without overlap.
    for (size_t i = GetParam(); i < files.size(); i += cuiIconShares)
    {
        const std::string& path = files[i];
        SCOPED_TRACE(path);
        unsigned width = 0, height = 0;
        const std::vector<uint32_t> expected = ReferencePng(ReadWholeFile(path), width, height);
        ASSERT_FALSE(expected.empty());
        ExpectSameAsReference(env, path, expected, width, height);
        for (uint32_t pixel : expected)
        {
            if ((pixel >> 24) != 0xFF)
            {
                ++transparent;
                break;
            }
        }
        // Stops the share at its first bad file, since the helper's own ASSERT cannot end this
        // loop.
        if (HasFatalFailure() || HasFailure())
        {
            return;
        }
    }
    // Without a translucent image in the share, the alpha comparison would never have run.
    EXPECT_GT(transparent, 0u);
}

INSTANTIATE_TEST_SUITE_P(Shares, Ruzo_RealWorldIcons, ::testing::Range(0u, cuiIconShares));

TEST(Ruzo_RealWorld, DocumentationJpegsDecodeAsLibjpegDecodesThem)
{
    const std::vector<std::string> files = PackageFiles("libsndfile1-dev", {".jpg", ".jpeg", ".JPG"});
    ASSERT_FALSE(files.empty()) << "libsndfile1-dev is not installed (scripts/deps.sh installs it)";
    DecoderEnvironment env;
    for (const std::string& path : files)
    {
        SCOPED_TRACE(path);
        unsigned width = 0, height = 0;
        const std::vector<uint32_t> expected = ReferenceJpeg(ReadWholeFile(path), width, height);
        ASSERT_FALSE(expected.empty());
        ExpectSameAsReference(env, path, expected, width, height);
    }
}
