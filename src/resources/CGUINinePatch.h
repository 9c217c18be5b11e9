#pragma once

// The four border widths, in pixels, that a nine-patch blit keeps unscaled. Controls stream
// it among their own attributes; it has no class ID or version of its own.
class CGUINinePatch
{
public:
    CGUINinePatch() : m_uiTop(0), m_uiBottom(0), m_uiLeft(0), m_uiRight(0) {}
    CGUINinePatch(unsigned int uiTop, unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight)
        : m_uiTop(uiTop), m_uiBottom(uiBottom), m_uiLeft(uiLeft), m_uiRight(uiRight)
    {
    }

    unsigned int GetTop() const { return m_uiTop; }
    unsigned int GetBottom() const { return m_uiBottom; }
    unsigned int GetLeft() const { return m_uiLeft; }
    unsigned int GetRight() const { return m_uiRight; }

    // Through the active stream reader or writer; stream exceptions pass.
    void ReadFromStream();
    void WriteToStream();

private:
    unsigned int m_uiTop;
    unsigned int m_uiBottom;
    unsigned int m_uiLeft;
    unsigned int m_uiRight;
};
