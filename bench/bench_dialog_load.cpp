// Loading a generated dialog of 5,000 objects through the factory manager, from XML
// and from the binary form in both byte orders; reports objects per second. Beside the XML
// load, expat parses the same bytes in the same run (elements and their text handed to
// handlers, nothing built): time_vs_expat is the load's time over that bare parse. Beside a
// binary load, the XML form of the same dialog is loaded: time_vs_xml_load.
#include "../tests/support/BinaryTestWriter.h"
#include "BenchBeside.h"

#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIObject.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "zt/Zt_MemoryFile.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <chrono>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
const unsigned int cuiObjects = 5000;
const unsigned int cuiGroups = 49;
const unsigned int cuiPerGroup = 100;
// Root, 49 groups of 100 objects, and 50 more objects right under the root.
const unsigned int cuiLooseObjects = cuiObjects - 1 - cuiGroups * (cuiPerGroup + 1);

std::unique_ptr<CGUICompositeObject> BuildDialog()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 1280.0f, 800.0f, static_cast<ObjectHandle_t>(1)));
    int iID = 2;
    for (unsigned int g = 0; g < cuiGroups; ++g)
    {
        CGUICompositeObject* pkGroup =
            new CGUICompositeObject(pkRoot.get(), static_cast<float>(g * 20), 0.0f, 200.0f, 800.0f,
                                    static_cast<ObjectHandle_t>(iID++));
        for (unsigned int i = 0; i < cuiPerGroup; ++i)
        {
            new CGUIObject(pkGroup, 0.0f, static_cast<float>(i * 8), 200.0f, 8.0f,
                           static_cast<ObjectHandle_t>(iID++));
        }
    }
    for (unsigned int i = 0; i < cuiLooseObjects; ++i)
    {
        new CGUIObject(pkRoot.get(), static_cast<float>(i), 700.0f, 10.0f, 10.0f,
                       static_cast<ObjectHandle_t>(iID++));
    }
    return pkRoot;
}

// 0: XML; 1: binary big-endian, unaligned; 2: binary little-endian, four-byte aligned.
const std::string& DialogFile(int iForm)
{
    static std::string s_akFiles[3];
    if (s_akFiles[iForm].empty())
    {
        std::unique_ptr<CGUICompositeObject> pkRoot = BuildDialog();
        if (iForm == 0)
        {
            streamtest::CMemoryStream kOut(1U << 24);
            CGUIStreamWriterXML kWriter;
            kWriter.SetStreamingFile(kOut.File());
            kWriter.WriteCommentTag("Dialog");
            kWriter.WriteStreamingFileHeader(1);
            pkRoot->WriteToStream(true);
            kWriter.WriteCommentTag("/Dialog");
            s_akFiles[iForm] = kOut.Written();
        }
        else
        {
            streamtest::CBinaryTestWriter kWriter(iForm == 2, iForm == 2 ? 2 : 0);
            kWriter.WriteStreamingFileHeader(1);
            pkRoot->WriteToStream(true);
            s_akFiles[iForm] = kWriter.Text();
        }
    }
    return s_akFiles[iForm];
}

unsigned int CountObjects(CGUIObject* pkObject)
{
    unsigned int uiCount = 1;
    if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkObject))
    {
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
        {
            uiCount += CountObjects(pkComposite->GetChild(i));
        }
    }
    return uiCount;
}

// What a bare parse hands to its handlers is looked at, as a reader would.
struct ExpatCounts
{
    unsigned int uiObjects = 0;
    size_t uiTextBytes = 0;
};

void XMLCALL OnStart(void* pData, const XML_Char* pcName, const XML_Char**)
{
    // Every object's block holds one "ObjectID" element.
    if (std::strcmp(pcName, "ObjectID") == 0)
    {
        ++static_cast<ExpatCounts*>(pData)->uiObjects;
    }
}

void XMLCALL OnEnd(void*, const XML_Char*) {}

void XMLCALL OnText(void* pData, const XML_Char*, int iLength)
{
    static_cast<ExpatCounts*>(pData)->uiTextBytes += static_cast<size_t>(iLength);
}

// The number of objects expat found in the bytes, 0 when they did not parse.
unsigned int ParseWithExpat(const std::string& kXML)
{
    XML_Parser pkParser = XML_ParserCreate(nullptr);
    ExpatCounts kCounts;
    XML_SetUserData(pkParser, &kCounts);
    XML_SetElementHandler(pkParser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(pkParser, OnText);
    const bool bParsed = XML_Parse(pkParser, kXML.data(), static_cast<int>(kXML.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(pkParser);
    benchmark::DoNotOptimize(kCounts.uiTextBytes);
    return bParsed ? kCounts.uiObjects : 0;
}

void BM_LoadDialog(benchmark::State& state)
{
    const int iForm = static_cast<int>(state.range(0));
    CGUIFactoryManager::CreateInstance();
    CGUIFactoryManager& rkManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    static bool s_bFactoryAdded = false;
    if (!s_bFactoryAdded)
    {
        rkManager.AddUserFactory(new CGUIStandardFactory(), true);
        s_bFactoryAdded = true;
    }
    std::string kBytes = DialogFile(iForm);
    std::string kXML = DialogFile(0);
    bool bWhole = true;
    // The dialog loaded from bytes by the reader of their form, made and dropped (it is the active reader
    // while it lives) within the time, as expat's parser is on the other side; the dialog's deletion is not
    // timed.
    const auto LoadFrom = [&](std::string& rkBytes, bool bXML)
    {
        typedef std::chrono::steady_clock Clock;
        const Clock::time_point kStart = Clock::now();
        std::unique_ptr<CGUIStreamReader> pkReader(
            bXML ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderXML()) : new CGUIStreamReaderBinary());
        Zt_MemoryFile kFile(&rkBytes[0], static_cast<unsigned int>(rkBytes.size()), 1);
        CGUIObject* pkDialog = rkManager.LoadDialogFromFile(&kFile);
        pkReader.reset();
        const double dSeconds = std::chrono::duration<double>(Clock::now() - kStart).count();
        bWhole = bWhole && pkDialog != nullptr && CountObjects(pkDialog) == cuiObjects;
        delete pkDialog;
        return dSeconds;
    };
    const auto Load = [&]() { return LoadFrom(kBytes, iForm == 0); };
    // The XML form beside expat's bare parse of the same bytes; a binary form beside the XML form's load,
    // which builds the same dialog.
    const auto Parse = [&]() { bWhole = bWhole && ParseWithExpat(kXML) == cuiObjects; };
    const auto LoadXML = [&]() { return LoadFrom(kXML, true); };
    const BesideSeconds kSeconds =
        iForm == 0 ? TimeBeside(state, Load, Parse) : TimeBeside(state, Load, LoadXML);
    if (!bWhole)
    {
        state.SkipWithError("the dialog did not load whole");
        return;
    }
    state.counters[iForm == 0 ? "time_vs_expat" : "time_vs_xml_load"] = kSeconds.ours / kSeconds.reference;
    state.counters["objects_per_second"] = static_cast<double>(cuiObjects) * kSeconds.steps / kSeconds.ours;
    state.counters["file_bytes"] = static_cast<double>(kBytes.size());
}
} // namespace

BENCHMARK(BM_LoadDialog)
    ->ArgName("form")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
