// Files of many entries as an application reads them at start-up, and a page of many texts left again:
// a data pool of one value per entry (read, and its notifications delivered as the first frame does), an
// animations file of N animations, one of N chains over three animations, a properties file of N
// properties, and a dialog of N text fields naming the N texts of a language file, loaded onto the root
// and left, alone or beside a page of as many texts that stays. Reports nanoseconds per entry; reading in
// linear time keeps them flat from 1,000 to 1,000,000 entries. Each file is written into a scratch folder
// once per size: a small one by the project's own writer, its entry repeated N times with its numbered
// elements counted up.
//
// The largest sizes take minutes where a reader is not linear; leave them out with a filter, e.g.
//   --benchmark_filter='-entries:1000000|Animations/entries:100000|Chains/entries:100000'
#include "../tests/support/FactoryTestSupport.h"
#include "../tests/support/ScratchFolder.h"
#include "../tests/support/StreamTestSupport.h"
#include "BenchCpuClock.h"
#include "BenchNullWrappers.h"

#include "controls/CGUIStandardFactory.h"
#include "controls/text/CGUIText.h"
#include "controls/text/CGUITextField.h"
#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUIValue.h"
#include "dynamics/animations/CGUIAnimationBlinking.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// A folder of its own for the files of one run, removed at exit.
ScratchFolder& Folder()
{
    static ScratchFolder s_kFolder("tamsel_bench_entries");
    return s_kFolder;
}

std::string ReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// The XML file a writer call puts at the path, read back.
std::string Written(const std::string& kName, const std::function<void(const Zt_String&)>& fnWrite)
{
    CGUIStreamWriterXML kWriter;
    const std::string kPath = Folder().Path(kName);
    fnWrite(Zt_String(kPath.c_str()));
    return ReadFile(kPath);
}

// Where the value of the first element kTag at or after uiFrom lies; npos when there is none.
std::pair<size_t, size_t> ValueOf(const std::string& kText, const std::string& kTag, size_t uiFrom = 0)
{
    const std::string kOpen = "<" + kTag + ">";
    const size_t uiStart = kText.find(kOpen, uiFrom);
    if (uiStart == std::string::npos)
    {
        return {std::string::npos, 0};
    }
    const size_t uiValue = uiStart + kOpen.size();
    return {uiValue, kText.find("</" + kTag + ">", uiValue) - uiValue};
}

std::string WithValue(std::string kText, const std::string& kTag, const std::string& kValue)
{
    const std::pair<size_t, size_t> kAt = ValueOf(kText, kTag);
    if (kAt.first != std::string::npos)
    {
        kText.replace(kAt.first, kAt.second, kValue);
    }
    return kText;
}

// A written file with its one entry repeated: the entry starts after the count element kCountTag and
// ends after the first kEntryEnd (or where kRestStart does); the rest of the file, from kRestStart on,
// follows the entries. In the i-th entry (from 0) each numbered element holds its written value plus i.
// Empty when the written file does not have that form.
std::string Repeated(const std::string& kWritten, const std::string& kCountTag, const std::string& kEntryEnd,
                     const std::string& kRestStart, const std::vector<std::string>& kNumbered,
                     unsigned int uiEntries)
{
    const std::pair<size_t, size_t> kCount = ValueOf(kWritten, kCountTag);
    const size_t uiEntry =
        kCount.first == std::string::npos ? std::string::npos : kWritten.find('\n', kCount.first);
    if (uiEntry == std::string::npos)
    {
        return std::string();
    }
    const size_t uiEntryEnd = kEntryEnd.empty() ? kWritten.find(kRestStart, uiEntry)
                                                : kWritten.find(kEntryEnd, uiEntry) + kEntryEnd.size();
    const size_t uiRest = kWritten.find(kRestStart, uiEntryEnd);
    if (uiEntryEnd < kEntryEnd.size() || uiRest == std::string::npos)
    {
        return std::string();
    }
    const std::string kEntry = kWritten.substr(uiEntry + 1, uiEntryEnd - uiEntry - 1);
    // The entry cut at its numbered values, and those values.
    std::vector<std::string> kPieces;
    std::vector<long long> kValues;
    size_t uiFrom = 0;
    for (const std::string& kTag : kNumbered)
    {
        const std::pair<size_t, size_t> kAt = ValueOf(kEntry, kTag, uiFrom);
        if (kAt.first == std::string::npos)
        {
            return std::string();
        }
        kPieces.push_back(kEntry.substr(uiFrom, kAt.first - uiFrom));
        kValues.push_back(std::stoll(kEntry.substr(kAt.first, kAt.second)));
        uiFrom = kAt.first + kAt.second;
    }
    kPieces.push_back(kEntry.substr(uiFrom));

    std::string kFile =
        kWritten.substr(0, kCount.first) + std::to_string(uiEntries) +
        kWritten.substr(kCount.first + kCount.second, uiEntry + 1 - kCount.first - kCount.second);
    kFile.reserve(kFile.size() + (kEntry.size() + 8 * kValues.size()) * uiEntries + kWritten.size() - uiRest);
    for (unsigned int i = 0; i < uiEntries; ++i)
    {
        for (size_t k = 0; k < kValues.size(); ++k)
        {
            kFile += kPieces[k];
            kFile += std::to_string(kValues[k] + i);
        }
        kFile += kPieces.back();
    }
    return kFile + kWritten.substr(uiRest);
}

// The name of the file of that kind and size in the scratch folder; fnWrite writes it at the path given,
// the first time it is asked for.
std::string FileOf(const std::string& kKind, unsigned int uiEntries, const char* pcSuffix,
                   const std::function<void(const std::string&)>& fnWrite)
{
    static std::set<std::string> s_kWritten;
    const std::string kName = kKind + "_" + std::to_string(uiEntries) + pcSuffix;
    if (s_kWritten.insert(kName).second)
    {
        fnWrite(Folder().Path(kName));
    }
    return kName;
}

// The XML file of that kind and size, of the text fnText makes.
std::string XMLFileOf(const std::string& kKind, unsigned int uiEntries,
                      const std::function<std::string()>& fnText)
{
    return FileOf(kKind, uiEntries, ".xml",
                  [&fnText](const std::string& kPath)
                  { std::ofstream(kPath, std::ios::binary) << fnText(); });
}

// What every reading shares: null wrappers, the scratch folder as the resource folder, names taken as
// they are, the XML reader and the built-in classes. Removes what the benchmark made when it ends.
class ReadingScope : public WrappersScope
{
public:
    ReadingScope()
    {
        Registry().SetGfxWrap(new NullGfxWrap(1280, 800));
        Registry().SetFntWrap(new NullFntWrap(7.0f, 12.0f));
        Registry().GetResourceFileHandler().SetResourcePathPrefix(Zt_String(Folder().m_kDir.c_str()));
        Registry().GetResourceManager().SetPredictResourceFileExtension(false);
        Registry().GetResourceManager().SetAddResourceFilePrefix(false);
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    ~ReadingScope()
    {
        Registry().DeleteFactoryManager();
        Registry().DeleteResourceFileHandler();
    }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    CGUIStreamReaderXML m_kReader;
};

// Nanoseconds per entry of the timed steps, over all iterations.
void CountPerEntry(benchmark::State& state, const char* pcCounter, double dSeconds)
{
    state.counters[pcCounter] =
        dSeconds * 1e9 / (static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()));
}

// Each iteration prepares untimed, reads in the processor time of this thread, and checks untimed
// what was read (an empty check passes) before the next one.
template <class Prepare_t, class Read_t, class Check_t>
void TimeReading(benchmark::State& state, Prepare_t fnPrepare, Read_t fnRead, Check_t fnCheck)
{
    double dSeconds = 0.0;
    for (auto _ : state)
    {
        fnPrepare();
        const double dStart = ThreadSeconds();
        const bool bRead = fnRead();
        const double dIteration = ThreadSeconds() - dStart;
        const std::string kWrong = bRead ? fnCheck() : std::string("the file was refused");
        if (!kWrong.empty())
        {
            state.SkipWithError(kWrong.c_str());
            return;
        }
        state.SetIterationTime(dIteration);
        dSeconds += dIteration;
    }
    CountPerEntry(state, "ns_per_entry", dSeconds);
}

unsigned int Entries(const benchmark::State& state)
{
    return static_cast<unsigned int>(state.range(0));
}

// One value per entry, none of them the default one, so that every entry is queued to be told.
std::string DataPoolFile(unsigned int uiEntries)
{
    return XMLFileOf("datapool", uiEntries,
                     [uiEntries]()
                     {
                         CGUIDataPool::SetNOFDataPoolResources(1);
                         CGUIDataPool::Set(DataPoolResource_t(0), CGUIValue(1), 0, 0);
                         const std::string kOne = Written("datapool_one", [](const Zt_String& kPath)
                                                          { CGUIDataPool::WriteDataPoolToFile(kPath); });
                         CGUIDataPool::Clear();
                         return Repeated(kOne, "NumberOfEntries", "</DataPoolEntry>\n", "</DataPool>",
                                         {"PropertyValue"}, uiEntries);
                     });
}

// Read, and its notifications delivered, as the main loop does before the first frame.
void BM_ReadDataPool(benchmark::State& state)
{
    ReadingScope kScope;
    CGUIDataPool::Init();
    const unsigned int uiEntries = Entries(state);
    const Zt_String kName(DataPoolFile(uiEntries).c_str());
    TimeReading(
        state, []() { CGUIDataPool::Clear(); },
        [&kName]()
        {
            const bool bRead = CGUIDataPool::ReadDataPoolFromFile(kName);
            CGUIDataPool::ProcessNotifications();
            return bRead;
        },
        [uiEntries]()
        {
            CGUIValue kLast;
            CGUIDataPool::Get(DataPoolResource_t(uiEntries - 1), kLast, 0, 0);
            return CGUIDataPool::GetNOFDataPoolResources() == uiEntries &&
                           kLast.ToInt() == static_cast<int>(uiEntries)
                       ? std::string()
                       : std::string("the data pool was not read whole");
        });
    CGUIDataPool::DeInit();
}

// Animations without an object, numbered from 1.
std::string AnimationsFile(unsigned int uiEntries)
{
    return XMLFileOf("animations", uiEntries,
                     [uiEntries]()
                     {
                         const std::string kOne =
                             Written("animations_one",
                                     [](const Zt_String& kPath)
                                     {
                                         new CGUIAnimationBlinking(nullptr, 600, 40, 60);
                                         Registry().GetAnimationHandler().WriteAnimationsToFile(kPath);
                                         Registry().DeleteAnimationHandler();
                                     });
                         return Repeated(kOne, "AnimationCount", "", "<AnimationChainCount>", {"AnimationID"},
                                         uiEntries);
                     });
}

// Three animations, and chains numbered from 1 that each play all three.
std::string ChainsFile(unsigned int uiEntries)
{
    return XMLFileOf("chains", uiEntries,
                     [uiEntries]()
                     {
                         const std::string kOne = Written(
                             "chains_one",
                             [](const Zt_String& kPath)
                             {
                                 CGUIAnimationChain* pkChain =
                                     new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
                                 for (unsigned int i = 0; i < 3; ++i)
                                 {
                                     pkChain->AddAnimation(new CGUIAnimationBlinking(nullptr, 600, 40, 60),
                                                           100 * i);
                                 }
                                 Registry().GetAnimationHandler().WriteAnimationsToFile(kPath);
                                 Registry().DeleteAnimationHandler();
                             });
                         return Repeated(kOne, "AnimationChainCount", "", "</Animations>",
                                         {"AnimationChainID"}, uiEntries);
                     });
}

// Into a new handler each time, as a program's start does: a file of animations, or of chains.
void ReadAnimations(benchmark::State& state, bool bChains)
{
    const unsigned int uiEntries = Entries(state);
    const Zt_String kName((bChains ? ChainsFile(uiEntries) : AnimationsFile(uiEntries)).c_str());
    ReadingScope kScope;
    TimeReading(
        state, []() { Registry().DeleteAnimationHandler(); },
        [&kName]() { return Registry().GetAnimationHandler().ReadAnimationsFromFile(kName); },
        [uiEntries, bChains]()
        {
            const CGUIAnimationHandler& rkHandler = Registry().GetAnimationHandler();
            const bool bLastRead = bChains ? rkHandler.GetAnimationChain(uiEntries) != nullptr
                                           : rkHandler.GetAnimation(uiEntries) != nullptr;
            return bLastRead ? std::string()
                             : std::string("the last ") + (bChains ? "chain" : "animation") + " was not read";
        });
    Registry().DeleteAnimationHandler();
}

void BM_ReadAnimations(benchmark::State& state)
{
    ReadAnimations(state, false);
}

void BM_ReadAnimationChains(benchmark::State& state)
{
    ReadAnimations(state, true);
}

// Properties after the built-in ones, IDs from 1 on, the i-th of value i.
std::string PropertiesFile(unsigned int uiEntries)
{
    return XMLFileOf("properties", uiEntries,
                     [uiEntries]()
                     {
                         const std::string kBuiltIn =
                             Written("properties_builtin", [](const Zt_String& kPath)
                                     { Registry().GetProperties().WriteGlobalPropertiesToFile(kPath); });
                         CGUIProperties::DeleteInstance();
                         return Repeated(WithValue(kBuiltIn, "IDofFirstProp", "1"), "PropertyCount",
                                         "</GlobalProp>\n", "</Properties>", {"PropertyValue"}, uiEntries);
                     });
}

void BM_ReadProperties(benchmark::State& state)
{
    ReadingScope kScope;
    const unsigned int uiEntries = Entries(state);
    const Zt_String kName(PropertiesFile(uiEntries).c_str());
    TimeReading(
        state, []() { CGUIProperties::DeleteInstance(); },
        [&kName]()
        {
            Registry().GetProperties().ReadGlobalPropertiesFromFile(kName);
            return true;
        },
        [uiEntries]()
        {
            CGUIProperties& rkProperties = Registry().GetProperties();
            return rkProperties.GetNOFProperties() >= cuiNOFGlobalProperties + uiEntries &&
                           rkProperties.GetGlobalIntegerProperty(GlobalProperty_t(uiEntries)) ==
                               static_cast<int>(uiEntries) - 1
                       ? std::string()
                       : std::string("the properties were not read whole");
        });
    CGUIProperties::DeleteInstance();
}

const ObjectHandle_t ePage = ObjectHandle_t(1);

Zt_String TextOf(unsigned int uiID)
{
    return Zt_String(("Text " + std::to_string(uiID)).c_str());
}

// Texts 1 to N, one a line.
std::string LanguageFile(unsigned int uiEntries)
{
    return FileOf("texts", uiEntries, ".lng",
                  [uiEntries](const std::string& kPath)
                  {
                      CGUILocalisationHandler& rkTexts = Registry().GetLocalisationHandler();
                      rkTexts.SetNOFLocalisationTexts(uiEntries + 1);
                      for (unsigned int i = 1; i <= uiEntries; ++i)
                      {
                          rkTexts.SetText(TextResource_t(i), TextOf(i), false);
                      }
                      rkTexts.WriteLocalisationFile(Zt_String(kPath.c_str()));
                      CGUILocalisationHandler::DeleteInstance();
                  });
}

// A page of N text fields, the i-th (from 1) naming text i, all in one place: what is measured is the
// texts' work, not the redraw's areas.
std::string DialogFile(unsigned int uiEntries)
{
    return XMLFileOf(
        "dialog", uiEntries,
        [uiEntries]()
        {
            CGUILocalisationHandler& rkTexts = Registry().GetLocalisationHandler();
            rkTexts.SetNOFLocalisationTexts(2);
            std::string kOne;
            {
                CGUICompositeObject kPage(nullptr, 0.0f, 0.0f, 1280.0f, 800.0f, ePage);
                new CGUITextField(&kPage, 0.0f, 0.0f, 120.0f, 16.0f, TextResource_t(1), false,
                                  ImageResource_t(0), ObjectHandle_t(2));
                kOne = facttest::WriteDialogXML(kPage);
            }
            CGUILocalisationHandler::DeleteInstance();
            return Repeated(kOne, "ChildCount", "", "</Children>", {"ObjectID", "TextID"}, uiEntries);
        });
}

// The same page under another ID, loaded before and kept: its texts stay registered while the page
// comes and goes, as a frame of labels does beside an application's pages.
std::string KeptDialogFile(unsigned int uiEntries)
{
    const std::string kPage = Folder().Path(DialogFile(uiEntries));
    return FileOf("dialog_kept", uiEntries, ".xml",
                  [&kPage](const std::string& kPath)
                  {
                      std::ifstream kIn(kPage, std::ios::binary);
                      std::string kText((std::istreambuf_iterator<char>(kIn)),
                                        std::istreambuf_iterator<char>());
                      const std::string kPageID =
                          "<ObjectID>" + std::to_string(static_cast<int>(ePage)) + "</ObjectID>";
                      kText.replace(kText.find(kPageID), kPageID.size(), "<ObjectID>2147483000</ObjectID>");
                      std::ofstream(kPath, std::ios::binary) << kText;
                  });
}

// The page loaded onto the root by a load-dialog command and left by one that deletes it, as a page
// change does, under a root whose language holds the page's texts; both timed, apart. With bKept, a
// page of as many texts stays on the root all along.
void LoadAndLeaveDialogOfTexts(benchmark::State& state, bool bKept)
{
    ReadingScope kScope;
    const unsigned int uiEntries = Entries(state);
    const Zt_String kLanguage(LanguageFile(uiEntries).c_str());
    const Zt_String kDialog(DialogFile(uiEntries).c_str());
    const Zt_String kKept(bKept ? KeptDialogFile(uiEntries).c_str() : "");
    // The root's end takes the services with it.
    CGUI* pkRoot = new CGUI(0.0f, 0.0f, 1280.0f, 800.0f, ObjectHandle_t(0));
    Registry().GetLocalisationHandler().LoadLocalisationFile(kLanguage);
    if (bKept)
    {
        CGUILoadDialogCmd(kKept, ObjectHandle_t(0), ObjectHandle_t(0)).Do();
    }
    double dLoading = 0.0;
    double dLeaving = 0.0;
    for (auto _ : state)
    {
        double dStart = ThreadSeconds();
        CGUILoadDialogCmd(kDialog, ObjectHandle_t(0), ObjectHandle_t(0)).Do();
        const double dLoaded = ThreadSeconds() - dStart;

        const CGUIObject* pkPage = pkRoot->GetObjectByID(ePage, false);
        const CGUICompositeObject* pkComposite = dynamic_cast<const CGUICompositeObject*>(pkPage);
        const CGUIBaseTextField* pkLast =
            pkComposite != nullptr && pkComposite->GetNumberOfChildren() == uiEntries
                ? dynamic_cast<const CGUIBaseTextField*>(pkComposite->GetChild(uiEntries - 1))
                : nullptr;
        if (pkLast == nullptr || !(*pkLast->GetText()->GetText() == TextOf(uiEntries)))
        {
            state.SkipWithError("the page was not loaded whole with its texts");
            break;
        }

        dStart = ThreadSeconds();
        CGUILoadDialogCmd(Zt_String(), ObjectHandle_t(0), ePage).Do();
        const double dLeft = ThreadSeconds() - dStart;
        if (pkRoot->GetObjectByID(ePage, false) != nullptr)
        {
            state.SkipWithError("the page was not left");
            break;
        }
        state.SetIterationTime(dLoaded + dLeft);
        dLoading += dLoaded;
        dLeaving += dLeft;
    }
    delete pkRoot;
    CountPerEntry(state, "ns_per_entry_loading", dLoading);
    CountPerEntry(state, "ns_per_entry_leaving", dLeaving);
}

void BM_LoadAndLeaveDialogOfTexts(benchmark::State& state)
{
    LoadAndLeaveDialogOfTexts(state, false);
}

void BM_LoadAndLeaveDialogBesideTexts(benchmark::State& state)
{
    LoadAndLeaveDialogOfTexts(state, true);
}
} // namespace

// 1,000 and 10,000 entries for as many iterations as half a second of processor time takes; the larger
// sizes once.
#define PER_ENTRY(name)                                                                                      \
    BENCHMARK(name)->ArgName("entries")->Arg(1000)->Arg(10000)->UseManualTime()->Unit(                       \
        benchmark::kMillisecond);                                                                            \
    BENCHMARK(name)->ArgName("entries")->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(1)->Unit(    \
        benchmark::kMillisecond)

PER_ENTRY(BM_ReadDataPool);
PER_ENTRY(BM_ReadAnimations);
PER_ENTRY(BM_ReadAnimationChains);
PER_ENTRY(BM_ReadProperties);
PER_ENTRY(BM_LoadAndLeaveDialogOfTexts);
PER_ENTRY(BM_LoadAndLeaveDialogBesideTexts);

BENCHMARK_MAIN();
