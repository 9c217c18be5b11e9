#include "graphics/core/Vorb_RenderState.h"

#include <cstring>

Vorb_RenderState::Vorb_RenderState() : m_pkScreen(nullptr)
{
    for (unsigned slot = 0; slot < RS_COUNT; ++slot)
    {
        std::memset(&m_akValues[slot], 0, sizeof(Zt_MixedType));
        m_apfnCallbacks[slot] = nullptr;
    }
    m_akValues[RS_PATTERN_STEP].m_f = 0.03125f;
    for (unsigned slot = RS_TEXTURE_MAPPING; slot < RS_TEXTURE_PARAM + 9; ++slot)
    {
        m_apfnCallbacks[slot] = &InvalidateTextureMatrix;
    }
    m_apfnCallbacks[RS_PATTERN_SCALE] = &SetNewPatternScale;
}

void Vorb_RenderState::Changed(unsigned slot)
{
    if (m_apfnCallbacks[slot] != nullptr)
    {
        m_apfnCallbacks[slot](*this, slot, m_akValues[slot]);
    }
}

// The comparisons read only as many bytes as the new value has, as a stored narrower value may sit in a
// wider slot.
void Vorb_RenderState::Set(unsigned slot, bool value)
{
    if (slot >= RS_COUNT)
    {
        return;
    }
    unsigned char stored;
    std::memcpy(&stored, &m_akValues[slot], 1);
    if (stored == static_cast<unsigned char>(value))
    {
        return;
    }
    m_akValues[slot].m_b = value;
    Changed(slot);
}

void Vorb_RenderState::Set(unsigned slot, int value)
{
    if (slot >= RS_COUNT)
    {
        return;
    }
    int stored;
    std::memcpy(&stored, &m_akValues[slot], sizeof(stored));
    if (stored == value)
    {
        return;
    }
    m_akValues[slot].m_i = value;
    Changed(slot);
}

void Vorb_RenderState::Set(unsigned slot, void* value)
{
    if (slot >= RS_COUNT)
    {
        return;
    }
    void* stored;
    std::memcpy(&stored, &m_akValues[slot], sizeof(stored));
    if (stored == value)
    {
        return;
    }
    m_akValues[slot].m_p = value;
    Changed(slot);
}

void Vorb_RenderState::Set(unsigned slot, const float& value)
{
    if (slot >= RS_COUNT)
    {
        return;
    }
    float stored;
    std::memcpy(&stored, &m_akValues[slot], sizeof(stored));
    // A float compares as a float: NaN always counts as a change, +0 and -0 as equal.
    if (stored == value)
    {
        return;
    }
    m_akValues[slot].m_f = value;
    Changed(slot);
}

void Vorb_RenderState::RegisterCallback(unsigned slot, Callback_t callback)
{
    if (slot < RS_COUNT)
    {
        m_apfnCallbacks[slot] = callback;
    }
}

void Vorb_RenderState::InvalidateTextureMatrix(Vorb_RenderState& state, unsigned, const Zt_MixedType&)
{
    state.Set(RS_TEXTURE_MATRIX_VALID, false);
}

void Vorb_RenderState::SetNewPatternScale(Vorb_RenderState& state, unsigned, const Zt_MixedType& value)
{
    const float scale = value.m_f;
    const float step = 1.0f / scale;
    state.Set(RS_PATTERN_STEP, step);
    state.Set(RS_PATTERN_SCALE_VALUE, scale);
}
