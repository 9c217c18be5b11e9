#include "controls/NeededChildren.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUITrace.h"

bool CheckNeededChildren(const char* pcOperation, std::initializer_list<NeededChild_t> kChildren,
                         const char* pcOutcome)
{
    Zt_String kMissing;
    for (const NeededChild_t& rkChild : kChildren)
    {
        if (rkChild.pkFound == nullptr)
        {
            kMissing +=
                Zt_String(kMissing.IsEmpty() ? "" : ", ") + rkChild.pcName + " (" + rkChild.pcPlace + ")";
        }
    }
    if (kMissing.IsEmpty())
    {
        return true;
    }
    const Zt_String kAfter = Zt_String("could not find ") + kMissing + ": " + pcOutcome;
    const CGUIStreamReader* pkReader = CGUIStreamReader::GetActive();
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("ERROR: "), (pkReader != nullptr ? pkReader->AboutObject(Zt_String(pcOperation), kAfter)
                                                   : Zt_String(pcOperation) + " " + kAfter) +
                                  "\n");
    return false;
}
