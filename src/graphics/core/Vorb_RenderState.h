#pragma once

class Vorb_Screen;

// One render-state value; the slot's meaning says which member is in use.
union Zt_MixedType
{
    bool m_b;
    int m_i;
    void* m_p;
    float m_f;
};

// The numbered drawing settings of one screen, each with an optional change callback.
class Vorb_RenderState
{
public:
    enum RenderStates
    {
        RS_COLOR = 0,
        RS_ALPHA = 2,
        RS_ALPHA_ENABLE = 3,
        RS_LINE_WIDTH = 4,
        RS_DOT_SIZE = 5,
        RS_VIEW_MATRIX = 6,
        RS_CULL_MODE = 7,
        RS_TEXTURE_ENABLE = 8,
        RS_TEXTURE_MAPPING = 9,
        RS_TEXTURE_PARAM = 10, // 10 to 18
        RS_TEXTURE = 19,
        RS_TEXTURE_WRITEBACK = 20,
        RS_LINE_PATTERN = 21,
        RS_PRIMITIVE_MODE = 22,
        RS_PATTERN_SCALE = 23,
        RS_PATTERN_OFFSET = 24,
        RS_OPTIMIZED_BLIT = 29,
        RS_TEXTURE_MATRIX_VALID = 30,
        RS_TEXTURE_MATRIX = 31,
        RS_PATTERN_STEP = 32,
        RS_PATTERN_SCALE_VALUE = 33,
        RS_COUNT = 34
    };

    typedef void (*Callback_t)(Vorb_RenderState& state, unsigned slot, const Zt_MixedType& value);

    Vorb_RenderState();

    // Each Set stores and calls the slot's callback only when the value changes; slots out of range are
    // ignored.
    void Set(unsigned slot, bool value);
    void Set(unsigned slot, int value);
    void Set(unsigned slot, void* value);
    void Set(unsigned slot, const float& value);

    void RegisterCallback(unsigned slot, Callback_t callback);

    // Null for a slot out of range.
    Zt_MixedType* GetState(unsigned slot) { return slot < RS_COUNT ? &m_akValues[slot] : nullptr; }
    const Zt_MixedType& Get(unsigned slot) const { return m_akValues[slot < RS_COUNT ? slot : 0]; }

    Vorb_Screen* GetScreen() const { return m_pkScreen; }
    void SetScreen(Vorb_Screen* screen) { m_pkScreen = screen; }

    static void InvalidateTextureMatrix(Vorb_RenderState& state, unsigned slot, const Zt_MixedType& value);
    static void SetNewPatternScale(Vorb_RenderState& state, unsigned slot, const Zt_MixedType& value);

private:
    void Changed(unsigned slot);

    Vorb_Screen* m_pkScreen;
    Zt_MixedType m_akValues[RS_COUNT];
    Callback_t m_apfnCallbacks[RS_COUNT];
};
