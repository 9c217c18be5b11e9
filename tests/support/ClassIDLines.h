#pragma once

// The line a stream writes for the class ID of a built-in class. Tests name the class
// by its constant; the number itself is the file format's, held once by the test of
// the standard factory's tables.

#include <string>

namespace classid
{
inline std::string Line(const char* pcTag, int iID)
{
    return std::string("<") + pcTag + ">" + std::to_string(iID) + "</" + pcTag + ">\n";
}

inline std::string Control(int iID)
{
    return Line("ControlClassID", iID);
}

inline std::string Layouter(int iID)
{
    return Line("LayouterClassID", iID);
}

inline std::string Behaviour(int iID)
{
    return Line("BehaviourClassID", iID);
}

inline std::string Command(int iID)
{
    return Line("CommandClassID", iID);
}

inline std::string Text(int iID)
{
    return Line("TextTypeID", iID);
}

// What every streamed class writes first: its block's tag, its class ID line and its
// class version.
inline std::string Head(const char* pcBlock, const std::string& kIDLine, unsigned int uiVersion)
{
    return std::string("<") + pcBlock + ">\n" + kIDLine + "<ClassVersion>" + std::to_string(uiVersion) +
           "</ClassVersion>\n";
}
} // namespace classid
