/*
 * These tests pin down the buffer contract of Vorb_Primitive through primitives made by the
 * screen. Type bits fix the layout of buffers 0 to 2 at creation, while AddBuffer, Transform2d,
 * Transform3d and AddFaceNormals create further buffers on demand. A state word ties the tests
 * together: it records the index kind, pending coordinate changes and whether buffer 3 or a
 * projection is still current, so most operations are checked by their effect on it. Sharing and
 * the static scratch buffers are tested for who may free or replace memory, and when.
 */
#include "graphics/ScreenTest.h"

#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/lines/Vorb_Pattern.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class PrimitiveTest : public ScreenTest
{
protected:
    // The raw pointer from the screen goes straight into a PrimitivePtr, so each primitive is
    // destroyed at the end of its scope, or earlier where a test calls reset() to check what a
    // primitive's death does to the others.
    PrimitivePtr Make(unsigned kind, unsigned short count)
    {
        return PrimitivePtr(screen->CreatePrimitive(kind, count, 0));
    }
};

// Callers must index by the buffer's own stride: buffer 0 holds two or three floats per vertex
// depending on the type, whereas buffer 3 holds three even for a 2D type.
float* Floats(Vorb_Primitive& p, unsigned index)
{
    return static_cast<float*>(p.GetBuffer(index));
}
} // namespace

TEST_F(PrimitiveTest, BufferSizesFollowTheTypeFlags)
{
    struct Case
    {
        unsigned kind;
        unsigned coordSize;
        unsigned attributeSize;
        bool normals;
    };
    // Bit 1 asks for coordinates and bit 2 widens them from 8 to 12 bytes, so 0x02 alone allocates
    // nothing. Attribute bits add up only in supported combinations: 0x15 gives 4 + 8 = 12 bytes,
    // but 0x51, 0x21 and 0x75 give no attribute buffer at all. 0x31 and 0x35 share one 20-byte
    // record, although the first has no colour in it. Bit 8 adds normals.
    const Case cases[] = {
        {0x01, 8, 0, false},  {0x03, 12, 0, false}, {0x00, 0, 0, false},  {0x02, 0, 0, false},
        {0x05, 8, 4, false},  {0x41, 8, 4, false},  {0x11, 8, 8, false},  {0x45, 8, 8, false},
        {0x15, 8, 12, false}, {0x31, 8, 20, false}, {0x35, 8, 20, false}, {0x51, 8, 0, false},
        {0x21, 8, 0, false},  {0x75, 8, 0, false},  {0x0B, 12, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        PrimitivePtr p = Make(c.kind, 10);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetVertexCount(), 10u);
        EXPECT_EQ(p->GetCapacity(), 10u);
        EXPECT_EQ(p->GetState(), 0u);
        EXPECT_EQ(p->GetScreen(), screen);
        EXPECT_EQ(p->GetElementSize(0), c.coordSize);
        EXPECT_EQ(p->GetBuffer(0) != nullptr, c.coordSize != 0);
        EXPECT_EQ(p->GetCount(0), c.coordSize != 0 ? 10u : 0u);
        EXPECT_EQ(p->GetElementSize(1), c.attributeSize);
        EXPECT_EQ(p->GetBuffer(1) != nullptr, c.attributeSize != 0);
        EXPECT_EQ(p->CheckBuffer(1, 0, 0), c.attributeSize != 0);
        EXPECT_EQ(p->GetBuffer(2) != nullptr, c.normals);
        EXPECT_EQ(p->Is3D(), (c.kind & 2) != 0);
        // Buffers made later have fixed element sizes whatever the type.
        EXPECT_EQ(p->GetElementSize(2), 12u);
        EXPECT_EQ(p->GetElementSize(3), 12u);
        EXPECT_EQ(p->GetElementSize(5), 4u);
        EXPECT_EQ(p->GetElementSize(6), 12u);
    }
}

TEST_F(PrimitiveTest, AttributeAddressesWithinTheRecord)
{
    // The second argument of GetBuffer picks one attribute inside the first record, and 0 means
    // the record's start. For 0x45 the colour comes first and the length follows at byte 4. Asking
    // for an attribute that the type lacks gives null, not the base address.
    PrimitivePtr colourAndLength = Make(0x45, 3);
    unsigned char* base = static_cast<unsigned char*>(colourAndLength->GetBuffer(1, 0));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(colourAndLength->GetBuffer(1, 4), base);
    EXPECT_EQ(colourAndLength->GetBuffer(1, 64), base + 4);
    EXPECT_EQ(colourAndLength->GetBuffer(1, 16), nullptr);
    EXPECT_EQ(colourAndLength->GetBuffer(1, 32), nullptr);

    PrimitivePtr texture = Make(0x31, 3);
    base = static_cast<unsigned char*>(texture->GetBuffer(1, 0));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(texture->GetBuffer(1, 4), nullptr);
    EXPECT_EQ(texture->GetBuffer(1, 16), base);
    EXPECT_EQ(texture->GetBuffer(1, 32), base + 8);

    // With a colour in front, both texture pairs move up by 4 bytes compared with 0x31: from 0 and
    // 8 to 4 and 12. Code that steps through records must therefore ask for the address and not
    // assume an offset.
    PrimitivePtr colourTexture = Make(0x35, 3);
    base = static_cast<unsigned char*>(colourTexture->GetBuffer(1, 0));
    EXPECT_EQ(colourTexture->GetBuffer(1, 16), base + 4);
    EXPECT_EQ(colourTexture->GetBuffer(1, 32), base + 12);
    EXPECT_EQ(colourTexture->GetBuffer(9, 0), nullptr);
}

TEST_F(PrimitiveTest, IndexKindsSizeTheIndexBuffer)
{
    struct Case
    {
        unsigned kind;
        unsigned elementSize;
        unsigned indices;
        unsigned stateBit;
    };
    // The count given to AddBuffer is in elements, not indices. Five elements need 5 * 3 = 15
    // indices for kind 32 and 5 * 2 = 10 for kind 64, but 5 + 2 = 7 for kinds 128 and 256, where
    // neighbouring triangles share vertices. Any other kind gets one index per element, and its
    // value still lands in the state word, as 7 shows.
    const Case cases[] = {
        {32, 6, 15, 0x20},  {64, 4, 10, 0x40}, {128, 2, 7, 0x80},
        {256, 2, 7, 0x100}, {0, 2, 5, 0},      {7, 2, 5, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        PrimitivePtr p = Make(3, 8);
        ASSERT_TRUE(p->AddBuffer(4, 5, c.kind));
        EXPECT_EQ(p->GetCount(4), 5u);
        EXPECT_EQ(p->GetElementSize(4), c.elementSize);
        EXPECT_EQ(p->GetIndexCapacity(), c.indices);
        EXPECT_EQ(p->GetState(), c.stateBit);
        // The whole allocation is writable (ASan checks the last index).
        static_cast<uint16_t*>(p->GetBuffer(4))[c.indices - 1] = 1;
        // CheckBuffer takes a minimum element count and a mask of state bits. Five elements
        // satisfy a demand for five but not for six, and the 0x80 mask passes only for kind 128.
        EXPECT_TRUE(p->CheckBuffer(4, 5, 0));
        EXPECT_FALSE(p->CheckBuffer(4, 6, 0));
        EXPECT_EQ(p->CheckBuffer(4, 0, 0x80), (c.stateBit & 0x80) != 0);
    }

    PrimitivePtr faces = Make(3, 8);
    EXPECT_FALSE(faces->CheckBuffer(5, 0, 0));
    ASSERT_TRUE(faces->AddBuffer(5, 3, 0));
    EXPECT_EQ(faces->GetState(), 0x200u);
    EXPECT_TRUE(faces->CheckBuffer(5, 0, 0x200));
    // A failed AddBuffer is an ordinary result here: buffer 1 can't be added to a type without
    // attribute bits, and index 7 is not accepted for any purpose in this call.
    EXPECT_FALSE(faces->AddBuffer(1, 3, 0)) << "no attribute buffer for this type";
    EXPECT_FALSE(faces->AddBuffer(7, 3, 0));
    EXPECT_FALSE(faces->CheckBuffer(3, 0, 0)) << "no transformed coordinates yet";
}

TEST_F(PrimitiveTest, LockAndUnlockSetTheChangeBits)
{
    struct Case
    {
        unsigned index;
        unsigned mode;
        unsigned whileLocked;
        unsigned afterUnlock;
    };
    // Each case starts from a state with the projected bit set.
    const Case cases[] = {
        {0, 1, 0x10, 0x10}, {0, 0, 0x12, 0x01}, {0, 2, 0x12, 0x01}, {3, 0, 0x10, 0x0C}, {1, 0, 0x10, 0x10},
    };
    // Locking buffer 0 for writing adds 0x02, and unlocking trades it for 0x01 while dropping the
    // projected bit 0x10, because the projection no longer matches the coordinates. Mode 1 leaves
    // the state alone. Buffer 3 changes only at unlock, to 0x0C, and attribute buffer 1 has no
    // effect on it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << "/" << c.mode);
        PrimitivePtr p = Make(1, 4);
        Vorb_Coord3D point(0, 0, 1);
        // Projecting a single point into itself is a cheap way to raise bit 0x10. Without it the
        // cases could not show which unlocks invalidate a projection.
        p->Project3d(Vorb_Matrix3::IDENTITY, Vorb_Vector2(0, 0), 1, 2, &point, &point, 1);
        ASSERT_EQ(p->GetState(), 0x10u);
        EXPECT_EQ(p->Lock(c.index, c.mode), p->GetBuffer(c.index));
        EXPECT_EQ(p->GetLockCount(), 1);
        EXPECT_EQ(p->GetLockMode(), c.mode);
        EXPECT_EQ(p->GetState(), c.whileLocked);
        p->Unlock(c.index);
        EXPECT_EQ(p->GetLockCount(), 0);
        EXPECT_EQ(p->GetState(), c.afterUnlock);
    }
    // The count only counts: a second lock and an extra unlock are both allowed.
    PrimitivePtr p = Make(1, 4);
    EXPECT_NE(p->Lock(0, 0), nullptr);
    EXPECT_NE(p->Lock(0, 0), nullptr);
    p->Unlock(0);
    p->Unlock(0);
    p->Unlock(0);
    EXPECT_EQ(p->GetLockCount(), -1);
}

TEST_F(PrimitiveTest, ResizeCoordBuffer)
{
    PrimitivePtr p = Make(1, 4);
    float* before = Floats(*p, 0);
    before[0] = 7.0f;
    // The transform creates buffer 3 and sets its state bit, so the resizes below can show both
    // that the bit is dropped and that the buffer grows along.
    p->Transform2d(Vorb_Matrix2::IDENTITY, Vorb_Vector2(0, 0), 2);
    ASSERT_EQ(p->GetCount(3), 4u);

    // Smaller: same memory, same contents.
    ASSERT_TRUE(p->ResizeCoordBuffer(2));
    EXPECT_EQ(Floats(*p, 0), before);
    EXPECT_EQ(Floats(*p, 0)[0], 7.0f);
    EXPECT_EQ(p->GetCount(0), 2u);
    EXPECT_EQ(p->GetVertexCount(), 2u);
    // Capacity stays at the allocated 4 while the vertex count falls to 2, so growing back within
    // 4 needs no new memory.
    EXPECT_EQ(p->GetCapacity(), 4u);
    EXPECT_EQ(p->GetState() & 0x1Fu, 0x01u);

    // Larger: new memory of the full size, the transformed buffer follows.
    ASSERT_TRUE(p->ResizeCoordBuffer(9));
    EXPECT_EQ(p->GetCount(0), 9u);
    EXPECT_EQ(p->GetVertexCount(), 9u);
    EXPECT_EQ(p->GetCapacity(), 9u);
    EXPECT_EQ(p->GetCount(3), 9u);
    // Writing the last float of each buffer proves the new size: index 17 for nine 2D vertices in
    // buffer 0 and index 26 for nine three-float records in buffer 3.
    Floats(*p, 0)[2 * 9 - 1] = 1.0f;
    Floats(*p, 3)[3 * 9 - 1] = 1.0f;

    // A type without coordinates only changes its vertex count.
    PrimitivePtr none = Make(0, 4);
    EXPECT_TRUE(none->ResizeCoordBuffer(6));
    EXPECT_EQ(none->GetBuffer(0), nullptr);
    EXPECT_EQ(none->GetVertexCount(), 6u);
}

TEST_F(PrimitiveTest, TransformsWriteRecordsOfThreeFloats)
{
    // Flag 2 applies only the translation, 4 the diagonal plus translation, and 0 the whole
    // matrix, row by row. For (5, 6, 7) the first component is 5 + 1 = 6, then 2 * 5 + 1 = 11,
    // then 2 * 5 + 1 * 6 + 1 = 17. A 2D vertex counts as z = 0, so its third result under flag 2
    // or 4 is just the translation 3.
    const Vorb_Matrix3 m3(2, 1, 0, 0, 3, 1, 1, 1, 4);
    const Vorb_Vector3 t3(1, 2, 3);
    struct Case
    {
        unsigned kind;
        unsigned flags;
        float expected[3];
    };
    // Vertex (5, 6) in 2D, (5, 6, 7) in 3D.
    const Case cases[] = {
        {1, 2, {6, 8, 3}},  {1, 4, {11, 20, 3}},  {1, 0, {17, 20, 14}},
        {3, 2, {6, 8, 10}}, {3, 4, {11, 20, 31}}, {3, 0, {17, 27, 42}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.flags);
        PrimitivePtr p = Make(c.kind, 1);
        float* v = Floats(*p, 0);
        v[0] = 5;
        v[1] = 6;
        if (c.kind == 3)
        {
            v[2] = 7;
        }
        float out[3] = {-1, -1, -1};
        p->Transform3d(m3, t3, out, c.flags);
        EXPECT_FLOAT_EQ(out[0], c.expected[0]);
        EXPECT_FLOAT_EQ(out[1], c.expected[1]);
        EXPECT_FLOAT_EQ(out[2], c.expected[2]);
    }

    // The buffer forms keep their result in buffer 3 and say which kind it is.
    PrimitivePtr p = Make(1, 2);
    float* v = Floats(*p, 0);
    v[0] = 1;
    v[1] = 2;
    v[2] = 3;
    v[3] = 4;
    // This quarter turn maps (1, 2) to (-2, 1), and the offset makes it (8, 21). The second vertex
    // is read at floats 3 and 4 because the result records are 12 bytes wide although the source
    // is 2D.
    p->Transform2d(Vorb_Matrix2(0, -1, 1, 0), Vorb_Vector2(10, 20), 0);
    EXPECT_EQ(p->GetState(), 0x04u);
    EXPECT_FALSE(p->Is3D());
    unsigned stride = 0;
    const float* coords = static_cast<const float*>(p->GetCoord(stride));
    EXPECT_EQ(stride, 12u);
    EXPECT_FLOAT_EQ(coords[0], 8);
    EXPECT_FLOAT_EQ(coords[1], 21);
    EXPECT_FLOAT_EQ(coords[3], 6);
    EXPECT_FLOAT_EQ(coords[4], 23);
    EXPECT_TRUE(p->CheckBuffer(3, 2, 0));
    // The 3D transform overwrites the same buffer 3, so state 0x08 must replace 0x04. Is3D follows
    // the current coordinates rather than the type, which is why it turns true for a kind 1
    // primitive.
    p->Transform3d(Vorb_Matrix3::IDENTITY, t3, 2);
    EXPECT_EQ(p->GetState(), 0x08u);
    EXPECT_TRUE(p->Is3D());
    p->Lock(0, 0);
    p->Unlock(0);
    EXPECT_FALSE(p->Is3D()) << "changed coordinates make buffer 3 stale";
    EXPECT_EQ(p->GetCoord(stride), p->GetBuffer(0));
    EXPECT_EQ(stride, 8u);
}

TEST_F(PrimitiveTest, Project3dKeepsVerticesOutsideTheDepthRange)
{
    PrimitivePtr p = Make(3, 3);
    const Vorb_Matrix3 m(100, 0, 0, 0, 50, 0, 0, 0, 0.5f);
    // Input and output are the same array, so each point must be read before it is overwritten.
    // The last two depths, 0.5 and 30, lie outside the range 1 to 10: they keep their x and y, and
    // z = 0 marks them as not projected. Valid points store 1 / q instead, here 1 / 2.
    Vorb_Coord3D points[3] = {{2, 4, 4}, {9, 9, 0.5f}, {1, 1, 30}};
    p->Project3d(m, Vorb_Vector2(10, 20), 1, 10, points, points, 3);
    // q = z * m22 = 2.
    EXPECT_FLOAT_EQ(points[0].x, 2.0f / 2 * 100 + 10);
    EXPECT_FLOAT_EQ(points[0].y, 4.0f / 2 * 50 + 20);
    EXPECT_FLOAT_EQ(points[0].z, 0.5f);
    EXPECT_EQ(points[1].x, 9);
    EXPECT_EQ(points[1].y, 9);
    EXPECT_EQ(points[1].z, 0);
    EXPECT_EQ(points[2].x, 1);
    EXPECT_EQ(points[2].z, 0);
    EXPECT_EQ(p->GetState() & 0x10u, 0x10u);

    // Without an output the shared buffer takes the result.
    const Vorb_Coord3D in[2] = {{0, 0, 2}, {0, 0, 4}};
    p->Project3d(m, Vorb_Vector2(0, 0), 1, 10, in, nullptr, 2);
    unsigned stride = 0;
    const Vorb_Coord3D* shared = Vorb_Primitive::GetSharedProjected(stride);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(stride, 12u);
    // The shared buffer is static and may already be larger than this call needs, so only a lower
    // bound can be checked.
    EXPECT_GE(Vorb_Primitive::GetSharedProjectedCount(), 2u);
    EXPECT_FLOAT_EQ(shared[0].z, 1.0f);
    EXPECT_FLOAT_EQ(shared[1].z, 0.5f);
}

TEST_F(PrimitiveTest, FaceNormalsAndReferenceLengths)
{
    PrimitivePtr mesh = Make(3, 4);
    const float corners[12] = {0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 5};
    std::memcpy(mesh->GetBuffer(0), corners, sizeof(corners));
    ASSERT_TRUE(mesh->AddBuffer(4, 2, 32));
    // Both triangles use the same three corners in opposite order, so their normals must point
    // opposite ways. The cross product of (1, 0, 0) and (0, 1, 0) gives (0, 0, 1).
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 1};
    std::memcpy(mesh->GetBuffer(4), indices, sizeof(indices));
    mesh->AddFaceNormals();
    ASSERT_EQ(mesh->GetCount(6), 2u);
    const Vorb_Vector3* normals = static_cast<const Vorb_Vector3*>(mesh->GetBuffer(6));
    EXPECT_EQ(normals[0], Vorb_Vector3(0, 0, 1));
    EXPECT_EQ(normals[1], Vorb_Vector3(0, 0, -1));

    PrimitivePtr strip = Make(3, 4);
    // Face normals are made only for 3D triangle lists (kind 32). For a strip the call leaves
    // buffer 6 absent, so users of the normals must be ready for null.
    ASSERT_TRUE(strip->AddBuffer(4, 2, 128));
    strip->AddFaceNormals();
    EXPECT_EQ(strip->GetBuffer(6), nullptr);
    PrimitivePtr flat = Make(1, 3);
    ASSERT_TRUE(flat->AddBuffer(4, 1, 32));
    flat->AddFaceNormals();
    EXPECT_EQ(flat->GetBuffer(6), nullptr) << "2D primitives get no face normals";

    PrimitivePtr outline = Make(0x45, 3);
    const float triangle[6] = {0, 0, 3, 0, 3, 4};
    std::memcpy(outline->GetBuffer(0), triangle, sizeof(triangle));
    outline->FillRefLengths();
    // The pointer starts at the length inside the first 8-byte record, so stepping two floats
    // reaches the next vertex's length. The sides are 3, 4 and 5, each stored at the vertex where
    // it starts.
    const float* record = static_cast<const float*>(outline->GetBuffer(1, 64));
    EXPECT_FLOAT_EQ(record[0], 3);
    EXPECT_FLOAT_EQ(record[2], 4);
    EXPECT_FLOAT_EQ(record[4], 5) << "the last vertex measures back to the first";
}

TEST_F(PrimitiveTest, SharingSurvivesTheLendersDeath)
{
    PrimitivePtr lender = Make(0x05, 6);
    PrimitivePtr sharer = Make(0x05, 3);
    PrimitivePtr second = Make(0x01, 2);
    ASSERT_TRUE(lender->AddBuffer(4, 2, 64));
    // Borrowing buffer 0 replaces the sharer's own coordinates and brings the lender's vertex
    // count of 6 with it. The sharer's own count of 3 is remembered for the time when sharing
    // ends.
    sharer->ShareBufferFrom(lender.get(), 0);
    sharer->ShareBufferFrom(lender.get(), 1);
    sharer->ShareBufferFrom(lender.get(), 4);
    second->ShareBufferFrom(lender.get(), 0);
    EXPECT_EQ(sharer->GetBuffer(0), lender->GetBuffer(0));
    EXPECT_EQ(sharer->GetBuffer(4), lender->GetBuffer(4));
    EXPECT_EQ(sharer->GetVertexCount(), 6u);
    EXPECT_EQ(sharer->GetCount(4), 2u);
    EXPECT_TRUE(sharer->CheckBuffer(4, 0, 0x40)) << "the index kind comes along";
    EXPECT_EQ(sharer->GetShareSource(), lender.get());
    EXPECT_TRUE(sharer->IsShared(1));
    EXPECT_FALSE(sharer->IsShared(2));

    // A dying lender must clear the pointers in every sharer, or they would refer to freed memory.
    // The sharers end up with null buffers: the memory they had before sharing does not come back,
    // only their vertex count does.
    lender.reset();
    for (Vorb_Primitive* p : {sharer.get(), second.get()})
    {
        EXPECT_EQ(p->GetShareSource(), nullptr);
        EXPECT_EQ(p->GetBuffer(0), nullptr);
        EXPECT_FALSE(p->IsShared(0));
    }
    EXPECT_EQ(sharer->GetBuffer(1), nullptr);
    EXPECT_EQ(sharer->GetBuffer(4), nullptr);
    EXPECT_EQ(sharer->GetVertexCount(), 3u) << "its own coordinate count";
    EXPECT_EQ(second->GetVertexCount(), 2u);

    // A sharer that dies first leaves the lender's list, and a sharer that gets its own memory stops sharing.
    PrimitivePtr owner = Make(0x01, 4);
    PrimitivePtr early = Make(0x01, 4);
    PrimitivePtr late = Make(0x01, 4);
    early->ShareBufferFrom(owner.get(), 0);
    late->ShareBufferFrom(owner.get(), 0);
    // If the dead sharer stayed in the owner's list, destroying the owner later would write into a
    // freed object.
    early.reset();
    ASSERT_TRUE(late->ResizeCoordBuffer(8));
    EXPECT_NE(late->GetBuffer(0), owner->GetBuffer(0));
    EXPECT_FALSE(late->IsShared(0));
    Floats(*late, 0)[15] = 1.0f;
    owner.reset();
    EXPECT_NE(late->GetBuffer(0), nullptr) << "its own buffer is not taken back";

    // A lender that re-allocates a lent buffer takes it back from its sharers first.
    PrimitivePtr base = Make(0x01, 4);
    PrimitivePtr borrower = Make(0x01, 2);
    ASSERT_TRUE(base->AddBuffer(4, 2, 64));
    borrower->ShareBufferFrom(base.get(), 0);
    borrower->ShareBufferFrom(base.get(), 4);
    // Growing from 4 to 20 vertices needs new memory, and adding buffer 4 again replaces the old
    // one. Both would leave the borrower with dangling pointers unless its links were cut first.
    ASSERT_TRUE(base->ResizeCoordBuffer(20));
    ASSERT_TRUE(base->AddBuffer(4, 9, 32));
    EXPECT_EQ(borrower->GetBuffer(0), nullptr);
    EXPECT_EQ(borrower->GetBuffer(4), nullptr);
    EXPECT_EQ(borrower->GetVertexCount(), 2u);
    EXPECT_EQ(borrower->GetIndexCapacity(), 0u);
}

TEST_F(PrimitiveTest, SharedScratchBuffersOnlyGrow)
{
    ASSERT_TRUE(Vorb_Primitive::ResizeGlobalCoordBuffer(10));
    unsigned stride = 0;
    Vorb_Coord3D* first = Vorb_Primitive::GetSharedCoords(stride);
    EXPECT_EQ(stride, 12u);
    EXPECT_EQ(Vorb_Primitive::GetSharedCoordsCount(), 10u);
    ASSERT_TRUE(Vorb_Primitive::ResizeGlobalCoordBuffer(4));
    EXPECT_EQ(Vorb_Primitive::GetSharedCoords(stride), first);
    EXPECT_EQ(Vorb_Primitive::GetSharedCoordsCount(), 10u);
    // Counts beyond 16 bits: twice the largest vertex count must fit.
    ASSERT_TRUE(Vorb_Primitive::ResizeGlobalProjectedBuffer(2u * 65535u));
    EXPECT_EQ(Vorb_Primitive::GetSharedProjectedCount(), 131070u);
    // The last record is touched to prove the allocation has the full size. A 16-bit count would
    // wrap 131070 to 65534 and place this write outside the buffer.
    Vorb_Primitive::GetSharedProjected(stride)[131069].z = 1.0f;
    Vorb_Primitive::RemoveGlobalBuffer();
    EXPECT_EQ(Vorb_Primitive::GetSharedCoords(stride), nullptr);
    EXPECT_EQ(Vorb_Primitive::GetSharedProjectedCount(), 0u);
}

TEST_F(PrimitiveTest, ScreenMakesPatterns)
{
    const uint32_t colours[2] = {0xFFFF0000u, 0xFF0000FFu};
    // A zero count and a null colour array are both refused with a null result, so callers must
    // check before using the pattern.
    EXPECT_EQ(screen->CreatePattern(colours, 0, nullptr), nullptr);
    EXPECT_EQ(screen->CreatePattern(nullptr, 2, nullptr), nullptr);
    Vorb_Pattern* pattern = screen->CreatePattern(colours, 2, nullptr);
    ASSERT_NE(pattern, nullptr);
    // ARGB32 device colours are the ARGB values: the period starts with the first colour.
    EXPECT_EQ(pattern->GetColours()[0], 0xFFFF0000u);
    // The screen hands over ownership of the pattern, so the caller deletes it.
    delete pattern;
}
