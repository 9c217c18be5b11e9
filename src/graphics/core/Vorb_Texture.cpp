/*
 * Holds a texture's levels as bitmaps made by the screen, and lends them out for writing one at a
 * time. The constructor sets m_bSetUp last, so a refused request or failed creation leaves it
 * false. Lock selects a level and Unlock closes that same level, while GetBitmap gives access
 * without locking.
 */
#include "graphics/core/Vorb_Texture.h"

#include "graphics/core/Vorb_Screen.h"

namespace
{
// Rounds down: 8 gives 3, and both 1 and 0 give 0. The constructor passes only powers of two, for
// which the result is exact.
unsigned Log2(unsigned value)
{
    unsigned log = 0;
    while (value > 1)
    {
        value >>= 1;
        ++log;
    }
    return log;
}

bool IsPowerOfTwo(unsigned value)
{
    // 0 is refused: halving it never reaches 1.
    return value != 0 && (value & (value - 1)) == 0;
}
} // namespace

Vorb_Texture::Vorb_Texture(Vorb_Screen* screen, unsigned type, unsigned width, unsigned height,
                           unsigned levels)
    : m_bLocked(false), m_uiLockedLevel(0), m_bNoMip(false), m_bSetUp(false), m_uiLog2Width(0),
      m_uiLog2Height(0), m_uiWrapMaskX(0), m_uiWrapMaskY(0), m_pkScreen(screen), m_uiLevelCount(0)
{
    // Cleared before any early return, because the destructor tests every slot.
    for (unsigned i = 0; i < ms_uiMaxLevels; ++i)
    {
        m_apkLevels[i] = nullptr;
    }
    // In 64 bits so that a huge level argument cannot wrap to a small count.
    const unsigned long long levelCount = static_cast<unsigned long long>(levels) + 1;
    if (levelCount > ms_uiMaxLevels || !IsPowerOfTwo(width) || !IsPowerOfTwo(height) || screen == nullptr)
    {
        return;
    }
    // Set before the bitmaps exist, so after a failed creation the count includes null slots; the
    // other methods therefore test the pointer as well as the index.
    m_uiLevelCount = static_cast<unsigned>(levelCount);
    for (unsigned i = 0; i < m_uiLevelCount; ++i)
    {
        m_apkLevels[i] = screen->CreateBitmap(type, width, height, false, nullptr);
        if (m_apkLevels[i] == nullptr)
        {
            return;
        }
    }
    m_uiLog2Width = Log2(width);
    m_uiLog2Height = Log2(height);
    // For a power of two, masking equals the remainder: width 64 gives mask 63, and 70 & 63 is 6.
    m_uiWrapMaskX = width - 1;
    m_uiWrapMaskY = height - 1;
    m_bSetUp = true;
}

Vorb_Texture::~Vorb_Texture()
{
    for (unsigned i = 0; i < ms_uiMaxLevels; ++i)
    {
        if (m_apkLevels[i] != nullptr)
        {
            m_apkLevels[i]->Release();
            m_apkLevels[i] = nullptr;
        }
    }
}

Vorb_Bitmap* Vorb_Texture::Lock(unsigned level, bool noMip)
{
    // One lock at a time for the whole texture: a second Lock returns null, even for another
    // level, and leaves the first undisturbed.
    if (m_bLocked || level >= m_uiLevelCount || m_apkLevels[level] == nullptr)
    {
        return nullptr;
    }
    m_uiLockedLevel = level;
    m_bNoMip = noMip;
    m_bLocked = true;
    m_apkLevels[level]->Lock();
    return m_apkLevels[level];
}

void Vorb_Texture::Unlock(unsigned a, unsigned b, unsigned c, unsigned d)
{
    if (m_uiLockedLevel < m_uiLevelCount && m_apkLevels[m_uiLockedLevel] != nullptr)
    {
        m_apkLevels[m_uiLockedLevel]->Unlock(a, b, c, d);
        if (!m_bNoMip && m_uiLockedLevel + 1 < m_uiLevelCount)
        {
            CreateMipMaps(m_uiLockedLevel + 1);
        }
    }
    m_bLocked = false;
    m_bNoMip = false;
}

Vorb_Bitmap* Vorb_Texture::GetBitmap(unsigned level)
{
    return level < m_uiLevelCount ? m_apkLevels[level] : nullptr;
}

// The lower levels are not computed: every texture in use has a single level.
void Vorb_Texture::CreateMipMaps(unsigned) {}

void Vorb_Texture::SetCliprect(unsigned x1, unsigned y1, unsigned x2, unsigned y2)
{
    for (unsigned i = 0; i < m_uiLevelCount; ++i)
    {
        if (m_apkLevels[i] != nullptr)
        {
            m_apkLevels[i]->SetCliprect(x1 >> i, y1 >> i, x2 >> i, y2 >> i);
        }
    }
}

void Vorb_Texture::SetAspect(float aspect)
{
    if (m_uiLevelCount == 0 || m_apkLevels[0] == nullptr)
    {
        return;
    }
    // SetView replaces the whole view, so the values to keep are read from level 0 and given to
    // every level.
    const Vorb_Bitmap* first = m_apkLevels[0];
    const Vorb_Vector2 scale = first->GetScale();
    const Vorb_Vector2 offset = first->GetOffset();
    const float nearDistance = first->GetNear();
    const float farDistance = first->GetFar();
    const float fieldOfView = first->GetFieldOfView();
    for (unsigned i = 0; i < m_uiLevelCount; ++i)
    {
        if (m_apkLevels[i] != nullptr)
        {
            m_apkLevels[i]->SetView(aspect, scale, offset, nearDistance, farDistance, fieldOfView);
        }
    }
}
