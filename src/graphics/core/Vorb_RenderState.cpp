#include "graphics/core/Vorb_RenderState.h"

#include <cstring>

namespace
{
// Writes value into the slot's member unless the slot already holds it; true when it changed. The comparison
// reads only as many bytes as Stored has, as a stored narrower value may sit in a wider slot.
template <class Stored, class T> bool Replace(Zt_MixedType& slot, T value, T Zt_MixedType::*member)
{
    Stored stored;
    std::memcpy(&stored, &slot, sizeof(stored));
    if (stored == static_cast<Stored>(value))
    {
        return false;
    }
    slot.*member = value;
    return true;
}
} // namespace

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

void Vorb_RenderState::Set(unsigned slot, bool value)
{
    if (slot < RS_COUNT && Replace<unsigned char>(m_akValues[slot], value, &Zt_MixedType::m_b))
    {
        Changed(slot);
    }
}

void Vorb_RenderState::Set(unsigned slot, int value)
{
    if (slot < RS_COUNT && Replace<int>(m_akValues[slot], value, &Zt_MixedType::m_i))
    {
        Changed(slot);
    }
}

void Vorb_RenderState::Set(unsigned slot, void* value)
{
    if (slot < RS_COUNT && Replace<void*>(m_akValues[slot], value, &Zt_MixedType::m_p))
    {
        Changed(slot);
    }
}

// A float compares as a float: NaN always counts as a change, +0 and -0 as equal.
void Vorb_RenderState::Set(unsigned slot, const float& value)
{
    if (slot < RS_COUNT && Replace<float>(m_akValues[slot], value, &Zt_MixedType::m_f))
    {
        Changed(slot);
    }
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
