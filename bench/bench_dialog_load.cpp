// Loading a generated dialog of 5,000 objects through the factory manager, from XML
// and from the binary form in both byte orders; reports objects per second.
#include "../tests/core/BinaryTestWriter.h"

#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIObject.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "zt/Zt_MemoryFile.h"

#include <benchmark/benchmark.h>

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
    std::unique_ptr<CGUIStreamReader> pkReader(iForm == 0
                                                   ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderXML())
                                                   : new CGUIStreamReaderBinary());

    for (auto _ : state)
    {
        Zt_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(kBytes.size()), 1);
        CGUIObject* pkDialog = rkManager.LoadDialogFromFile(&kFile);
        state.PauseTiming();
        const bool bWhole = pkDialog != nullptr && CountObjects(pkDialog) == cuiObjects;
        delete pkDialog;
        state.ResumeTiming();
        if (!bWhole)
        {
            state.SkipWithError("the dialog did not load whole");
            break;
        }
    }
    state.counters["objects_per_second"] =
        benchmark::Counter(static_cast<double>(cuiObjects) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["file_bytes"] = static_cast<double>(kBytes.size());
}
} // namespace

BENCHMARK(BM_LoadDialog)->ArgName("form")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
