#pragma once

// A test fixture that keeps the library and a small ARGB32 screen up, and primitives that release
// themselves.

#include "TestBitmap.h"

#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"

#include <gtest/gtest.h>

#include <memory>

struct PrimitiveDeleter
{
    void operator()(Vorb_Primitive* primitive) const { primitive->Release(); }
};
typedef std::unique_ptr<Vorb_Primitive, PrimitiveDeleter> PrimitivePtr;

class ScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = vorb.library->CreateScreen(0u, VORB_TYPE_ARGB32, 8u, 8u, 1u, 0u);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override
    {
        if (screen != nullptr)
        {
            screen->Release();
        }
    }

    VorbFixture vorb;
    Vorb_Screen* screen = nullptr;
};
