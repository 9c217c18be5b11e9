/*
 * Loads a named list file into the kind of resource table that the command's type selects, then
 * has the whole GUI redrawn if the change can be seen. Do is only a guard that turns exceptions
 * into a log line; Switch builds the file name, hands it to the resource manager, the localisation
 * handler or the global properties, and decides on the redraw. Nothing is remembered between runs,
 * so each Do loads the file again.
 */
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_RESOURCETYPE = "ResourceType";
const char* const XMLTAG_RESOURCESETNAME = "ResourceSetName";
} // namespace

CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd()
    : CGUISwitchResourceSetsCmd(RESOURCETYPE_IMAGES, Zt_String())
{
}

CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd(ResourceType_t eResourceType, Zt_String kResourceSetName)
    : CGUICommand(0, 0, true), m_eResourceType(eResourceType), m_kResourceSetName(kResourceSetName)
{
    SetStreamName(Zt_String("GUISwitchResourceSetsCmd"));
}

// An exception from a loader ends here, so the caller cannot tell a failed switch from a good one.
// It also leaves Switch before the redraw is asked for.
void CGUISwitchResourceSetsCmd::Do()
{
    try
    {
        Switch();
    }
    catch (...)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "), Zt_String("error occured during resource switch.\n"));
    }
}

void CGUISwitchResourceSetsCmd::Switch()
{
    // Code can cast any int to the type, so the range 0 to 5 is tested here as well as bounded on
    // reading: -1 or 6 returns before anything is loaded.
    if (m_eResourceType < RESOURCETYPE_IMAGES || m_eResourceType > RESOURCETYPE_GENERALRESOURCES)
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    // A copy, because the suffix is appended below: added to the member it would pile up, and a
    // second run would ask for the name with the suffix twice.
    Zt_String kName = m_kResourceSetName;
    // Texts name their language file as it is.
    if (!rkResources.GetPredictResourceFileExtension() && m_eResourceType != RESOURCETYPE_TEXTS)
    {
        kName += CGUIStreamReader::GetInstance().GetFileSuffix();
    }
    // Every kind but sounds shows on the page: it is drawn anew, whatever no object was told.
    bool bRedraw = true;
    const Zt_String kNamedBy = NamedBy(m_kReadAt, false);
    switch (m_eResourceType)
    {
    case RESOURCETYPE_IMAGES:
        // Images and fonts report whether a redraw is needed, and their answer replaces the
        // default of true.
        bRedraw = rkResources.RegisterImageResourcesFromFile(kName, kNamedBy);
        break;
    case RESOURCETYPE_FONTS:
        bRedraw = rkResources.RegisterFontResourcesFromFile(kName, kNamedBy);
        break;
    case RESOURCETYPE_SOUNDS:
        rkResources.RegisterSoundResourcesFromFile(kName, kNamedBy);
        bRedraw = false;
        break;
    case RESOURCETYPE_TEXTS:
        // The member equals kName here, as texts skip the suffix.
        rkRegistry.GetLocalisationHandler().LoadLocalisationFile(m_kResourceSetName, kNamedBy);
        break;
    case RESOURCETYPE_GLOBALPROPERTIES:
        rkRegistry.GetProperties().ReadGlobalPropertiesFromFile(kName, kNamedBy);
        break;
    case RESOURCETYPE_GENERALRESOURCES:
        rkResources.RegisterGeneralResourcesFromFile(kName, kNamedBy);
        break;
    default:
        break;
    }
    // Without a root object nothing shows yet.
    if (bRedraw && CGUI::ms_pkInstance != nullptr)
    {
        // Invalidates the root, so no search for the objects that use the reloaded resources is
        // needed.
        CGUI::GetInstance().InvalidateArea();
    }
}

void CGUISwitchResourceSetsCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The bounds are the first and last enumerators, so a new kind added at the end must replace
    // the upper one here and in Switch.
    m_eResourceType =
        rkReader.ReadChoice(XMLTAG_RESOURCETYPE, RESOURCETYPE_IMAGES, RESOURCETYPE_GENERALRESOURCES);
    m_kResourceSetName = rkReader.ReadString(XMLTAG_RESOURCESETNAME);
    m_kReadAt = ReadAt("a resource-set command");
    CGUICommand::ReadFromStream();
}

void CGUISwitchResourceSetsCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<int>(m_eResourceType), XMLTAG_RESOURCETYPE);
    // The name goes out without the suffix, since Switch only alters its copy. Reading it back
    // therefore gives the same command.
    rkWriter.WriteString(m_kResourceSetName, XMLTAG_RESOURCESETNAME);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
