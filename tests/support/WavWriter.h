#pragma once

#include <string>
#include <vector>

namespace wavwriter
{
// The sound mixer's own rate, so that a decoded chunk holds exactly the file's samples.
const unsigned int cuiRate = 44100;

inline void Put16(std::vector<unsigned char>& rkOut, unsigned int uiValue)
{
    rkOut.push_back(static_cast<unsigned char>(uiValue));
    rkOut.push_back(static_cast<unsigned char>(uiValue >> 8));
}

inline void Put32LE(std::vector<unsigned char>& rkOut, unsigned int uiValue)
{
    Put16(rkOut, uiValue & 0xFFFF);
    Put16(rkOut, uiValue >> 16);
}

// A 16-bit PCM stereo WAV file at the mixer's rate holding a quiet ramp.
inline std::vector<unsigned char> MakeWav(unsigned int uiFrames)
{
    const unsigned int uiDataSize = uiFrames * 4;
    std::vector<unsigned char> kOut = {'R', 'I', 'F', 'F'};
    Put32LE(kOut, 36 + uiDataSize);
    kOut.insert(kOut.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32LE(kOut, 16);
    Put16(kOut, 1); // PCM
    Put16(kOut, 2);
    Put32LE(kOut, cuiRate);
    Put32LE(kOut, cuiRate * 4);
    Put16(kOut, 4);
    Put16(kOut, 16);
    kOut.insert(kOut.end(), {'d', 'a', 't', 'a'});
    Put32LE(kOut, uiDataSize);
    for (unsigned int i = 0; i < uiFrames; ++i)
    {
        Put16(kOut, i & 0xFF);
        Put16(kOut, i & 0xFF);
    }
    return kOut;
}

inline std::string MakeWavText(unsigned int uiFrames)
{
    const std::vector<unsigned char> kWav = MakeWav(uiFrames);
    return std::string(kWav.begin(), kWav.end());
}
} // namespace wavwriter
