/*
 * Turns a list of child lookups into a single log message. One pass over the list gathers two
 * texts: the children whose found pointer is null, and the different losses that follow from them.
 * If the first text stays empty, the function returns true and logs nothing. The active stream
 * reader, when there is one, supplies the positions.
 */
#include "controls/NeededChildren.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUITrace.h"

#include <string>

bool CheckNeededChildren(const char* pcOperation, std::initializer_list<NeededChild_t> kChildren,
                         const char* pcOutcome)
{
    const CGUIStreamReader* pkReader = CGUIStreamReader::GetActive();
    Zt_String kMissing;
    std::string kLosses;
    for (const NeededChild_t& rkChild : kChildren)
    {
        if (rkChild.pkFound != nullptr)
        {
            continue;
        }
        Zt_String kThere;
        Zt_String kElement;
        // Without an active reader the result is 0, and 0 leaves out the note on what stands
        // there.
        const unsigned int uiThere = pkReader != nullptr ? pkReader->OpenedAt(rkChild.pkThere, &kElement) : 0;
        if (uiThere != 0)
        {
            kThere = Zt_String("; ") + pkReader->PlaceText(uiThere) + " holds a " + kElement;
        }
        kMissing += Zt_String(kMissing.IsEmpty() ? "" : ", ") + rkChild.pcName + " (" + rkChild.pcPlace +
                    kThere + ")";
        // Two parts may do the same work; some do none the control needs.
        if (rkChild.pcLoss[0] != '\0' && kLosses.find(rkChild.pcLoss) == std::string::npos)
        {
            // Losses a, b and a again give "a; b".
            kLosses += (kLosses.empty() ? "" : "; ") + std::string(rkChild.pcLoss);
        }
    }
    if (kMissing.IsEmpty())
    {
        return true;
    }
    // By default losses a and b end the line with "it draws the children it has, but a; b."; a
    // given pcOutcome replaces the losses too.
    const Zt_String kOutcome =
        pcOutcome != nullptr
            ? Zt_String(pcOutcome)
            : Zt_String(("it draws the children it has" + (kLosses.empty() ? "" : ", but " + kLosses) + ".")
                            .c_str());
    const Zt_String kAfter = Zt_String("could not find ") + kMissing + ": " + kOutcome;
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("ERROR: "),
        (pkReader != nullptr ? pkReader->AboutWholeObject(Zt_String(pcOperation), kAfter)
                             : Zt_String(pcOperation) + " " + kAfter) +
            "\n");
    return false;
}
