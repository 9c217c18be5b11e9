#pragma once

#include "graphics/core/Vorb_Matrix2.h"
#include "graphics/core/Vorb_Matrix3.h"
#include "graphics/core/Vorb_Vector2.h"
#include "graphics/core/Vorb_Vector3.h"

#include <cstddef>
#include <cstdint>

class Vorb_Screen;

// A projected vertex: screen x, y and 1/depth (0 for a vertex outside the depth range).
typedef Vorb_Vector3 Vorb_Coord3D;

// Flags of Vorb_Bitmap::DrawPrimitive: which elements are drawn and how. The bits of
// VORB_DRAW_PASS_DOTS go on to the dot and polygon calls, those of VORB_DRAW_PASS_LINES to
// the line calls (VORB_DRAW_ANTIALIASED among both).
enum Vorb_DrawFlags : unsigned
{
    VORB_DRAW_SEQUENTIAL = 0x1,
    VORB_DRAW_LINES = 0x2,
    VORB_DRAW_FILLED = 0x4,
    VORB_DRAW_CLOSED = 0x8,
    VORB_DRAW_JOINTS = 0x10,
    VORB_DRAW_START_CAP = 0x800,
    VORB_DRAW_END_CAP = 0x1000,
    VORB_DRAW_ANTIALIASED = 0x10000,
    VORB_DRAW_DEPTH_SCALED = 0x800000,
    VORB_DRAW_PASS_DOTS = 0x30380,
    VORB_DRAW_PASS_LINES = 0x7F030380,
    // Anti-aliased outlines and fills, from the index list or, sequential, the vertices in order.
    VORB_DRAW_OUTLINE = VORB_DRAW_ANTIALIASED | VORB_DRAW_LINES,
    VORB_DRAW_OUTLINE_SEQUENTIAL = VORB_DRAW_OUTLINE | VORB_DRAW_SEQUENTIAL,
    VORB_DRAW_FILL = VORB_DRAW_ANTIALIASED | VORB_DRAW_FILLED,
    VORB_DRAW_FILL_SEQUENTIAL = VORB_DRAW_FILL | VORB_DRAW_SEQUENTIAL
};

// A mesh: 2D or 3D vertices with optional attributes, normals, 16-bit indices, face colours and face normals.
class Vorb_Primitive
{
public:
    enum TypeFlags
    {
        TYPE_2D = 0x01,
        TYPE_3D = 0x03,
        TYPE_COORD_MASK = 0x03,
        TYPE_COLOR = 0x04,
        TYPE_NORMAL = 0x08,
        TYPE_TEXCOORD = 0x10,
        TYPE_ATTRIB2 = 0x20,
        TYPE_REFLENGTH = 0x40
    };

    enum BufferIndex
    {
        BUFFER_COORD = 0,
        BUFFER_ATTRIB = 1,
        BUFFER_NORMAL = 2,
        BUFFER_TRANSFORMED = 3,
        BUFFER_INDEX = 4,
        BUFFER_FACE_COLOR = 5,
        BUFFER_FACE_NORMAL = 6,
        BUFFER_COUNT = 7
    };

    enum StateFlags
    {
        STATE_CHANGED = 0x01,
        STATE_WRITE_LOCKED = 0x02,
        STATE_TRANSFORMED_2D = 0x04,
        STATE_TRANSFORMED_3D = 0x08,
        STATE_PROJECTED = 0x10,
        STATE_CHANGE_MASK = 0x1F,
        STATE_TRIANGLES = 0x20,
        STATE_LINES = 0x40,
        STATE_STRIP = 0x80,
        STATE_FAN = 0x100,
        STATE_FACE_COLORS = 0x200
    };

    // Index kinds of AddBuffer(BUFFER_INDEX, count, kind).
    enum IndexKind
    {
        INDEX_TRIANGLES = 32,
        INDEX_LINES = 64,
        INDEX_STRIP = 128,
        INDEX_FAN = 256
    };

    // Transform flags.
    enum TransformFlags
    {
        TRANSFORM_TRANSLATE = 0x2,
        TRANSFORM_SCALE = 0x4
    };

    Vorb_Primitive(Vorb_Screen* screen, unsigned typeFlags, unsigned short vertexCount);
    virtual ~Vorb_Primitive();
    virtual void* GetCoord(unsigned& stride);

    void Release();

    // A failed allocation leaves the buffer null with count 0 and returns false.
    bool AddBuffer(unsigned index, unsigned short count, unsigned kind = 0);
    bool CheckBuffer(unsigned index, unsigned short minCount, unsigned mask) const;
    unsigned short GetCount(unsigned index) const { return index < BUFFER_COUNT ? m_ausCount[index] : 0; }
    unsigned GetElementSize(unsigned index) const
    {
        return index < BUFFER_COUNT ? m_aucElementSize[index] : 0;
    }
    void* GetBuffer(unsigned index, unsigned attribute = 0) const;
    void* Lock(unsigned index, unsigned mode);
    void Unlock(unsigned index);
    bool ResizeCoordBuffer(unsigned short count);

    void Transform2d(const Vorb_Matrix2& matrix, const Vorb_Vector2& offset, void* out, unsigned flags) const;
    void Transform2d(const Vorb_Matrix2& matrix, const Vorb_Vector2& offset, unsigned flags);
    void Transform3d(const Vorb_Matrix3& matrix, const Vorb_Vector3& offset, void* out, unsigned flags) const;
    void Transform3d(const Vorb_Matrix3& matrix, const Vorb_Vector3& offset, unsigned flags);
    void Project3d(const Vorb_Matrix3& matrix, const Vorb_Vector2& centre, float nearDistance,
                   float farDistance, const Vorb_Coord3D* in, Vorb_Coord3D* out, unsigned count);
    void AddFaceNormals();
    void FillRefLengths();

    void ShareBufferFrom(Vorb_Primitive* other, unsigned index);
    static void DropShares(Vorb_Primitive* primitive);

    bool Is3D() const;
    // Vertices that the coordinate buffer really holds: the vertex count, bounded by the buffer's count.
    unsigned short CoordCount() const
    {
        return m_apvBuffers[BUFFER_COORD] == nullptr        ? 0
               : m_usVertexCount < m_ausCount[BUFFER_COORD] ? m_usVertexCount
                                                            : m_ausCount[BUFFER_COORD];
    }
    unsigned GetState() const { return m_uiState; }
    unsigned GetLockMode() const { return m_uiLockMode; }
    int GetLockCount() const { return m_iLockCount; }
    unsigned short GetVertexCount() const { return m_usVertexCount; }
    unsigned short GetCapacity() const { return m_usCapacity; }
    // 16-bit indices allocated in the index buffer (strips and fans have two more than their count).
    unsigned GetIndexCapacity() const
    {
        return m_apvBuffers[BUFFER_INDEX] != nullptr ? m_uiIndexCapacity : 0;
    }
    bool IsShared(unsigned index) const { return index < BUFFER_COUNT && m_aucShared[index] != 0; }
    Vorb_Primitive* GetShareSource() const { return m_pkShareSource; }
    Vorb_Screen* GetScreen() const { return m_pkScreen; }
    // Bytes per attribute record for the given type flags; 0 for combinations without an attribute buffer.
    static unsigned AttributeSize(unsigned typeFlags);

    static Vorb_Coord3D* GetSharedCoords(unsigned& stride);
    static Vorb_Coord3D* GetSharedProjected(unsigned& stride);
    static uint32_t GetSharedCoordsCount() { return gs_pkSharedCoord3d_count; }
    static uint32_t GetSharedProjectedCount() { return gs_pkSharedProjected3d_count; }
    // False when the memory could not be had (the buffer is then null with count 0).
    static bool ResizeGlobalCoordBuffer(uint32_t count);
    static bool ResizeGlobalProjectedBuffer(uint32_t count);
    static void RemoveGlobalBuffer();
    static void InitGlobals();

private:
    Vorb_Primitive(const Vorb_Primitive&) = delete;
    Vorb_Primitive& operator=(const Vorb_Primitive&) = delete;

    void SetChangeState(unsigned bits) { m_uiState = (m_uiState & ~unsigned(STATE_CHANGE_MASK)) | bits; }
    void FreeBuffer(unsigned index);
    bool Allocate(unsigned index, unsigned short count, size_t elements);
    bool EnsureTransformBuffer();
    void RemoveFromSource();
    // Forgets the borrowed buffer `index`, back to its own (empty) state.
    void ReturnShared(unsigned index);

    unsigned m_uiTypeFlags;
    Vorb_Screen* m_pkScreen;
    unsigned m_uiState;
    unsigned m_uiLockMode;
    int m_iLockCount;
    void* m_apvBuffers[BUFFER_COUNT];
    unsigned char m_aucElementSize[BUFFER_COUNT];
    unsigned short m_ausCount[BUFFER_COUNT];
    unsigned char m_aucShared[BUFFER_COUNT];
    unsigned short m_usVertexCount;
    unsigned short m_usCapacity;
    Vorb_Primitive* m_pkShareSource;
    // Sharers form a list through their m_pkNextSharer; a primitive borrows from one source at a time.
    Vorb_Primitive* m_pkSharers;
    Vorb_Primitive* m_pkNextSharer;
    // Own element counts and sizes of borrowed buffers, given back by DropShares.
    unsigned short m_ausOwnCount[BUFFER_COUNT];
    unsigned char m_aucOwnElementSize[BUFFER_COUNT];
    unsigned m_uiIndexCapacity;
    unsigned m_uiOwnIndexCapacity;

    static Vorb_Coord3D* gs_pkSharedCoord3d;
    static Vorb_Coord3D* gs_pkSharedProjected3d;
    static uint32_t gs_pkSharedCoord3d_count;
    static uint32_t gs_pkSharedProjected3d_count;
};
