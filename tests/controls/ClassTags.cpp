/*
 * Turns the XML that streamable objects write into a text that lists their tags in order. Lines
 * splits the XML into tokens, Fold shrinks nested objects and repetitions to single tokens, and
 * Render puts tokens into words. Samples makes and fills the instances; Section describes each of
 * them as an Entry, keeps the non-empty bodies as Parts as well, and has EntryLine replace a
 * stretch of tags that matches a Part by that Part's name. Token equality ignores plain values,
 * which is what lets the tags of two different objects match.
 */
#include "ClassTags.h"

#include "EveryControlDialog.h"
#include "support/StreamTestSupport.h"
#include "support/Utf8Text.h"

#include "controls/CGUIStandardFactory.h"
#include "controls/StandardClassTables.h"
#include "controls/display/CGUIChart.h"
#include "controls/display/CGUIGraph.h"
#include "controls/display/CGUIPlot.h"
#include "controls/display/CGUIShape.h"
#include "controls/text/CGUIText.h"
#include "controls/values/CGUIAbstractBar.h"
#include "controls/values/CGUIRadialBar.h"
#include "controls/images/CGUIAnimatedImage.h"
#include "controls/images/CGUIImageStack.h"
#include "core/CGUICompositeObject.h"
#include "dynamics/animations/CGUIAnimation.h"
#include "dynamics/behaviours/CGUIAutoRepeatBehaviour.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/layouters/CGUIGroupLayouter.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace classtags
{
namespace
{
// A written line, or a folded run of them.
struct Token
{
    enum Type_t
    {
        VALUE,   // <Name>value</Name>
        OPEN,    // <Name>
        CLOSE,   // </Name>
        VERSION, // <ClassVersion>n</ClassVersion>
        BLOCK,   // a nested object: m_kName is its kind ("command", "control"...)
        REPEAT,  // a count (m_kName) and the unit written that many times
        RUN      // the unit written m_kValue times, without a count
    };
    Type_t m_eType;
    std::string m_kName;
    // The text between the tags for VALUE and VERSION, the number of repetitions for RUN, and
    // empty for the other types.
    std::string m_kValue;
    std::vector<Token> m_kUnit;

    // Units are compared by the same rule, token by token. Since m_kValue counts for VERSION only,
    // a RUN of 3 and a RUN of 5 of the same unit are equal.
    bool operator==(const Token& rkOther) const
    {
        // Values differ from object to object; the versions and the structure do not.
        return m_eType == rkOther.m_eType && m_kName == rkOther.m_kName && m_kUnit == rkOther.m_kUnit &&
               (m_eType != VERSION || m_kValue == rkOther.m_kValue);
    }
    bool operator!=(const Token& rkOther) const { return !(*this == rkOther); }
};
typedef std::vector<Token> Tokens_t;

// The tag that carries a nested object's class ID, and the kind it names.
const std::map<std::string, std::string>& NestedKinds()
{
    // One static map for all calls, so that Fold may compare an iterator from one call with end()
    // from another; with a map per call that comparison would be undefined.
    static const std::map<std::string, std::string> kKinds = {
        {"ControlClassID", "control"},   {"BehaviourClassID", "behaviour"},
        {"LayouterClassID", "layouter"}, {"CommandClassID", "command"},
        {"TextTypeID", "text"},          {"AnimationClassID", "animation"},
    };
    return kKinds;
}

// Expects one tag per line with its bracket in the first column, since names are cut from index 1
// without trimming. Lines without a '>' are skipped.
Tokens_t Lines(const std::string& kXML)
{
    Tokens_t kLines;
    std::istringstream kIn(kXML);
    std::string kLine;
    while (std::getline(kIn, kLine))
    {
        const size_t uiEnd = kLine.find('>');
        const size_t uiClose = kLine.rfind("</");
        if (uiEnd == std::string::npos)
        {
            continue;
        }
        // A closing tag behind the first '>' means that name and value share the line. For a Width
        // line holding 12, uiEnd is 6 and uiClose is 9, so the name is the 5 characters from index
        // 1 and the value the 2 characters from index 7.
        if (uiClose != std::string::npos && uiClose > uiEnd)
        {
            const std::string kName = kLine.substr(1, uiEnd - 1);
            const std::string kValue = kLine.substr(uiEnd + 1, uiClose - uiEnd - 1);
            kLines.push_back({kName == "ClassVersion" ? Token::VERSION : Token::VALUE, kName, kValue, {}});
        }
        else if (kLine.compare(0, 2, "</") == 0)
        {
            kLines.push_back({Token::CLOSE, kLine.substr(2, uiEnd - 2), std::string(), {}});
        }
        else
        {
            kLines.push_back({Token::OPEN, kLine.substr(1, uiEnd - 1), std::string(), {}});
        }
    }
    return kLines;
}

// Accepts the text only if strtol reads it to the end: 12 passes, while 12.000000 stops at the
// point and fails. A number too big for long comes back clamped, and Fold's upper bound then
// refuses it. rlValue is set even when the result is false.
bool IsNumber(const std::string& kText, long& rlValue)
{
    char* pcEnd = nullptr;
    rlValue = std::strtol(kText.c_str(), &pcEnd, 10);
    return !kText.empty() && *pcEnd == '\0';
}

// A unit of uiLength tokens from uiStart on, written uiTimes times in a row.
bool Repeats(const Tokens_t& kTokens, size_t uiStart, size_t uiLength, size_t uiTimes)
{
    // Checked before anything is indexed, so a caller may ask for one repetition too many, as the
    // run search in Fold does. With uiTimes 1 nothing is compared, and a unit that fits passes.
    if (uiStart + uiLength * uiTimes > kTokens.size())
    {
        return false;
    }
    for (size_t i = 1; i < uiTimes; ++i)
    {
        for (size_t j = 0; j < uiLength; ++j)
        {
            if (kTokens[uiStart + j] != kTokens[uiStart + i * uiLength + j])
            {
                return false;
            }
        }
    }
    return true;
}

// Nested objects become one token each; a count followed by that many equal units, and
// three or more equal units in a row, become one token each.
Tokens_t Fold(const Tokens_t& kLines)
{
    Tokens_t kTokens;
    for (size_t i = 0; i < kLines.size(); ++i)
    {
        const Token& rkLine = kLines[i];
        const auto kNested =
            i + 1 < kLines.size() ? NestedKinds().find(kLines[i + 1].m_kName) : NestedKinds().end();
        // A nested object is recognised by the class-ID tag on the line after its opening one. The
        // whole stretch becomes a BLOCK that keeps only the kind, so the tags inside it no longer
        // take part in comparisons.
        if (rkLine.m_eType == Token::OPEN && kNested != NestedKinds().end())
        {
            // Only lines with the object's own element name change the depth, so an inner object
            // of the same name does not end the block early. The loop leaves i on the closing
            // line, and the outer ++i steps past it. Without a matching closing line the block
            // takes in the rest of the input.
            int iDepth = 0;
            for (; i < kLines.size(); ++i)
            {
                if (kLines[i].m_kName == rkLine.m_kName && kLines[i].m_eType == Token::OPEN)
                {
                    ++iDepth;
                }
                else if (kLines[i].m_kName == rkLine.m_kName && kLines[i].m_eType == Token::CLOSE &&
                         --iDepth == 0)
                {
                    break;
                }
            }
            kTokens.push_back({Token::BLOCK, kNested->second, std::string(), {}});
        }
        else
        {
            kTokens.push_back(rkLine);
        }
    }

    Tokens_t kFolded;
    for (size_t i = 0; i < kTokens.size(); ++i)
    {
        long lCount = 0;
        bool bDone = false;
        // A count of 1 is left alone, because Repeats compares nothing for a single unit and
        // whatever came next would pass as the entry. The upper bound also keeps uiLength * lCount
        // small.
        if (kTokens[i].m_eType == Token::VALUE && IsNumber(kTokens[i].m_kValue, lCount) && lCount >= 2 &&
            lCount <= 1000)
        {
            // The shortest unit that fits wins. For a count of 2 followed by A, B, A, B, length 1
            // fails because A differs from B, and length 2 matches; i moves on by 4 to the last B,
            // and the loop's ++i goes past it. If no length matches, the count is treated like an
            // ordinary tag.
            for (size_t uiLength = 1; !bDone && i + 1 + uiLength * lCount <= kTokens.size(); ++uiLength)
            {
                if (Repeats(kTokens, i + 1, uiLength, static_cast<size_t>(lCount)))
                {
                    kFolded.push_back(
                        {Token::REPEAT, kTokens[i].m_kName, std::string(),
                         Tokens_t(kTokens.begin() + i + 1, kTokens.begin() + i + 1 + uiLength)});
                    i += uiLength * lCount;
                    bDone = true;
                }
            }
        }
        // Without a count it takes three repetitions, so a unit that stands only twice is still
        // listed twice. For X, X, X at i = 0, uiTimes reaches 3 and i moves by 2, one short of the
        // end of the run, because the loop's ++i adds the last step.
        for (size_t uiLength = 1; !bDone && i + uiLength * 3 <= kTokens.size(); ++uiLength)
        {
            size_t uiTimes = 1;
            while (Repeats(kTokens, i, uiLength, uiTimes + 1))
            {
                ++uiTimes;
            }
            if (uiTimes >= 3)
            {
                kFolded.push_back({Token::RUN, std::string(), std::to_string(uiTimes),
                                   Tokens_t(kTokens.begin() + i, kTokens.begin() + i + uiLength)});
                i += uiLength * uiTimes - 1;
                bDone = true;
            }
        }
        if (!bDone)
        {
            kFolded.push_back(kTokens[i]);
        }
    }
    return kFolded;
}

// The tags that are written only in some cases, and when.
const std::map<std::string, std::string>& Conditions()
{
    // Kept by hand and used twice: Render prints the condition, and Key drops these tags. A tag
    // that is written only sometimes but is not entered here can keep a class from matching the
    // base it builds on.
    static const std::map<std::string, std::string> kConditions = {
        {"NeighborRight", "OverriddenNeighbors is true"},
        {"NeighborLeft", "OverriddenNeighbors is true"},
        {"NeighborTop", "OverriddenNeighbors is true"},
        {"NeighborBottom", "OverriddenNeighbors is true"},
        {"Text", "TextID is -1"},
    };
    return kConditions;
}

// What a base's tags are compared by: the children a container happens to hold, how many,
// and the tags written only in some cases do not make another base.
Tokens_t Key(const Tokens_t& kTokens)
{
    Tokens_t kKey;
    for (const Token& rkToken : kTokens)
    {
        if ((rkToken.m_eType == Token::BLOCK && rkToken.m_kName == "control") ||
            (rkToken.m_eType == Token::VALUE && Conditions().count(rkToken.m_kName) != 0))
        {
            continue;
        }
        if (rkToken.m_eType == Token::REPEAT)
        {
            // Only the count remains, as a VALUE. A container filled with two children therefore
            // matches one whose count is 0, where the count was never folded and is a plain VALUE
            // already.
            kKey.push_back({Token::VALUE, rkToken.m_kName, std::string(), {}});
            continue;
        }
        kKey.push_back(rkToken);
    }
    return kKey;
}

// Declared ahead because the two overloads call each other: a REPEAT or RUN token renders its unit
// as a list of tokens.
std::string Render(const Tokens_t& kTokens);

std::string Render(const Token& rkToken)
{
    switch (rkToken.m_eType)
    {
    case Token::OPEN:
        return "`<" + rkToken.m_kName + ">`";
    case Token::CLOSE:
        return "`</" + rkToken.m_kName + ">`";
    case Token::VERSION:
        return "ClassVersion (" + rkToken.m_kValue + ")";
    case Token::BLOCK:
        return "a " + rkToken.m_kName + " block";
    case Token::REPEAT:
        // A unit of a single nested object needs no brackets: a count tag N in front of control
        // blocks reads "N, then that many control blocks".
        if (rkToken.m_kUnit.size() == 1 && rkToken.m_kUnit[0].m_eType == Token::BLOCK)
        {
            return rkToken.m_kName + ", then that many " + rkToken.m_kUnit[0].m_kName + " blocks";
        }
        return rkToken.m_kName + ", then that many times: (" + Render(rkToken.m_kUnit) + ")";
    case Token::RUN:
        return rkToken.m_kValue + " times: (" + Render(rkToken.m_kUnit) + ")";
    case Token::VALUE:
        break;
    }
    return rkToken.m_kName;
}

std::string Render(const Tokens_t& kTokens)
{
    std::string kText;
    for (size_t i = 0; i < kTokens.size(); ++i)
    {
        kText += kText.empty() ? "" : ", ";
        const auto kCondition =
            kTokens[i].m_eType == Token::VALUE ? Conditions().find(kTokens[i].m_kName) : Conditions().end();
        if (kCondition == Conditions().end())
        {
            kText += Render(kTokens[i]);
            continue;
        }
        // The conditional tags in a row under one condition.
        std::string kGroup = kTokens[i].m_kName;
        // Moves i along with each tag taken, so that the outer loop does not print it again.
        // NeighborRight and NeighborLeft in a row give "[when OverriddenNeighbors is true:
        // NeighborRight, NeighborLeft]"; a Text tag after them has another condition and opens its
        // own bracket.
        while (i + 1 < kTokens.size() && kTokens[i + 1].m_eType == Token::VALUE &&
               Conditions().count(kTokens[i + 1].m_kName) != 0 &&
               Conditions().at(kTokens[i + 1].m_kName) == kCondition->second)
        {
            kGroup += ", " + kTokens[++i].m_kName;
        }
        kText += "[when " + kCondition->second + ": " + kGroup + "]";
    }
    return kText;
}

std::string Written(const std::function<void()>& kWrite)
{
    // Declared before the writer and so destroyed after it, which keeps the file there for as long
    // as the writer exists.
    streamtest::CMemoryStream kStream(1u << 18);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kStream.File());
    kWrite();
    return kStream.Written();
}

// A class's entry: its element, ID and tags after the class ID.
struct Entry
{
    std::string m_kElement;
    int m_iID;
    Tokens_t m_kBody;
    bool m_bContainer;
};

Entry Describe(CGUIStreamableObject& rkObject, int iID)
{
    Tokens_t kLines = Lines(streamtest::WriteXMLBlock(rkObject));
    Entry kEntry{Utf8Text(rkObject.GetStreamName()), iID, Tokens_t(),
                 dynamic_cast<CGUICompositeObject*>(&rkObject) != nullptr};
    // The envelope: the opening element and the class ID, and at the end the closing one.
    if (kLines.size() >= 3)
    {
        // The envelope has to go before folding: with the opening element still in front of its
        // class ID, Fold would turn the whole object into one BLOCK. Three lines are the least for
        // which begin + 2 does not pass end - 1; with fewer, the body stays empty.
        kEntry.m_kBody = Fold(Tokens_t(kLines.begin() + 2, kLines.end() - 1));
    }
    return kEntry;
}

// A block whose tags others hold too, under the name the section gives it.
struct Part
{
    std::string m_kName;
    Tokens_t m_kBody;
    bool m_bLast; // written after the class's own tags, not before
};

// Where the part's tags stand in the body, as [first, end) of the body, or first == end.
std::pair<size_t, size_t> Find(const Tokens_t& kBody, const Part& rkPart)
{
    // The part is reduced to its key as a whole, but the body one token at a time, because the
    // positions returned must be those of the unreduced body. Body tokens with an empty key, such
    // as a child control, are passed over without breaking the match.
    const Tokens_t kPart = Key(rkPart.m_kBody);
    if (rkPart.m_bLast)
    {
        // Key tokens from the end backwards.
        size_t uiAt = kBody.size();
        size_t uiMatched = 0;
        // Compares from the part's last token backwards, so uiMatched 0 asks for index size - 1.
        // The limit uiAt > 1 keeps index 0, the class's own ClassVersion, out of the match.
        while (uiMatched < kPart.size() && uiAt > 1)
        {
            --uiAt;
            const Tokens_t kOne = Key(Tokens_t(1, kBody[uiAt]));
            if (kOne.empty())
            {
                continue;
            }
            if (kOne[0] != kPart[kPart.size() - 1 - uiMatched])
            {
                return {0, 0};
            }
            ++uiMatched;
        }
        return uiMatched == kPart.size() ? std::make_pair(uiAt, kBody.size())
                                         : std::make_pair(size_t(0), size_t(0));
    }
    // Index 0 holds the class's own ClassVersion. A base's tags, which begin with the base's
    // version, can start at 1 at the earliest, and here they must start there.
    size_t uiAt = 1;
    size_t uiMatched = 0;
    while (uiMatched < kPart.size() && uiAt < kBody.size())
    {
        const Tokens_t kOne = Key(Tokens_t(1, kBody[uiAt++]));
        if (kOne.empty())
        {
            continue;
        }
        if (kOne[0] != kPart[uiMatched])
        {
            return {0, 0};
        }
        ++uiMatched;
    }
    // Children written after the part's last tag still belong to it.
    while (uiAt < kBody.size() && Key(Tokens_t(1, kBody[uiAt])).empty() && uiAt > 1 &&
           kBody[uiAt - 1].m_eType != Token::CLOSE)
    {
        // This takes in conditional tags as well as children, since both have an empty key. Behind
        // a closing line they count as the class's own.
        ++uiAt;
    }
    return uiMatched == kPart.size() ? std::make_pair(size_t(1), uiAt) : std::make_pair(size_t(0), size_t(0));
}

std::string EntryLine(const Entry& rkEntry, const std::vector<Part>& kParts)
{
    std::ostringstream kLine;
    kLine << "- **" << rkEntry.m_kElement << "** (" << rkEntry.m_iID << ")";
    // Without a leading version there is nothing to line up with a part, so the tags are listed
    // whole. An empty body leaves here too, before m_kBody[0] is read further down.
    if (rkEntry.m_kBody.empty() || rkEntry.m_kBody[0].m_eType != Token::VERSION)
    {
        kLine << ": " << Render(rkEntry.m_kBody) << "\n";
        return kLine.str();
    }
    kLine << ", version " << rkEntry.m_kBody[0].m_kValue;
    if (rkEntry.m_bContainer)
    {
        kLine << ", container";
    }
    // The largest part that the class's tags hold.
    const Part* pkBase = nullptr;
    // Stays (0, 0) when no part matches, and the loop that fills kOwn then keeps each tag from
    // index 1 on.
    std::pair<size_t, size_t> kAt(0, 0);
    for (const Part& rkPart : kParts)
    {
        // Section puts the class's own body among the parts too, and an entry must not be
        // explained by its own name.
        if (rkPart.m_kName == rkEntry.m_kElement)
        {
            continue;
        }
        const std::pair<size_t, size_t> kFound = Find(rkEntry.m_kBody, rkPart);
        // If one part's tags begin another's, both can match, and the one with the longer key
        // leaves fewer tags to list. On equal size the earlier part stays, which favours the
        // shared blocks because Section puts them first.
        if (kFound.second > kFound.first &&
            (pkBase == nullptr || Key(rkPart.m_kBody).size() > Key(pkBase->m_kBody).size()))
        {
            pkBase = &rkPart;
            kAt = kFound;
        }
    }
    Tokens_t kOwn;
    for (size_t i = 1; i < rkEntry.m_kBody.size(); ++i)
    {
        if (i < kAt.first || i >= kAt.second)
        {
            kOwn.push_back(rkEntry.m_kBody[i]);
        }
    }
    // The pieces follow the order of writing: a base's tags before the class's own, or after them
    // for a part marked m_bLast. A class that adds nothing gets the part's name alone.
    std::vector<std::string> kPieces;
    if (pkBase != nullptr && !pkBase->m_bLast)
    {
        kPieces.push_back(pkBase->m_kName + "'s tags");
    }
    if (!kOwn.empty())
    {
        kPieces.push_back(Render(kOwn));
    }
    if (pkBase != nullptr && pkBase->m_bLast)
    {
        kPieces.push_back(pkBase->m_kName + "'s tags");
    }
    kLine << ": ";
    for (size_t i = 0; i < kPieces.size(); ++i)
    {
        kLine << (i == 0 ? "" : "; then ") << kPieces[i];
    }
    kLine << ".\n";
    return kLine.str();
}

// Fills an instance so that the tags that depend on its content are written: counts get
// two entries (one would not show where an entry ends), conditional tags their case.
void Fill(CGUIStreamableObject& rkObject)
{
    // The branches go by the exact stream name, so a class that merely derives from one of these
    // is not filled. Key makes up for that when such a class is compared with its filled base, by
    // ignoring child controls and reducing counted entries to their count.
    const std::string kName = Utf8Text(rkObject.GetStreamName());
    if (kName == "GUIObject")
    {
        CGUIObject& rkControl = dynamic_cast<CGUIObject&>(rkObject);
        rkControl.SetNeighborRight(ObjectHandle_t(2));
    }
    else if (kName == "GUICompositeObject")
    {
        CGUICompositeObject& rkComposite = dynamic_cast<CGUICompositeObject&>(rkObject);
        rkComposite.AddObject(new CGUIObject());
        rkComposite.AddObject(new CGUIObject());
    }
    else if (kName == "StandardText")
    {
        CGUIText& rkText = dynamic_cast<CGUIText&>(rkObject);
        // Brings about the case in which Conditions says that Text is written.
        rkText.SetTextID(TextResource_t(-1));
        rkText.SetTextString(Zt_String("A"));
    }
    else if (kName == "GUIHotkeysBehaviour")
    {
        for (int i = 0; i < 2; ++i)
        {
            dynamic_cast<CGUIHotkeysBehaviour&>(rkObject).AddHotKeyMap(
                GUIKEY_ENTER, 0, false, ObjectHandle_t(1), false, nullptr, true);
        }
    }
    else if (kName == "GUICompositeBehaviour")
    {
        for (int i = 0; i < 2; ++i)
        {
            dynamic_cast<CGUICompositeBehaviour&>(rkObject).AddBehaviour(
                new CGUIKeyboardBehaviour(0, ObjectHandle_t(0)), false);
        }
    }
    else if (kName == "GUIAutoRepeatBehaviour")
    {
        for (unsigned int i = 1; i <= 2; ++i)
        {
            dynamic_cast<CGUIAutoRepeatBehaviour&>(rkObject).AddAdditionalPhase(1000 * i, 100);
        }
    }
    else if (kName == "GUIShape")
    {
        dynamic_cast<CGUIShape&>(rkObject).AddPoint(CGUIPoint(0.0f, 0.0f));
        dynamic_cast<CGUIShape&>(rkObject).AddPoint(CGUIPoint(1.0f, 1.0f));
    }
    else if (kName == "GUIAnimatedImage" || kName == "GUIImageStack")
    {
        Zt_TArray<ImageResource_t> kImages(2);
        kImages[0] = kImages[1] = ImageResource_t(0);
        if (CGUIAnimatedImage* pkAnimated = dynamic_cast<CGUIAnimatedImage*>(&rkObject))
        {
            pkAnimated->SetImages(kImages);
        }
        else
        {
            // Given the two names tested above, this is meant for the image stack; a different
            // type under either name would make the reference cast throw std::bad_cast.
            dynamic_cast<CGUIImageStack&>(rkObject).SetImages(kImages);
        }
    }
    else if (kName == "GUIChart")
    {
        CGUIChart& rkChart = dynamic_cast<CGUIChart&>(rkObject);
        rkChart.AddDrawLineColor(0xFF000000u);
        rkChart.AddDrawPointColor(0xFF000000u);
        rkChart.AddBarColor(0xFF000000u);
    }
    else if (kName == "GUIPlot")
    {
        dynamic_cast<CGUIPlot&>(rkObject).SetLineColor(1, 0xFF000000u);
    }
    else if (kName == "GUIGraph")
    {
        dynamic_cast<CGUIGraph&>(rkObject).SetLineColor(1, 0xFF000000u);
    }
}

struct Kind
{
    const char* m_pcHeading;
    const char* m_pcClassIDTag;
    std::vector<Sample> m_kSamples;
};

template <class Row_t, class Make_t>
void Add(std::vector<Sample>& rkSamples, const char* pcKind, const NStandardClasses::Table_t<Row_t>& kRows,
         Make_t kMake)
{
    for (const Row_t& rkRow : kRows)
    {
        const int iID = static_cast<int>(rkRow.m_eClassID);
        // Takes ownership of what kMake returns. A row that yields null is passed over without a
        // message, and its class gets no entry in the section.
        std::unique_ptr<CGUIStreamableObject> pkObject(kMake(rkRow));
        if (pkObject != nullptr)
        {
            Fill(*pkObject);
            rkSamples.push_back({pcKind, iID, std::move(pkObject)});
        }
    }
}

// The object still belongs to its sample, so the pointer must not outlive kSamples. It is null
// when no sample derives from Base_t, and AddSharedPart then adds no part.
template <class Base_t> Base_t* FirstOf(const std::vector<Sample>& kSamples)
{
    for (const Sample& rkSample : kSamples)
    {
        if (Base_t* pkBase = dynamic_cast<Base_t*>(rkSample.m_pkObject.get()))
        {
            return pkBase;
        }
    }
    return nullptr;
}

// Unlike Describe, this cuts nothing off, so kWrite has to write the bare tags; with an element
// and a class ID around them, Fold would leave a single BLOCK.
Part SharedPart(const char* pcName, bool bLast, const std::function<void()>& kWrite)
{
    return {pcName, Fold(Lines(Written(kWrite))), bLast};
}

// The block Base_t writes for its subclasses, as the first sample built on it writes it.
template <class Base_t>
void AddSharedPart(std::vector<Part>& rkShared, const std::vector<Sample>& kSamples, const char* pcName)
{
    if (Base_t* pkBase = FirstOf<Base_t>(kSamples))
    {
        // The qualified call bypasses virtual dispatch. A plain call would run the sample's own
        // override and put the subclass's tags into the shared block.
        rkShared.push_back(SharedPart(pcName, false, [pkBase]() { pkBase->Base_t::WriteToStream(false); }));
    }
}
} // namespace

// No envelope is removed here, so a whole object whose class ID follows its opening line comes out
// as one item, such as "a control block".
std::string Tags(const std::string& kXML)
{
    return Render(Fold(Lines(kXML)));
}

std::vector<Sample> Samples()
{
    std::vector<Sample> kSamples;
    CGUIStandardFactory kFactory;
    // Each kind is added in one go because Section opens a new heading whenever the kind changes
    // from one sample to the next; mixed kinds would repeat headings.
    Add(kSamples, "Controls", NStandardClasses::Controls(),
        [&kFactory](const ControlDescriptor& rkRow)
        { return everycontrol::MakeControl(kFactory, static_cast<int>(rkRow.m_eClassID)); });
    const auto kMade = [](const auto& rkRow) { return rkRow.m_pfnCreate(); };
    Add(kSamples, "Behaviours", NStandardClasses::Behaviours(), kMade);
    Add(kSamples, "Commands", NStandardClasses::Commands(), kMade);
    Add(kSamples, "Layouters", NStandardClasses::Layouters(), kMade);
    Add(kSamples, "Animations", NStandardClasses::Animations(), kMade);
    Add(kSamples, "Text types", NStandardClasses::Texts(), kMade);
    return kSamples;
}

std::string Section()
{
    const std::vector<Sample> kSamples = Samples();

    // The blocks that classes without a class ID of their own write for their subclasses.
    std::vector<Part> kShared;
    AddSharedPart<CGUIAbstractBar>(kShared, kSamples, "CGUIAbstractBar");
    AddSharedPart<CGUIRadialBar>(kShared, kSamples, "CGUIRadialBar");
    AddSharedPart<CGUIGroupLayouter>(kShared, kSamples, "CGUIGroupLayouter");
    AddSharedPart<CGUIAnimation>(kShared, kSamples, "CGUIAnimation");
    // Made here instead of taken from a sample, because Fill has no branch for commands. The two
    // additional commands let Fold see a count with two entries.
    CGUIQuitCmd kCommand;
    kCommand.AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()), false);
    kCommand.AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()), true);
    kShared.push_back(
        SharedPart("CGUICommand", true, [&kCommand]() { kCommand.CGUICommand::WriteToStream(false); }));

    std::ostringstream kOut;
    kOut << "## Tags of each class\n\n"
         << "What each built-in class writes and reads, tag by tag in order; written from what the\n"
         << "classes write by `tests/controls/ClassTags.cpp` and held against them by the reference\n"
         << "page's test (run `tamsel_controls_tests` with `TAMSEL_WRITE_REFERENCE=1` to write it anew).\n\n"
         << "- A block opens with its element (the name below, or another name its owner gives it), then\n"
         << "  the class-ID tag of its kind (`<ControlClassID>`, `<BehaviourClassID>`, `<LayouterClassID>`,\n"
         << "  `<CommandClassID>`, `<AnimationClassID>`, `<TextTypeID>`) holding the ID, then\n"
         << "  `<ClassVersion>` holding the class's version, then the tags listed, and closes with its\n"
         << "  element. The reader goes by the class ID; the element name is not checked.\n"
         << "- A plain name is a tag that holds a value (`<Width>12.000000</Width>`); `<Name>` and\n"
         << "  `</Name>` are lines of their own that hold nothing, and the reader wants them where listed.\n"
         << "- \"X's tags\" are all the tags of the entry X (or of a shared block below) from its\n"
         << "  ClassVersion on, without X's element and class ID: a class writes those of the class it\n"
         << "  builds on, then its own, or its own first where the entry says \"then X's tags\".\n"
         << "- \"a behaviour block\" (layouter, command, text, animation, control) is a whole block of that\n"
         << "  kind as its entry below says. Where there is none, the block is the element `<GUIBehaviour>`\n"
         << "  (`<GUILayouter>`, `<GUICommand>`, `<GUIText>`, `<GUIAnimation>`) holding only its class-ID\n"
         << "  tag with 0.\n"
         << "- \"N, then that many times: (...)\" is a count followed by that many groups of the tags in\n"
         << "  brackets; \"[when ...: ...]\" are tags written only in that case.\n\n";

    kOut << "### Shared blocks\n\n";
    for (const Part& rkPart : kShared)
    {
        kOut << "- **" << rkPart.m_kName << "**: " << Render(rkPart.m_kBody) << ".\n";
    }

    std::vector<std::string> kContainers;
    std::string kKind;
    std::vector<Entry> kEntries;
    // Shared blocks come first, and EntryLine relies on that order for ties. The parts added from
    // samples are not marked m_bLast, so only the CGUICommand block is looked for at the end of a
    // body.
    std::vector<Part> kParts(kShared);
    for (const Sample& rkSample : kSamples)
    {
        // All entries are described before a line is printed, so that a class can refer to a base
        // that comes later in the tables. The reference taken from back() holds only until the
        // next push_back, which may move the entries.
        kEntries.push_back(Describe(*rkSample.m_pkObject, rkSample.m_iID));
        const Entry& rkEntry = kEntries.back();
        Tokens_t kBody(rkEntry.m_kBody);
        if (!kBody.empty())
        {
            kParts.push_back({rkEntry.m_kElement, kBody, false});
        }
        if (rkEntry.m_bContainer)
        {
            kContainers.push_back(rkEntry.m_kElement);
        }
    }
    for (size_t i = 0; i < kSamples.size(); ++i)
    {
        // kKind starts out empty, so the first sample opens a heading as well.
        if (kSamples[i].m_kKind != kKind)
        {
            kKind = kSamples[i].m_kKind;
            kOut << "\n### " << kKind << ": tags\n\n";
        }
        // Parts of the same kind only: a text's tags are no control's.
        std::vector<Part> kSameKind;
        for (const Part& rkPart : kParts)
        {
            // Set when an entry of another kind carries the part's name. A name found in two kinds
            // is thus left out for both, while a shared block, as long as no entry has its name,
            // stays a candidate for each kind.
            bool bOtherKind = false;
            for (size_t j = 0; j < kSamples.size(); ++j)
            {
                bOtherKind =
                    bOtherKind || (kEntries[j].m_kElement == rkPart.m_kName && kSamples[j].m_kKind != kKind);
            }
            if (!bOtherKind)
            {
                kSameKind.push_back(rkPart);
            }
        }
        kOut << EntryLine(kEntries[i], kSameKind);
    }

    kOut << "\n### Containers\n\nA container holds other controls in `<Children>` and may take a group "
            "layouter "
         << "(grid, list, reposition): ";
    for (size_t i = 0; i < kContainers.size(); ++i)
    {
        kOut << (i == 0 ? "" : ", ") << kContainers[i];
    }
    kOut << ".\n\nA split container (GUISplitContainer) wants two children: the first above the handle (left "
            "of\n"
         << "it with a vertical handle), the second below it (right of it). With one child the other part\n"
         << "stays empty; a third child in a file is left out, with an ERROR line. `<SplitterPosition>` is "
            "the\n"
         << "handle's centre in pixels from the container's top edge (left edge with a vertical handle),\n"
         << "`<SplitterSize>` its thickness and `<SplitterEnlarge>` the pixels beside it that still take a\n"
         << "drag. A drag of the handle resizes the two children; what they hold keeps its place and size\n"
         << "unless a layouter moves it.\n";
    return kOut.str();
}
} // namespace classtags
