// The XML reader scans plain memory files in place; any other file is read a byte per call. Both must
// read the same values, lines and tags, fail the same way, and leave the file where the other does.

#include "support/StreamTestSupport.h"

#include "core/CGUIStreamReaderXML.h"
#include "zt/CGUIException.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_ROMFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using streamtest::CLogCapture;
using streamtest::ToStd;

namespace
{
// A memory file of a derived type, which the reader does not scan in place.
class CByteWiseFile : public Zt_MemoryFile
{
public:
    // Opens the buffer for reading only, like the plain memory file it is compared with.
    CByteWiseFile(void* pBuffer, unsigned int uiSize) : Zt_MemoryFile(pBuffer, uiSize, cuiModeRead) {}
    unsigned int Read8(unsigned char* pucBuffer, unsigned int uiLength) override
    {
        // Counts the calls, so that Transcript can tell afterwards whether the reader really
        // fetched its data this way.
        ++m_uiReads;
        return Zt_MemoryFile::Read8(pucBuffer, uiLength);
    }
    unsigned int m_uiReads = 0;
};

// Chooses the file class that Transcript puts under the reader; the text and the script stay the
// same.
enum FileKind_t
{
    BYTE_WISE,
    MEMORY,
    ROM
};

// Everything a read script leaves observable: values and tags read, line numbers, the failure,
// the log and the file's position and error.
std::string Transcript(const std::string& kText, FileKind_t eKind,
                       const std::function<void(CGUIStreamReaderXML&, std::string&)>& kScript)
{
    // The file works on this copy, so it is declared before the file and therefore outlives it.
    std::vector<unsigned char> kBytes(kText.begin(), kText.end());
    std::unique_ptr<Zt_MemoryFile> pkFile;
    const unsigned int uiSize = static_cast<unsigned int>(kBytes.size());
    // An empty text takes the last branch even for BYTE_WISE and gets a ROM file of size 0. The
    // check at the end repeats this condition, because its cast is valid only for a CByteWiseFile.
    if (eKind == BYTE_WISE && !kText.empty())
    {
        pkFile.reset(new CByteWiseFile(kBytes.data(), uiSize));
    }
    else if (eKind == MEMORY)
    {
        pkFile.reset(new Zt_MemoryFile(kBytes.data(), uiSize, Zt_File::cuiModeRead));
    }
    else
    {
        pkFile.reset(new Zt_ROMFile(kBytes.data(), uiSize));
    }
    std::string kOut;
    CLogCapture kLog;
    {
        // Lives in its own block, so it is destroyed before the log and the file position are
        // taken, and anything its destructor logs is part of the transcript.
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(pkFile.get());
        try
        {
            // Scripts append each value as soon as it is read, so after an exception the
            // transcript still shows how far the reading got.
            kScript(kReader, kOut);
        }
        catch (const CGUIStreamingException& e)
        {
            kOut += "|failed at " + std::to_string(e.GetLine()) + ": " + ToStd(e.Report());
        }
        // Appended with or without a failure, so the state left behind by a failed read is
        // compared too.
        kOut +=
            "|line " + std::to_string(kReader.GetLineNumber()) + " tag " + ToStd(kReader.GetLastTagRead());
    }
    for (const std::string& rkLine : kLog.m_kLines)
    {
        kOut += "|log " + rkLine;
    }
    // Scanning in place must also move the file on, as whoever reads from it next would otherwise
    // start at a different byte.
    kOut +=
        "|at " + std::to_string(pkFile->GetPosition()) + " error " + std::to_string(pkFile->GetLastError());
    if (eKind == BYTE_WISE && !kText.empty())
    {
        // Guards the comparison itself: this file really went the byte-wise way.
        EXPECT_GT(static_cast<CByteWiseFile*>(pkFile.get())->m_uiReads, 0u);
    }
    return kOut;
}
} // namespace

TEST(StreamXMLInPlace, MemoryFilesReadAsAByteWiseFileDoes)
{
    // Reads one small dialog in fixed order. The numbers go through std::to_string, so 2.5 appears
    // as 2.500000 and true as 1.
    const auto ReadObject = [](CGUIStreamReaderXML& r, std::string& rkOut)
    {
        r.DeleteCommentTag("Dialog");
        rkOut += std::to_string(r.ReadInt("FileVersion"));
        rkOut += "," + std::to_string(r.ReadFloat("X"));
        rkOut += "," + ToStd(r.ReadString("Name"));
        rkOut += "," + std::to_string(r.ReadBool("On"));
        r.DeleteCommentTag("/Dialog");
        rkOut += ",line " + std::to_string(r.GetLineNumber());
    };
    // Reads tags until the data runs out, noting which of some names each one is; the quick
    // comparison must agree with comparing the decoded name.
    const auto ReadTags = [](CGUIStreamReaderXML& r, std::string& rkOut)
    {
        // Chosen to be easily confused with tags in the data: a name outside ASCII, one with a
        // slash, and two long ones sharing their first ten characters. The data also has tags that
        // differ from them in just the last byte.
        const Zt_String akNames[] = {Zt_String("\xC3\x84", 0, Zt_String::eUTF8), Zt_String("/A"),
                                     Zt_String("abcdefghij\xC3\x84", 0, Zt_String::eUTF8),
                                     Zt_String("abcdefghijk")};
        // More passes than the eleven tags in the data, yet still a bound on the loop.
        for (int i = 0; i < 20; ++i)
        {
            r.DeleteCommentTag("");
            bool abIs[4];
            for (int n = 0; n < 4; ++n)
            {
                // Asked before GetLastTagRead is called for this tag, so the answers cannot depend
                // on that call having run.
                abIs[n] = r.IsLastTagRead(akNames[n]);
            }
            rkOut += ToStd(r.GetLastTagRead());
            for (int n = 0; n < 4; ++n)
            {
                EXPECT_EQ(r.GetLastTagRead() == akNames[n], abIs[n]) << ToStd(r.GetLastTagRead());
                rkOut += abIs[n] ? "=" + std::to_string(n) : "";
            }
            rkOut += "@" + std::to_string(r.GetLineNumber()) + ";";
        }
    };
    const std::string kObject = "<Dialog>\n<FileVersion>1</FileVersion>\n  <X>2.5</X>\n"
                                "<Name>two\nlines &amp; more</Name>\n<On>true</On>\n</Dialog>\n";
    const struct
    {
        const char* pcName;
        std::string kText;
        std::function<void(CGUIStreamReaderXML&, std::string&)> kScript;
    } kCases[] = {
        {"whole object", kObject, ReadObject},
        {"stray text and line feeds between elements",
         "junk\n\n<Dialog>x\n<FileVersion>\n7\n</FileVersion>\n<X>1</X><Name></Name><On>no</On></Dialog>",
         ReadObject},
        {"ends inside a value", kObject.substr(0, kObject.find("lines")), ReadObject},
        {"ends inside a tag", kObject.substr(0, kObject.find("FileVersion") + 4), ReadObject},
        {"ends right after a closing tag", kObject.substr(0, kObject.find("</X>") + 4), ReadObject},
        {"last byte is the end of the object", kObject.substr(0, kObject.size() - 1), ReadObject},
        {"wrong tag", "<Dialog>\n<Version>1</Version>", ReadObject},
        {"unconvertible number", "<Dialog><FileVersion>x</FileVersion>", ReadObject},
        {"names in UTF-8 and ASCII",
         "<\xC3\x84>\n<A>\n</A>\n<\xC3\x84 x>\n<abcdefghij\xC3\x84>\n<abcdefghijk>\n<abcdefghijK>\n"
         "<abcdefghij\xC3\x85>\n<\xFF\xC3\x84>\n</A\n>\n<>",
         ReadTags},
        {"no data at all", "", ReadTags},
    };
    for (const auto& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The byte-wise transcript is the reference for the other two kinds, so a difference
        // points to the scanning and not to the script.
        const std::string kByteWise = Transcript(rkCase.kText, BYTE_WISE, rkCase.kScript);
        EXPECT_EQ(kByteWise, Transcript(rkCase.kText, MEMORY, rkCase.kScript));
        EXPECT_EQ(kByteWise, Transcript(rkCase.kText, ROM, rkCase.kScript));
    }
    // The transcripts hold what was read, not only that both agree.
    EXPECT_EQ("1,2.500000,two\nlines & more,1,line 7|line 7 tag /Dialog|at " +
                  std::to_string(kObject.size() - 1) + " error 0",
              Transcript(kObject, MEMORY, ReadObject));
}

TEST(StreamXMLInPlace, GrowingTheBufferKeepsLongValuesWhole)
{
    // A value of 5000 characters and a tag name of 300, to make both outgrow a small buffer. One
    // letter is repeated, so a lost or doubled piece shows as a wrong length.
    const std::string kLong(5000, 'w');
    const std::string kText = "<V>" + kLong + "</V><" + std::string(300, 't') + ">";
    for (FileKind_t eKind : {BYTE_WISE, MEMORY})
    {
        EXPECT_EQ(kLong + "|" + std::string(300, 't') + "|line 1 tag " + std::string(300, 't') + "|at " +
                      std::to_string(kText.size()) + " error 4",
                  Transcript(kText, eKind,
                             [](CGUIStreamReaderXML& r, std::string& rkOut)
                             {
                                 rkOut += ToStd(r.ReadString("V"));
                                 r.DeleteCommentTag("");
                                 rkOut += "|" + ToStd(r.GetLastTagRead());
                             }));
    }
}
