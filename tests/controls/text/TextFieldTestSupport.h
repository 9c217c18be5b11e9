#pragma once

#include "../ValueTestSupport.h"
#include "TextTestSupport.h"

#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIScrollingText.h"
#include "controls/text/CGUIScrollingTextField.h"
#include "controls/text/CGUITextField.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIObserver.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "support/FactoryTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace fieldtest
{
// The text fixture with a manual timer (one step per tick) and the standard factory.
class FieldTest : public texttest::SteppedTextTest
{
protected:
    void SetUp() override
    {
        SteppedTextTest::SetUp();
        Timer().SetStepDuration(30);
    }

    void TearDown() override
    {
        SteppedTextTest::TearDown();
        Registry().DeleteResourceManager();
        Registry().DeleteFactoryManager();
    }

    // Writes the object as a dialog and loads it back through the standard factory.
    static std::unique_ptr<CGUIObject> RoundTrip(CGUIObject& rkObject, bool bBinary)
    {
        return facttest::RoundTrip(rkObject, bBinary);
    }

    static std::unique_ptr<CGUIObject> LoadDialog(const std::string& kFile, bool bBinary)
    {
        return facttest::LoadDialog(kFile, bBinary);
    }

    // The streamable's own XML block with its class ID.
    static std::string WriteXML(CGUIStreamableObject& rkObject)
    {
        return streamtest::WriteXMLBlock(rkObject);
    }

    // Reads a block from "<ClassVersion>" on, with the standard factory at hand for the texts inside.
    static void ReadXML(CGUIStreamableObject& rkObject, const std::string& kText)
    {
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        streamtest::ReadXMLBlock(rkObject, kText);
        Registry().DeleteFactoryManager();
    }

    // The text between "<tag>" and its closing tag, both included.
    static std::string Element(const std::string& kText, const std::string& kTag, std::size_t uiFrom = 0)
    {
        const std::string::size_type uiStart = kText.find("<" + kTag + ">", uiFrom);
        const std::string kClose = "</" + kTag + ">";
        const std::string::size_type uiEnd = kText.find(kClose, uiStart);
        if (uiStart == std::string::npos || uiEnd == std::string::npos)
        {
            return std::string();
        }
        return kText.substr(uiStart, uiEnd + kClose.size() - uiStart);
    }
};

// Records the values a data-pool connector announces, as the text they hold.
class CValueSeen : public valuetest::CValueRecorder
{
public:
    std::string Format(const CGUIValue& kValue) const override { return texttest::Std(kValue.ToString()); }
};
} // namespace fieldtest
