#include "zt/Zt_File.h"

namespace
{
bool IsLineEnd(unsigned char ucByte)
{
    return ucByte == '\n' || ucByte == '\r';
}
} // namespace

Zt_File::Zt_File() : m_uiMode(0), m_bSwap(false), m_uiLastError(cuiErrorNone) {}

Zt_File::~Zt_File() {}

bool Zt_File::Reset()
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return false;
    }
    return Seek(0, 0);
}

unsigned int Zt_File::GetRemainingBytes()
{
    if (m_uiMode == 0)
    {
        m_uiLastError = cuiErrorNotOpen;
        return 0;
    }
    unsigned int uiSize = GetFilesize();
    unsigned int uiPosition = GetPosition();
    return uiPosition < uiSize ? uiSize - uiPosition : 0;
}

void const* Zt_File::GetConstantData()
{
    return nullptr;
}

void Zt_File::SetEndian(unsigned int uiBits)
{
    unsigned int uiOrder = cuiModeLittleEndian;
    if (uiBits & cuiModeBigEndian)
    {
        m_bSwap = true;
        uiOrder = cuiModeBigEndian;
    }
    else if (uiBits & cuiModeLittleEndian)
    {
        m_bSwap = false;
    }
    // A file that is not open stays so: the mode bits are what tells callers it failed.
    if (m_uiMode != 0)
        m_uiMode = (m_uiMode & ~(cuiModeBigEndian | cuiModeLittleEndian)) | uiOrder;
}

void Zt_File::SkipLineEnd()
{
    // CR LF, LF CR, LF LF and CR CR each end one line. Steps back only over a byte that
    // was actually read, so a file ending in one line end reaches its end.
    unsigned char ucByte = 0;
    if (Read8(&ucByte, 1) != 1 || IsLineEnd(ucByte))
        return;
    Seek(GetPosition() - 1, 0);
}

unsigned int Zt_File::ReadString(char* pcBuffer, unsigned int uiSize)
{
    if (uiSize == 0)
        return 0;
    unsigned char ucByte = 0;
    if (Read8(&ucByte, 1) != 1)
        ucByte = 0;
    if (ucByte == 0 || IsLineEnd(ucByte) || uiSize == 1)
    {
        pcBuffer[0] = 0;
        if (IsLineEnd(ucByte))
            SkipLineEnd();
        return 1;
    }
    // Ends on the transfer count rather than the error code: a memory file reports end of
    // file together with its last byte, which still belongs to the string.
    unsigned int uiStored = 0;
    for (;;)
    {
        pcBuffer[uiStored++] = static_cast<char>(ucByte);
        if (Read8(&ucByte, 1) != 1 || ucByte == 0)
            break;
        if (IsLineEnd(ucByte))
        {
            SkipLineEnd();
            break;
        }
        if (uiStored == uiSize - 1)
            break; // the byte just read is dropped
    }
    pcBuffer[uiStored] = 0;
    return uiStored + 1;
}

void Zt_File::WriteString(char const* pcText, bool const& bWithNul)
{
    if (pcText != nullptr)
    {
        for (; *pcText != 0; ++pcText)
        {
            unsigned char ucByte = static_cast<unsigned char>(*pcText);
            Write8(&ucByte, 1);
        }
    }
    if (bWithNul)
    {
        unsigned char ucNul = 0;
        Write8(&ucNul, 1);
    }
}
