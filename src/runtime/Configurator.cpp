#include "runtime/Configurator.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUITrace.h"
#include "core/StreamTypes.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/vorb/CGfxWrapVorb.h"
#include "zt/StringOperations.h"
#include "zt/Zt_File.h"
#include "zt/Zt_PlatformFile.h"
#include "zt/CGUIException.h"

#include <climits>
#include <memory>
#include <string>
#include <utility>

using GUIServices::LogError;

namespace NTamsel
{
namespace
{
bool IsEmptyFileOnDisk(const Zt_String& kPath)
{
    Zt_PlatformFile* pkFile =
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kPath, Zt_File::cuiModeRead);
    const bool bEmpty =
        pkFile != nullptr && pkFile->GetLastError() == Zt_File::cuiErrorNone && pkFile->GetFilesize() == 0;
    delete pkFile;
    return bEmpty;
}

// Asked of the folder's own entry ".": a link to a folder counts, as files are opened through it,
// and a file does not.
bool IsFolderThere(const Zt_String& kPath)
{
    CGUIFileSysWrap& rkFileSystem = CGUIComponentManager::GetInstance().GetFileSystem();
    return rkFileSystem.CheckIfFileOrDirectoryExists(rkFileSystem.MakePlatformPath(kPath) +
                                                     rkFileSystem.GetDirSeparator() + ".");
}

// A resource path that names no folder explains a file not found there, on the same line.
Zt_String MissingFolder(const Zt_String& kPrefix)
{
    if (kPrefix.IsEmpty() || IsFolderThere(kPrefix))
    {
        return Zt_String();
    }
    return Zt_String(" The resource path '") + StringOperations::Quoted(kPrefix) + "' is no folder.";
}

const char* const pcCaught =
    "Configurator::LoadConfiguration: Caught an exception while reading the configuration file.";

// A layer of a format the window knows but draws in no screen would fail when the screens are
// made, in a line that could name no file.
bool IsDrawnColorFormat(const CGUICommonEnums::ImageType_t& eFormat)
{
    return CGfxWrapVorb::GetBitmapFormat(eFormat) != VORB_TYPE_NONE;
}

const unsigned int cuiMaxBufferCount = 8;

// A layer's numbers as written: a negative one is named as such, not as the unsigned number of
// its bits.
struct WrittenLayer_t
{
    long long m_llID, m_llWidth, m_llPaddedWidth, m_llHeight, m_llColorFormat, m_llBufferCount;
};

// Why the layer cannot describe a buffer, as a clause after its ID; empty when it can.
Zt_String WhyLayerIsInvalid(const WrittenLayer_t& kLayer)
{
    Zt_String kWhy;
    auto Add = [&kWhy](const Zt_String& kClause)
    { kWhy += (kWhy.IsEmpty() ? ": its " : "; its ") + kClause; };
    auto Number = [](long long llValue) { return Zt_String(std::to_string(llValue).c_str()); };
    if (kLayer.m_llID < 0)
    {
        Add(Zt_String("ID ") + Number(kLayer.m_llID) + " is negative");
    }
    for (const auto& rkSize :
         {std::make_pair("Width", kLayer.m_llWidth), std::make_pair("Height", kLayer.m_llHeight)})
    {
        if (rkSize.second <= 0)
        {
            Add(Zt_String(rkSize.first) + (rkSize.second == 0
                                               ? Zt_String(" is 0")
                                               : Zt_String(" ") + Number(rkSize.second) + " is negative"));
        }
    }
    if (kLayer.m_llPaddedWidth < 0)
    {
        Add(Zt_String("PaddedWidth ") + Number(kLayer.m_llPaddedWidth) + " is negative");
    }
    else if (kLayer.m_llPaddedWidth < kLayer.m_llWidth)
    {
        Add(Zt_String("PaddedWidth ") + Number(kLayer.m_llPaddedWidth) + " is below its Width " +
            Number(kLayer.m_llWidth));
    }
    // Past this a buffer of four bytes a pixel no longer fits the sizes a bitmap is made with,
    // and the screen would fail later with a line that names no file.
    const long long llMaxPixels = static_cast<long long>(INT_MAX) / 4;
    if (kLayer.m_llPaddedWidth > 0 && kLayer.m_llHeight > 0 &&
        static_cast<unsigned long long>(kLayer.m_llPaddedWidth) *
                static_cast<unsigned long long>(kLayer.m_llHeight) >
            static_cast<unsigned long long>(llMaxPixels))
    {
        Add(Zt_String("PaddedWidth ") + Number(kLayer.m_llPaddedWidth) + " x Height " +
            Number(kLayer.m_llHeight) + " is more than the " + Number(llMaxPixels) + " pixels a layer holds");
    }
    if (kLayer.m_llBufferCount < 1 || kLayer.m_llBufferCount > cuiMaxBufferCount)
    {
        Add(Zt_String("BufferCount ") + Number(kLayer.m_llBufferCount) + " is not 1 to " +
            Zt_String(cuiMaxBufferCount));
    }
    if (kLayer.m_llColorFormat < 0 ||
        !IsDrawnColorFormat(static_cast<CGUICommonEnums::ImageType_t>(kLayer.m_llColorFormat)))
    {
        Add(Zt_String("ColorFormat ") + Number(kLayer.m_llColorFormat) +
            " is none of the colour formats a layer is drawn in (16777218, 33554432, 50331648, 67108864 "
            "to 67108868)");
    }
    return kWhy;
}

// A number of the file in the syntax of all its numbers, in the range of an int.
bool ParseFileNumber(const Zt_String& kText, int& riValue)
{
    const std::unique_ptr<unsigned char[]> pucText(kText.ToUTF8_Alloc());
    long long llValue = 0;
    if (pucText == nullptr ||
        !StringOperations::ParseWholeInteger(reinterpret_cast<const char*>(pucText.get()), llValue) ||
        llValue < INT_MIN || llValue > INT_MAX)
    {
        return false;
    }
    riValue = static_cast<int>(llValue);
    return true;
}

// The start of a line about a value of the file.
Zt_String InFile(const Zt_String& kFileName, unsigned int uiLine)
{
    return Zt_String("Configurator::LoadConfiguration: \"") + kFileName + Zt_String("\" (line ") +
           Zt_String(uiLine) + Zt_String("): ");
}
} // namespace

bool ParseWholeNumber(const Zt_String& kText, int& riValue)
{
    bool bDigits = false;
    for (unsigned int i = 0; i < kText.GetLength() && !bDigits; ++i)
    {
        const unsigned int uiChar = kText.GetCharacterUTF32At(i);
        bDigits = uiChar >= '0' && uiChar <= '9';
    }
    int iValue = 0;
    if (!bDigits || !kText.ToInt(iValue))
    {
        return false;
    }
    riValue = iValue;
    return true;
}

Configurator::Configurator()
    : m_iVersion(0), m_iScreenWidth(0), m_iScreenHeight(0), m_bResizable(false), m_bBackgroundEnabled(false),
      m_uiBackgroundColor(0xFF000000), m_iStreamingMode(0), m_bProfilingActive(false), m_uiMemoryAvailable(0),
      m_uiMemoryUsageWarning(0), m_uiMemoryUsageAlert(0), m_eProfilingFont(FontResource_t(0)), m_uiGfxWrap(1),
      m_uiFntWrap(0), m_uiFTCacheSize(0), m_uiFTMaxFaces(0)
{
}

Configurator::~Configurator() {}

LayerConfiguration_t& Configurator::GetLayerConfig(const unsigned int& uiIndex)
{
    if (uiIndex >= m_kLayers.GetQuantity())
    {
        LogError(Zt_String("Configurator::GetLayerConfig: requested index is out of bounds.\n"));
        throw CGUIException();
    }
    return m_kLayers[uiIndex];
}

bool Configurator::LoadConfiguration(const Zt_String& kFileName)
{
    if (kFileName.IsEmpty())
    {
        return true;
    }
    CGUIStreamReaderXML kReader;
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zt_String kEmptyFile;
    Zt_File* pkFile = rkFiles.OpenQuietly(kFileName, CGUIResourceFileHandler::BUFFER_DEFAULT, kEmptyFile);
    if (pkFile == nullptr || pkFile->GetMode() == 0)
    {
        if (pkFile != nullptr)
        {
            rkFiles.Close(pkFile);
        }
        if (!kEmptyFile.IsEmpty() || IsEmptyFileOnDisk(rkFiles.GetResourcePathPrefix() + kFileName))
        {
            // It is there: saying it could not be opened would send the user looking for it.
            LogError(Zt_String("Configurator::LoadConfiguration: Could not parse file \"") + kFileName +
                     Zt_String("\" (line 1): the file is empty.\n"));
            return false;
        }
        LogError(Zt_String("Configurator::LoadConfiguration: Could not open file \"") + kFileName +
                 Zt_String("\".") + MissingFolder(rkFiles.GetResourcePathPrefix()) + "\n");
        return false;
    }
    kReader.SetStreamingFile(pkFile, kFileName);
    m_kInvalidValue = Zt_String();
    m_kStreamingModeFault = Zt_String();
    m_kProfilingFontAt = Zt_String();
    m_kResourcePathFault = Zt_String();
    // Logs what the reader left unsaid, closes the file and throws; null for a failure that is no
    // streaming one.
    auto Abandon = [&](const CGUIStreamingException* pkFailure)
    {
        const unsigned int uiLine = kReader.GetLineNumber();
        CGUIStreamingException kException(kFileName, uiLine, Zt_String(), Zt_String());
        if (pkFailure != nullptr && !pkFailure->GetExpectedTag().IsEmpty())
        {
            // One line says which tag is wrong, where.
            LogError(
                kReader.Located(Zt_String(pcCaught) + CGUIStreamReader::DescribeTags(*pkFailure) + "\n"));
        }
        else if (pkFailure == nullptr || !pkFailure->IsReported())
        {
            LogError(kException.Report());
            LogError(Zt_String(pcCaught) + "\n");
        }
        kReader.ResetStreamingFile();
        rkFiles.Close(pkFile);
        throw kException;
    };
    try
    {
        ReadBody(kFileName);
    }
    catch (const CGUIStreamingException& rkFailure)
    {
        Abandon(&rkFailure);
    }
    catch (...)
    {
        Abandon(nullptr);
    }
    kReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
    if (!m_kInvalidValue.IsEmpty())
    {
        LogError(m_kInvalidValue);
        return false;
    }
    return true;
}

void Configurator::ReadBody(const Zt_String& kFileName)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Configuration");
    // The header is an int written as such: a negative version is as foreign as a newer one.
    const int iVersion = static_cast<int>(rkReader.ReadStreamingFileHeader());
    if (iVersion > ciNewestVersion || iVersion < 0)
    {
        LogError(rkReader.Located(Zt_String("Configurator::LoadConfiguration: Invalid file version ") +
                                  Zt_String(iVersion) + ". This program reads versions 0 to " +
                                  Zt_String(ciNewestVersion) + ".\n"));
        CGUIStreamingException kFailure(kFileName, rkReader.GetLineNumber(), Zt_String(), Zt_String());
        kFailure.SetReported();
        throw kFailure;
    }
    m_iVersion = iVersion;
    const bool bBlocks = iVersion >= 5;

    if (bBlocks)
    {
        rkReader.DeleteCommentTag("Display");
    }
    // Read as text: a value that is no positive number in 32 bits would give no usable screen.
    const std::pair<const char*, int*> akSizes[] = {{"ScreenWidth", &m_iScreenWidth},
                                                    {"ScreenHeight", &m_iScreenHeight}};
    for (const auto& rkSize : akSizes)
    {
        const Zt_String kValue = rkReader.ReadString(rkSize.first);
        *rkSize.second = 0;
        m_akScreenSizePlaces[&rkSize - akSizes] =
            Zt_String("\"") + kFileName + "\" (line " + Zt_String(rkReader.GetLineNumber()) + ")";
        if ((!ParseFileNumber(kValue, *rkSize.second) || *rkSize.second <= 0) && m_kInvalidValue.IsEmpty())
        {
            m_kInvalidValue = InFile(kFileName, rkReader.GetLineNumber()) + rkSize.first + Zt_String(" '") +
                              StringOperations::Quoted(kValue) +
                              Zt_String("' is not a positive whole number up to 2147483647.\n");
        }
    }
    if (iVersion >= 2)
    {
        m_bResizable = rkReader.ReadBool("Resizable");
    }
    if (bBlocks)
    {
        rkReader.DeleteCommentTag("/Display");
        rkReader.DeleteCommentTag("Layers");
        const unsigned int uiLayerCount = rkReader.EntriesToRead(
            {"Configurator::LoadConfiguration:", nullptr, "LayerCount", "Layer", "layer"},
            rkReader.ReadWrittenUInt("LayerCount"));
        // The count is not trusted: each layer must be read before the next is tried.
        for (unsigned int i = 0; i < uiLayerCount; ++i)
        {
            ReadLayer(kFileName);
        }
        rkReader.DeleteCommentTag("/Layers");
    }
    m_kResourcePathPrefix = rkReader.ReadString("ResourcePathPrefix");
    // Only a resource file could hold the files then: without one each would be missed on a line of its own.
    if (!m_kResourcePathPrefix.IsEmpty() && !IsFolderThere(m_kResourcePathPrefix) &&
        !CGUIComponentManager::GetInstance().GetResourceFileHandler().HasResourceFiles())
    {
        m_kResourcePathFault = InFile(kFileName, rkReader.GetLineNumber()) + "ResourcePathPrefix '" +
                               StringOperations::Quoted(m_kResourcePathPrefix) +
                               "' names a folder that is not there.\n";
    }
    if (bBlocks)
    {
        rkReader.DeleteCommentTag("Resources");
    }
    // Each list's name, and where it stands.
    const auto ReadList = [&rkReader, &kFileName, this](List_t eList, const char* pcTag)
    {
        const Zt_String kName = rkReader.ReadString(pcTag);
        m_akNamedAt[eList] = Zt_String(" It is named in \"") + kFileName + Zt_String("\" (line ") +
                             Zt_String(rkReader.GetLineNumber()) + Zt_String(").");
        return kName;
    };
    if (iVersion >= 3)
    {
        m_kAnimationsFileName = ReadList(LIST_ANIMATIONS, "Animations");
    }
    m_kImageFileName = ReadList(LIST_IMAGES, "Images");
    m_kFontFileName = ReadList(LIST_FONTS, "Fonts");
    m_kSoundFileName = ReadList(LIST_SOUNDS, "Sounds");
    m_kGenResFileName = ReadList(LIST_GENERAL_RESOURCES, "GeneralResources");
    m_kDataPoolFileName = ReadList(LIST_DATA_POOL, "DataPool");
    m_kPropertyFileName = ReadList(LIST_PROPERTIES, "Properties");
    m_kLanguageFileName = ReadList(LIST_LANGUAGE, "Language");
    if (bBlocks)
    {
        rkReader.DeleteCommentTag("/Resources");
    }
    m_bBackgroundEnabled = rkReader.ReadBool("BackgroundEnabled");
    m_uiBackgroundColor = rkReader.ReadHex("BackgroundColor");
    m_kDialogFileName = rkReader.ReadString("Dialog");
    m_iStreamingMode = rkReader.ReadInt("StreamingMode");
    if (m_iStreamingMode != FILETYPE_XML && m_iStreamingMode != FILETYPE_BINARY)
    {
        m_kStreamingModeFault = InFile(kFileName, rkReader.GetLineNumber()) + "StreamingMode " +
                                Zt_String(m_iStreamingMode) + " is neither 0 (XML) nor 1 (binary).\n";
    }
    if (bBlocks)
    {
        m_bProfilingActive = rkReader.ReadBool("ProfilingActive");
        if (m_bProfilingActive)
        {
            rkReader.DeleteCommentTag("Profiling");
            m_uiMemoryAvailable = rkReader.ReadUInt("MemoryAvailable");
            m_uiMemoryUsageWarning = rkReader.ReadUInt("MemoryUsageWarning");
            m_uiMemoryUsageAlert = rkReader.ReadUInt("MemoryUsageAlert");
            if (iVersion >= 6)
            {
                m_eProfilingFont = FontResource_t(rkReader.ReadInt("Font"));
                m_kProfilingFontAt = rkReader.Located(Zt_String());
            }
            rkReader.DeleteCommentTag("/Profiling");
        }
        m_uiGfxWrap = rkReader.ReadUInt("GfxWrap");
        m_uiFntWrap = rkReader.ReadUInt("FntWrap");
        m_uiFTCacheSize = rkReader.ReadUInt("FTCacheSize");
        m_uiFTMaxFaces = rkReader.ReadUInt("FTMaxFaces");
    }
    rkReader.DeleteCommentTag("/Configuration");
}

void Configurator::ReadLayer(const Zt_String& kFileName)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Layer");
    // Named as written when refused below.
    WrittenLayer_t kWritten = {};
    kWritten.m_llID = rkReader.ReadWrittenUInt("ID");
    const unsigned int uiLine = rkReader.GetLineNumber();
    kWritten.m_llWidth = rkReader.ReadWrittenUInt("Width");
    kWritten.m_llPaddedWidth = rkReader.ReadWrittenUInt("PaddedWidth");
    kWritten.m_llHeight = rkReader.ReadWrittenUInt("Height");
    kWritten.m_llColorFormat = rkReader.ReadWrittenUInt("ColorFormat");
    kWritten.m_llBufferCount = rkReader.ReadWrittenUInt("BufferCount");
    rkReader.DeleteCommentTag("/Layer");

    // The environment would size its buffers from these values, so a layer that
    // cannot describe a buffer is left out instead of handed on.
    const Zt_String kInvalid = WhyLayerIsInvalid(kWritten);
    if (!kInvalid.IsEmpty())
    {
        LogError(InFile(kFileName, uiLine) + "Skipped invalid layer " +
                 Zt_String(std::to_string(kWritten.m_llID).c_str()) + kInvalid + ".\n");
        return;
    }
    LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = static_cast<unsigned int>(kWritten.m_llID);
    kLayer.m_uiWidth = static_cast<unsigned int>(kWritten.m_llWidth);
    kLayer.m_uiBufferWidth = static_cast<unsigned int>(kWritten.m_llPaddedWidth);
    kLayer.m_uiHeight = static_cast<unsigned int>(kWritten.m_llHeight);
    kLayer.m_eColorFormat = static_cast<CGUICommonEnums::ImageType_t>(kWritten.m_llColorFormat);
    kLayer.m_uiBufferCount = static_cast<unsigned int>(kWritten.m_llBufferCount);
    kLayer.m_bMain = false;
    kLayer.m_ucAlpha = 255;
    // Kept as read; the environment, which holds layer 0 and one layer per ID, will not add it.
    if (kLayer.m_uiLayerID == 0)
    {
        LogError(InFile(kFileName, uiLine) + "Layer 0 is the window itself: this layer is not added.\n");
    }
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        if (m_kLayers[i].m_uiLayerID == kLayer.m_uiLayerID && kLayer.m_uiLayerID != 0)
        {
            LogError(InFile(kFileName, uiLine) + "Layer " + Zt_String(static_cast<int>(kLayer.m_uiLayerID)) +
                     " is given twice: only the first is added.\n");
            break;
        }
    }
    const unsigned int uiCount = m_kLayers.GetQuantity();
    m_kLayers.AddElement(kLayer, true);
    if (m_kLayers.GetQuantity() == uiCount)
    {
        throw CGUIException();
    }
}
} // namespace NTamsel
