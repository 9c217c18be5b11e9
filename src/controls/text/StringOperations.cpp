#include "controls/text/StringOperations.h"

void StringOperations::ReplaceCharacters(Zt_String& kText, unsigned int uiStart, unsigned int uiCount,
                                         const Zt_String& kReplacement)
{
    const unsigned int uiLength = kText.GetLength();
    if (kText.IsEmpty() || uiStart >= uiLength)
    {
        return;
    }

    Zt_String kResult;
    if (uiStart > 0)
    {
        kResult = kText.SubString(0, uiStart);
    }
    kResult += kReplacement;
    // 64-bit so that a huge count cannot wrap back into the text.
    const unsigned long long ullRest = static_cast<unsigned long long>(uiStart) + uiCount;
    if (ullRest < uiLength)
    {
        kResult += kText.SubString(static_cast<unsigned int>(ullRest), 0);
    }
    kText = kResult;
}

void StringOperations::ReplaceAll(Zt_String& kText, const Zt_String& kSearch, const Zt_String& kReplacement)
{
    // Copies: either argument may be kText itself, which changes below.
    const Zt_String kNeedle(kSearch);
    const Zt_String kWith(kReplacement);
    const unsigned int uiNeedleLength = kNeedle.GetLength();
    const unsigned int uiWithLength = kWith.GetLength();

    unsigned int uiPosition = 0;
    for (;;)
    {
        const unsigned int uiFound = kText.Find(kNeedle, uiPosition, false);
        if (uiFound == 0xFFFFFFFF)
        {
            return;
        }
        ReplaceCharacters(kText, uiFound, uiNeedleLength, kWith);
        uiPosition = uiFound + uiWithLength;
    }
}

void StringOperations::EscapeXML(Zt_String& kText)
{
    // The ampersand first, so that the entities inserted later are not escaped again.
    ReplaceAll(kText, Zt_String("&"), Zt_String("&amp;"));
    ReplaceAll(kText, Zt_String("<"), Zt_String("&lt;"));
    ReplaceAll(kText, Zt_String(">"), Zt_String("&gt;"));
    ReplaceAll(kText, Zt_String("'"), Zt_String("&apos;"));
    ReplaceAll(kText, Zt_String("\""), Zt_String("&quot;"));
    ReplaceAll(kText, Zt_String("\\n"), Zt_String("&#10;"));
}

void StringOperations::UnescapeXML(Zt_String& kText)
{
    // The exact reverse of EscapeXML, so that every text survives the round trip.
    ReplaceAll(kText, Zt_String("&#10;"), Zt_String("\\n"));
    ReplaceAll(kText, Zt_String("&quot;"), Zt_String("\""));
    ReplaceAll(kText, Zt_String("&apos;"), Zt_String("'"));
    ReplaceAll(kText, Zt_String("&gt;"), Zt_String(">"));
    ReplaceAll(kText, Zt_String("&lt;"), Zt_String("<"));
    ReplaceAll(kText, Zt_String("&amp;"), Zt_String("&"));
}

Zt_TListDoubleLinked<Zt_String> StringOperations::TokenizeString(const Zt_String& kText, char cDelimiter)
{
    Zt_TListDoubleLinked<Zt_String> kTokens;

    // Taken with its sign: a delimiter of 0x80 or above matches no unit.
    const int iDelimiter = static_cast<signed char>(cDelimiter);
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusUnits = kText.GetInternalUTF16();

    unsigned int uiTokenStart = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (static_cast<int>(pusUnits[i]) == iDelimiter)
        {
            kTokens.AddAtEnd(i > uiTokenStart ? kText.SubString(uiTokenStart, i - uiTokenStart)
                                              : Zt_String(""));
            uiTokenStart = i + 1;
        }
    }
    kTokens.AddAtEnd(uiLength > uiTokenStart ? kText.SubString(uiTokenStart, uiLength - uiTokenStart)
                                             : Zt_String(""));
    return kTokens;
}
