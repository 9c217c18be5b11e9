#pragma once

#include "controls/ValueTestSupport.h"
#include "support/TraceRecorder.h"

namespace imagetest
{
using valuetest::CValueGfxWrap;
using valuetest::CValueRecorder;

class ImageControlTest : public valuetest::ValueControlTest
{
protected:
    static unsigned int Requests(int iID)
    {
        return CGUIComponentManager::GetInstance().GetResourceManager().GetImageRequestCount(
            ImageResource_t(iID));
    }

    // The object attributes of a written control: its second "ClassVersion" up to
    // the end of the object block.
    static std::string ObjectBlock(const std::string& kWritten)
    {
        const std::string::size_type uiFirst = kWritten.find("<ClassVersion>");
        const std::string::size_type uiStart = kWritten.find("<ClassVersion>", uiFirst + 1);
        const std::string kClose = "</GUIObject>\n";
        const std::string::size_type uiEnd = kWritten.find(kClose);
        if (uiFirst == std::string::npos || uiStart == std::string::npos || uiEnd == std::string::npos)
        {
            return std::string();
        }
        return kWritten.substr(uiStart, uiEnd + kClose.size() - uiStart);
    }

    // The recorded calls of a draw, without the colour and image-size queries.
    std::vector<std::string> Drawn(CGUIObject& rkObject)
    {
        m_pkGfx->TakeJournal();
        rkObject.DoDraw();
        return m_pkGfx->TakeJournal();
    }
};
} // namespace imagetest
