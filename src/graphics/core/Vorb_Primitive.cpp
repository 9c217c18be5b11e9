/*
 * Keeps a primitive's vertex and index data in a table of numbered buffers, where pointer, element
 * size, record count and a borrowed flag belong together for one slot. The constructor fixes the
 * layouts from the type flags, and AddBuffer and Allocate create the memory. Transforms read the
 * source coordinates and write 12-byte records into a separate buffer, and the state bits they set
 * make GetCoord and Is3D answer for the result instead of the source. A primitive can also borrow
 * buffers from one lender, whose linked list of sharers lets it take the pointers back before the
 * memory goes. Two static scratch buffers for coordinates and projected points serve the
 * primitives in common.
 */
#include "graphics/core/Vorb_Primitive.h"

#include "zt/Zt_Memory.h"

#include <cmath>

// Scratch memory common to the primitives, null until the first resize asks for points. A growth
// replaces the block, so a pointer taken earlier must be fetched again afterwards.
Vorb_Coord3D* Vorb_Primitive::gs_pkSharedCoord3d = nullptr;
Vorb_Coord3D* Vorb_Primitive::gs_pkSharedProjected3d = nullptr;
// Points the block can hold, not points in use; GrowShared compares requests with it.
uint32_t Vorb_Primitive::gs_pkSharedCoord3d_count = 0;
uint32_t Vorb_Primitive::gs_pkSharedProjected3d_count = 0;

namespace
{
// Strides and field positions are kept in bytes, so the offset is added before the cast to float.
inline float* FloatsAt(void* base, size_t offset)
{
    return reinterpret_cast<float*>(static_cast<unsigned char*>(base) + offset);
}

inline const float* FloatsAt(const void* base, size_t offset)
{
    return reinterpret_cast<const float*>(static_cast<const unsigned char*>(base) + offset);
}
} // namespace

// Bytes of one attribute record for the flag combinations listed. Any other combination gives 0,
// on which AddBuffer refuses to allocate, so such a primitive has no attribute buffer.
unsigned Vorb_Primitive::AttributeSize(unsigned typeFlags)
{
    switch (typeFlags & (TYPE_COLOR | TYPE_TEXCOORD | TYPE_ATTRIB2 | TYPE_REFLENGTH))
    {
    case 0x04:
    case 0x40:
        return 4;
    case 0x10:
    case 0x44:
        return 8;
    case 0x14:
        return 12;
    case 0x30:
    case 0x34:
        return 20;
    default:
        return 0;
    }
}

Vorb_Primitive::Vorb_Primitive(Vorb_Screen* screen, unsigned typeFlags, unsigned short vertexCount)
    : m_uiTypeFlags(typeFlags), m_pkScreen(screen), m_uiState(0), m_uiLockMode(0), m_iLockCount(0),
      m_usVertexCount(vertexCount), m_usCapacity(vertexCount), m_pkShareSource(nullptr), m_pkSharers(nullptr),
      m_pkNextSharer(nullptr), m_uiIndexCapacity(0), m_uiOwnIndexCapacity(0)
{
    // The table must be cleared first: AddBuffer goes through FreeBuffer, which reads the old
    // pointer and the borrowed flag.
    for (unsigned i = 0; i < BUFFER_COUNT; ++i)
    {
        m_apvBuffers[i] = nullptr;
        m_aucElementSize[i] = 0;
        m_ausCount[i] = 0;
        m_aucShared[i] = 0;
        m_ausOwnCount[i] = 0;
        m_aucOwnElementSize[i] = 0;
    }
    const unsigned coord = typeFlags & TYPE_COORD_MASK;
    // Two floats or three; with neither type the size stays 0 and no coordinate memory is made.
    m_aucElementSize[BUFFER_COORD] = coord == TYPE_2D ? 8 : coord == TYPE_3D ? 12 : 0;
    AddBuffer(BUFFER_COORD, vertexCount);
    m_aucElementSize[BUFFER_ATTRIB] = static_cast<unsigned char>(AttributeSize(typeFlags));
    AddBuffer(BUFFER_ATTRIB, vertexCount);
    if ((typeFlags & TYPE_NORMAL) != 0)
    {
        m_aucElementSize[BUFFER_NORMAL] = 12;
        AddBuffer(BUFFER_NORMAL, vertexCount);
    }
    // Set even when the type has no normals, so that a later AddBuffer for this slot finds a size.
    // The same holds for the sizes below, which get no memory here.
    m_aucElementSize[BUFFER_NORMAL] = 12;
    m_aucElementSize[BUFFER_TRANSFORMED] = 12;
    // A starting value only; AddBuffer replaces it according to the kind of index.
    m_aucElementSize[BUFFER_INDEX] = 2;
    m_aucElementSize[BUFFER_FACE_COLOR] = 4;
    m_aucElementSize[BUFFER_FACE_NORMAL] = 12;
}

Vorb_Primitive::~Vorb_Primitive()
{
    // Leaves the lender's list first, so that the lender cannot reach this object once it is gone.
    RemoveFromSource();
    for (unsigned i = 0; i < BUFFER_COUNT; ++i)
    {
        FreeBuffer(i);
    }
    // FreeBuffer has already returned the shares that matched owned memory. This loop cuts the
    // remaining ties, such as a share of a slot that was null.
    while (m_pkSharers != nullptr)
    {
        Vorb_Primitive* sharer = m_pkSharers;
        // The sharer is unhooked by hand, so the search in RemoveFromSource finds nothing and
        // merely clears the sharer's source.
        m_pkSharers = sharer->m_pkNextSharer;
        sharer->m_pkNextSharer = nullptr;
        DropShares(sharer);
    }
}

void Vorb_Primitive::Release()
{
    delete this;
}

// Empties one slot. Owned memory is released, while borrowed memory is only forgotten because it
// belongs to the lender.
void Vorb_Primitive::FreeBuffer(unsigned index)
{
    if (m_aucShared[index] == 0 && m_apvBuffers[index] != nullptr)
    {
        // Sharers of this memory must not keep a pointer into it.
        for (Vorb_Primitive* sharer = m_pkSharers; sharer != nullptr; sharer = sharer->m_pkNextSharer)
        {
            // The pointer is compared too, since a sharer's slot may hold something other than
            // this block. ReturnShared leaves the list links alone, so the walk can go on.
            if (sharer->m_aucShared[index] != 0 && sharer->m_apvBuffers[index] == m_apvBuffers[index])
            {
                sharer->ReturnShared(index);
            }
        }
        Zt_Free(m_apvBuffers[index]);
    }
    m_apvBuffers[index] = nullptr;
    if (m_aucShared[index] != 0)
    {
        // Memory of our own from now on, in our own layout.
        m_aucShared[index] = 0;
        m_aucElementSize[index] = m_aucOwnElementSize[index];
    }
    if (index == BUFFER_INDEX)
    {
        m_uiIndexCapacity = 0;
    }
}

// Replaces the slot's memory without keeping its contents. The count seen by users and the number
// of elements allocated are separate because strips and fans need spare room. Zero elements
// succeed with a null pointer; a failed allocation leaves null and a count of 0.
bool Vorb_Primitive::Allocate(unsigned index, unsigned short count, size_t elements)
{
    FreeBuffer(index);
    m_ausCount[index] = count;
    if (elements == 0)
    {
        return true;
    }
    // The element size is read after FreeBuffer, which may just have put the slot's own layout
    // back in place of a lender's.
    m_apvBuffers[index] = Zt_Malloc(elements * m_aucElementSize[index]);
    if (m_apvBuffers[index] == nullptr)
    {
        m_ausCount[index] = 0;
        return false;
    }
    return true;
}

bool Vorb_Primitive::AddBuffer(unsigned index, unsigned short count, unsigned kind)
{
    if (index >= BUFFER_COUNT)
    {
        return false;
    }
    // A borrowed slot is given up before the size check, so that the check and the allocation use
    // our own element size and not the lender's.
    if (m_aucShared[index] != 0)
    {
        FreeBuffer(index);
    }
    if (m_aucElementSize[index] == 0)
    {
        return false;
    }
    if (index == BUFFER_INDEX)
    {
        m_uiState |= kind;
        // One record is a whole triangle (three 16-bit indices), a whole line (two) or a single
        // index.
        m_aucElementSize[index] = kind == INDEX_TRIANGLES ? 6 : kind == INDEX_LINES ? 4 : 2;
        m_aucOwnElementSize[index] = m_aucElementSize[index];
        // Strips and fans get room for two more indices than the count reports.
        const size_t extra = (kind == INDEX_STRIP || kind == INDEX_FAN) ? 2 : 0;
        const bool done = Allocate(index, count, size_t(count) + extra);
        // Capacity counts single 16-bit indices: 10 triangles take 60 bytes and give 30, a strip
        // of 10 takes 24 bytes and gives 12.
        m_uiIndexCapacity = done ? unsigned((size_t(count) + extra) * m_aucElementSize[index] / 2) : 0;
        return done;
    }
    if (index == BUFFER_FACE_COLOR)
    {
        m_uiState |= STATE_FACE_COLORS;
    }
    return Allocate(index, count, count);
}

// True when the slot has memory, at least minCount records and, for a mask other than 0, one or
// more of the mask's bits.
bool Vorb_Primitive::CheckBuffer(unsigned index, unsigned short minCount, unsigned mask) const
{
    if (index >= BUFFER_COUNT || m_apvBuffers[index] == nullptr || m_ausCount[index] == 0)
    {
        return false;
    }
    const bool isShort = m_ausCount[index] < minCount;
    // Transformed records count only while a state bit says they are valid; the mask is not looked
    // at.
    if (index == BUFFER_TRANSFORMED)
    {
        return !isShort && (m_uiState & (STATE_TRANSFORMED_2D | STATE_TRANSFORMED_3D)) != 0;
    }
    if (isShort)
    {
        return false;
    }
    if (mask == 0)
    {
        return true;
    }
    // Attributes are described by the type flags, the other slots by the state bits.
    return (mask & (index == BUFFER_ATTRIB ? m_uiTypeFlags : m_uiState)) != 0;
}

// For attributes this gives the address of one field in the first record; the caller steps by the
// record size to reach the next vertex. A field the type lacks gives null, and a value that names
// no field gives the start of the record.
void* Vorb_Primitive::GetBuffer(unsigned index, unsigned attribute) const
{
    if (index >= BUFFER_COUNT)
    {
        return nullptr;
    }
    void* buffer = m_apvBuffers[index];
    if (index != BUFFER_ATTRIB || buffer == nullptr)
    {
        return buffer;
    }
    // The colour takes the first four bytes when present. With it, texture coordinates start at
    // byte 4 and the TYPE_ATTRIB2 field at 12; without it, at 0 and 8.
    const size_t start = (m_uiTypeFlags & TYPE_COLOR) != 0 ? 4 : 0;
    unsigned char* record = static_cast<unsigned char*>(buffer);
    switch (attribute)
    {
    case TYPE_COLOR:
        return (m_uiTypeFlags & TYPE_COLOR) != 0 ? record : nullptr;
    case TYPE_TEXCOORD:
        return (m_uiTypeFlags & TYPE_TEXCOORD) != 0 ? record + start : nullptr;
    case TYPE_REFLENGTH:
        return (m_uiTypeFlags & TYPE_REFLENGTH) != 0 ? record + start : nullptr;
    case TYPE_ATTRIB2:
        return (m_uiTypeFlags & TYPE_ATTRIB2) != 0 ? record + start + 8 : nullptr;
    default:
        return buffer;
    }
}

// Mode 1 leaves the state untouched; other modes mark the coordinates as being written. One mode
// is kept for the whole primitive, so Unlock goes by the latest Lock.
void* Vorb_Primitive::Lock(unsigned index, unsigned mode)
{
    ++m_iLockCount;
    m_uiLockMode = mode;
    if (index == BUFFER_COORD && mode != 1)
    {
        m_uiState |= STATE_WRITE_LOCKED;
    }
    return GetBuffer(index, 0);
}

void Vorb_Primitive::Unlock(unsigned index)
{
    if (m_uiLockMode != 1)
    {
        // Changes are reported at the unlock, when the caller has finished writing.
        if (index == BUFFER_COORD)
        {
            SetChangeState(STATE_CHANGED);
        }
        else if (index == BUFFER_TRANSFORMED)
        {
            SetChangeState(STATE_TRANSFORMED_2D | STATE_TRANSFORMED_3D);
        }
    }
    --m_iLockCount;
}

// Callers must use the returned stride: transformed records take 12 bytes even for a 2D primitive,
// whose source records take 8. The pointer can be null.
void* Vorb_Primitive::GetCoord(unsigned& stride)
{
    if ((m_uiState & (STATE_TRANSFORMED_2D | STATE_TRANSFORMED_3D)) != 0)
    {
        stride = 12;
        return m_apvBuffers[BUFFER_TRANSFORMED];
    }
    stride = m_aucElementSize[BUFFER_COORD];
    return m_apvBuffers[BUFFER_COORD];
}

// Sets the vertex count and grows the memory when needed. Coordinates are lost when it grows, so
// the caller must fill them again.
bool Vorb_Primitive::ResizeCoordBuffer(unsigned short count)
{
    if (m_aucShared[BUFFER_COORD] != 0)
    {
        // Writing into a borrowed buffer would change (or overrun) the lender's coordinates.
        FreeBuffer(BUFFER_COORD);
    }
    // Without a coordinate layout there is nothing to allocate, and only the count is kept.
    if (m_aucElementSize[BUFFER_COORD] == 0)
    {
        m_usVertexCount = count;
        SetChangeState(STATE_CHANGED);
        return true;
    }
    // Shrinking keeps the memory: from capacity 100 down to 40 and back up to 80 allocates
    // nothing. The null test also covers a slot just given back to its lender, where the old
    // capacity may still look large enough.
    if (m_apvBuffers[BUFFER_COORD] == nullptr || m_usCapacity < count)
    {
        m_usCapacity = count;
        if (!Allocate(BUFFER_COORD, count, count))
        {
            // Capacity and count go to 0 together, so that nobody walks vertices that have no
            // memory.
            m_usCapacity = 0;
            m_usVertexCount = 0;
            SetChangeState(STATE_CHANGED);
            return false;
        }
    }
    m_ausCount[BUFFER_COORD] = count;
    m_usVertexCount = count;
    if (m_apvBuffers[BUFFER_TRANSFORMED] != nullptr && m_ausCount[BUFFER_TRANSFORMED] < count)
    {
        AddBuffer(BUFFER_TRANSFORMED, count);
    }
    SetChangeState(STATE_CHANGED);
    return true;
}

// Valid transformed coordinates decide before the type does, so a 2D primitive put through
// Transform3d counts as 3D.
bool Vorb_Primitive::Is3D() const
{
    if ((m_uiState & (STATE_TRANSFORMED_2D | STATE_TRANSFORMED_3D)) != 0)
    {
        return (m_uiState & STATE_TRANSFORMED_3D) != 0;
    }
    return (m_uiTypeFlags & 0x02) != 0;
}

// Writes x and y into 12-byte records and leaves their third float alone. TRANSFORM_TRANSLATE is
// tested before TRANSFORM_SCALE and wins if both are set. With scales 2 and 3 and offset (10, 20),
// the point (1, 1) becomes (12, 23).
void Vorb_Primitive::Transform2d(const Vorb_Matrix2& matrix, const Vorb_Vector2& offset, void* out,
                                 unsigned flags) const
{
    const void* in = m_apvBuffers[BUFFER_COORD];
    const unsigned stride = m_aucElementSize[BUFFER_COORD];
    if (in == nullptr || out == nullptr || stride == 0)
    {
        return;
    }
    for (unsigned k = 0; k < CoordCount(); ++k)
    {
        const float* v = FloatsAt(in, size_t(k) * stride);
        float* o = FloatsAt(out, size_t(k) * 12);
        if ((flags & TRANSFORM_TRANSLATE) != 0)
        {
            o[0] = v[0] + offset.x;
            o[1] = v[1] + offset.y;
        }
        else if ((flags & TRANSFORM_SCALE) != 0)
        {
            o[0] = matrix(0, 0) * v[0] + offset.x;
            o[1] = matrix(1, 1) * v[1] + offset.y;
        }
        else
        {
            o[0] = matrix(0, 0) * v[0] + matrix(0, 1) * v[1] + offset.x;
            o[1] = matrix(1, 0) * v[0] + matrix(1, 1) * v[1] + offset.y;
        }
    }
}

bool Vorb_Primitive::EnsureTransformBuffer()
{
    // Sized for the coordinate capacity, so that a count growing within it needs no new block. A
    // borrowed vertex count can exceed our own capacity, hence the larger of the two.
    const unsigned short needed = m_usCapacity > m_usVertexCount ? m_usCapacity : m_usVertexCount;
    if (m_apvBuffers[BUFFER_TRANSFORMED] != nullptr && m_ausCount[BUFFER_TRANSFORMED] >= needed)
    {
        return true;
    }
    return AddBuffer(BUFFER_TRANSFORMED, needed) && m_apvBuffers[BUFFER_TRANSFORMED] != nullptr;
}

// Transforms into the primitive's own buffer. If that cannot be made, the state stays as it was
// and GetCoord goes on giving what it gave before.
void Vorb_Primitive::Transform2d(const Vorb_Matrix2& matrix, const Vorb_Vector2& offset, unsigned flags)
{
    if (!EnsureTransformBuffer())
    {
        return;
    }
    Transform2d(matrix, offset, m_apvBuffers[BUFFER_TRANSFORMED], flags);
    m_uiState = (m_uiState & ~0x1Cu) | STATE_TRANSFORMED_2D;
}

void Vorb_Primitive::Transform3d(const Vorb_Matrix3& matrix, const Vorb_Vector3& offset, void* out,
                                 unsigned flags) const
{
    const void* in = m_apvBuffers[BUFFER_COORD];
    const unsigned stride = m_aucElementSize[BUFFER_COORD];
    if (in == nullptr || out == nullptr || stride == 0)
    {
        return;
    }
    // Source records of 8 bytes have no third float to read, so z is taken as 0.
    const bool has3D = stride >= 12;
    for (unsigned k = 0; k < CoordCount(); ++k)
    {
        const float* v = FloatsAt(in, size_t(k) * stride);
        // The three values are copied out before the output is written, because the general case
        // needs them for each output component.
        const float x = v[0];
        const float y = v[1];
        const float z = has3D ? v[2] : 0.0f;
        float* o = FloatsAt(out, size_t(k) * 12);
        if ((flags & TRANSFORM_TRANSLATE) != 0)
        {
            o[0] = x + offset.x;
            o[1] = y + offset.y;
            o[2] = z + offset.z;
        }
        else if ((flags & TRANSFORM_SCALE) != 0)
        {
            o[0] = matrix(0, 0) * x + offset.x;
            o[1] = matrix(1, 1) * y + offset.y;
            o[2] = matrix(2, 2) * z + offset.z;
        }
        else
        {
            o[0] = matrix(0, 0) * x + matrix(0, 1) * y + matrix(0, 2) * z + offset.x;
            o[1] = matrix(1, 0) * x + matrix(1, 1) * y + matrix(1, 2) * z + offset.y;
            o[2] = matrix(2, 0) * x + matrix(2, 1) * y + matrix(2, 2) * z + offset.z;
        }
    }
}

void Vorb_Primitive::Transform3d(const Vorb_Matrix3& matrix, const Vorb_Vector3& offset, unsigned flags)
{
    if (!EnsureTransformBuffer())
    {
        return;
    }
    Transform3d(matrix, offset, m_apvBuffers[BUFFER_TRANSFORMED], flags);
    m_uiState = (m_uiState & ~0x1Cu) | STATE_TRANSFORMED_3D;
}

// Perspective projection of count points. A null out selects the shared projected buffer, grown as
// needed; a null in then stops after the sizing. Points outside the near and far distances, both
// inclusive, get z = 0 and keep whatever x and y the output held, so readers must test z first.
void Vorb_Primitive::Project3d(const Vorb_Matrix3& matrix, const Vorb_Vector2& centre, float nearDistance,
                               float farDistance, const Vorb_Coord3D* in, Vorb_Coord3D* out, unsigned count)
{
    if (out == nullptr)
    {
        if (!ResizeGlobalProjectedBuffer(count))
        {
            return;
        }
        out = gs_pkSharedProjected3d;
    }
    if (in == nullptr)
    {
        return;
    }
    const float m00 = matrix(0, 0);
    const float m11 = matrix(1, 1);
    const float m22 = matrix(2, 2);
    for (unsigned k = 0; k < count; ++k)
    {
        const float x = in[k].x;
        const float y = in[k].y;
        const float z = in[k].z;
        if (nearDistance <= z && z <= farDistance)
        {
            // With m00 = 100, m22 = 1 and centre.x = 320, a point with x = 1 and z = 2 has q = 2,
            // lands at 0.5 * 100 + 320 = 370 and stores 0.5 as z. A near distance above 0 keeps z
            // = 0 out of this division.
            const float q = z * m22;
            out[k].x = x / q * m00 + centre.x;
            out[k].y = y / q * m11 + centre.y;
            out[k].z = 1.0f / q;
        }
        else
        {
            out[k].z = 0.0f;
        }
    }
    m_uiState |= STATE_PROJECTED;
}

// One normal per indexed triangle, from the source coordinates and not the transformed ones.
void Vorb_Primitive::AddFaceNormals()
{
    if ((m_uiState & STATE_TRIANGLES) == 0 || !Is3D() || m_apvBuffers[BUFFER_INDEX] == nullptr ||
        m_aucElementSize[BUFFER_INDEX] != 6)
    {
        return;
    }
    const void* coords = m_apvBuffers[BUFFER_COORD];
    const unsigned stride = m_aucElementSize[BUFFER_COORD];
    // Is3D may be true only because of a 3D transform, so the stride must confirm that the source
    // records have a z.
    if (coords == nullptr || stride < 12)
    {
        return;
    }
    const unsigned short faces = m_ausCount[BUFFER_INDEX];
    if (m_apvBuffers[BUFFER_FACE_NORMAL] == nullptr || m_ausCount[BUFFER_FACE_NORMAL] < faces)
    {
        if (!AddBuffer(BUFFER_FACE_NORMAL, faces) || m_apvBuffers[BUFFER_FACE_NORMAL] == nullptr)
        {
            return;
        }
    }
    const unsigned vertices = CoordCount();
    const uint16_t* indices = static_cast<const uint16_t*>(m_apvBuffers[BUFFER_INDEX]);
    Vorb_Vector3* normals = static_cast<Vorb_Vector3*>(m_apvBuffers[BUFFER_FACE_NORMAL]);
    auto vertex = [&](uint16_t i)
    {
        const float* v = FloatsAt(coords, size_t(i) * stride);
        return Vorb_Vector3(v[0], v[1], v[2]);
    };
    for (unsigned f = 0; f < faces; ++f)
    {
        const uint16_t i0 = indices[3 * f];
        const uint16_t i1 = indices[3 * f + 1];
        const uint16_t i2 = indices[3 * f + 2];
        // An index past the vertices gives a default-constructed vector instead of a read outside
        // the buffer; the entry is still written so that normal f stays with triangle f.
        if (i0 >= vertices || i1 >= vertices || i2 >= vertices)
        {
            normals[f] = Vorb_Vector3();
            continue;
        }
        const Vorb_Vector3 v0 = vertex(i0);
        // Both edges start at the first vertex, and their order ties the normal's side to the
        // triangle's winding.
        normals[f] = (vertex(i1) - v0).UnitCross(vertex(i2) - v0);
    }
}

// Stores at each vertex the length of the edge to the next one, the last edge closing back to
// vertex 0. The points (0, 0), (3, 0), (3, 4) give 3, 4 and 5. 3D primitives are left alone.
void Vorb_Primitive::FillRefLengths()
{
    float* lengths = static_cast<float*>(GetBuffer(BUFFER_ATTRIB, TYPE_REFLENGTH));
    const void* coords = m_apvBuffers[BUFFER_COORD];
    const unsigned stride = m_aucElementSize[BUFFER_COORD];
    const unsigned vertices = CoordCount();
    if (lengths == nullptr || coords == nullptr || vertices == 0 || Is3D())
    {
        return;
    }
    // The field pointer is a float pointer, so the record size is turned into floats: an 8-byte
    // record steps by 2.
    const unsigned recordFloats = m_aucElementSize[BUFFER_ATTRIB] / 4;
    // The attribute buffer keeps its size when the coordinates grow.
    const unsigned n = vertices < m_ausCount[BUFFER_ATTRIB] ? vertices : m_ausCount[BUFFER_ATTRIB];
    for (unsigned k = 0; k < n; ++k)
    {
        const float* a = FloatsAt(coords, size_t(k) * stride);
        // The wrap tests the vertex count and not n, so with a shorter attribute buffer the last
        // length still runs to the true next vertex.
        const float* b = FloatsAt(coords, size_t(k + 1 < vertices ? k + 1 : 0) * stride);
        const float dx = b[0] - a[0];
        const float dy = b[1] - a[1];
        lengths[size_t(k) * recordFloats] = std::sqrt(dx * dx + dy * dy);
    }
}

// Only unlinks this primitive from its lender; the borrowed pointers stay until ReturnShared
// clears them.
void Vorb_Primitive::RemoveFromSource()
{
    if (m_pkShareSource == nullptr)
    {
        return;
    }
    // Walking the address of each link treats the head of the list and a later entry alike.
    Vorb_Primitive** link = &m_pkShareSource->m_pkSharers;
    while (*link != nullptr && *link != this)
    {
        link = &(*link)->m_pkNextSharer;
    }
    if (*link == this)
    {
        *link = m_pkNextSharer;
    }
    m_pkNextSharer = nullptr;
    m_pkShareSource = nullptr;
}

// Borrows one slot from another primitive and releases our own memory for it. Pointer, layout and
// count are copied as they are now; when the lender frees that block, FreeBuffer takes the share
// back and it must be borrowed again.
void Vorb_Primitive::ShareBufferFrom(Vorb_Primitive* other, unsigned index)
{
    if (other == nullptr || other == this || index >= BUFFER_COUNT)
    {
        return;
    }
    if (m_pkShareSource != other)
    {
        // One lender at a time: what was borrowed elsewhere goes back first, so that no lender's death can
        // leave a pointer into freed memory here.
        if (m_pkShareSource != nullptr)
        {
            DropShares(this);
        }
        m_pkShareSource = other;
        m_pkNextSharer = other->m_pkSharers;
        other->m_pkSharers = this;
    }
    // Done only on the first borrowing of a slot. Repeating it would overwrite our own saved count
    // and layout with the lender's.
    if (m_aucShared[index] == 0)
    {
        Zt_Free(m_apvBuffers[index]);
        m_ausOwnCount[index] = m_ausCount[index];
        m_aucOwnElementSize[index] = m_aucElementSize[index];
        if (index == BUFFER_INDEX)
        {
            m_uiOwnIndexCapacity = m_uiIndexCapacity;
        }
    }
    m_apvBuffers[index] = other->m_apvBuffers[index];
    // The borrowed buffer is read in its lender's layout and extent.
    m_aucElementSize[index] = other->m_aucElementSize[index];
    m_ausCount[index] = other->m_ausCount[index];
    m_aucShared[index] = 1;
    if (index == BUFFER_INDEX)
    {
        m_uiIndexCapacity = other->m_uiIndexCapacity;
        // The kind of index comes along with the buffer, as its record size depends on it.
        m_uiState |= other->m_uiState & (STATE_TRIANGLES | STATE_LINES | STATE_STRIP | STATE_FAN);
    }
    else if (index == BUFFER_FACE_COLOR)
    {
        m_uiState |= other->m_uiState & STATE_FACE_COLORS;
    }
    if (index <= BUFFER_NORMAL)
    {
        m_usVertexCount = other->m_usVertexCount;
    }
}

// Ends one borrowing without freeing anything or touching the sharer list. The own count returns
// while the pointer is null, so a count alone does not prove there is memory; CheckBuffer tests
// both.
void Vorb_Primitive::ReturnShared(unsigned index)
{
    m_apvBuffers[index] = nullptr;
    m_aucShared[index] = 0;
    m_ausCount[index] = m_ausOwnCount[index];
    m_aucElementSize[index] = m_aucOwnElementSize[index];
    if (index == BUFFER_INDEX)
    {
        m_uiIndexCapacity = m_uiOwnIndexCapacity;
    }
    if (index == BUFFER_COORD)
    {
        m_usVertexCount = m_ausCount[BUFFER_COORD];
    }
}

// Returns everything the primitive has borrowed and takes it off its lender's list.
void Vorb_Primitive::DropShares(Vorb_Primitive* primitive)
{
    if (primitive == nullptr)
    {
        return;
    }
    primitive->RemoveFromSource();
    for (unsigned i = 0; i < BUFFER_COUNT; ++i)
    {
        if (primitive->m_aucShared[i] != 0)
        {
            primitive->ReturnShared(i);
        }
    }
    // Needed even if the coordinates were never borrowed, because sharing another per-vertex slot
    // also took over the lender's vertex count.
    primitive->m_usVertexCount = primitive->m_ausCount[BUFFER_COORD];
}

Vorb_Coord3D* Vorb_Primitive::GetSharedCoords(unsigned& stride)
{
    stride = 12;
    return gs_pkSharedCoord3d;
}

Vorb_Coord3D* Vorb_Primitive::GetSharedProjected(unsigned& stride)
{
    stride = 12;
    return gs_pkSharedProjected3d;
}

namespace
{
// Grows only: with 100 points held, a request for 60 keeps the block and one for 150 replaces it.
// The old block is freed before the new one is made, so its points are lost. A request for 0
// succeeds without allocating, and a failure leaves null and 0.
bool GrowShared(Vorb_Coord3D*& buffer, uint32_t& held, uint32_t count)
{
    if (count == 0 || (buffer != nullptr && held >= count))
    {
        return true;
    }
    Zt_Free(buffer);
    buffer = static_cast<Vorb_Coord3D*>(Zt_Malloc(size_t(count) * sizeof(Vorb_Coord3D)));
    held = buffer != nullptr ? count : 0;
    return buffer != nullptr;
}
} // namespace

bool Vorb_Primitive::ResizeGlobalCoordBuffer(uint32_t count)
{
    return GrowShared(gs_pkSharedCoord3d, gs_pkSharedCoord3d_count, count);
}

bool Vorb_Primitive::ResizeGlobalProjectedBuffer(uint32_t count)
{
    return GrowShared(gs_pkSharedProjected3d, gs_pkSharedProjected3d_count, count);
}

void Vorb_Primitive::RemoveGlobalBuffer()
{
    Zt_Free(gs_pkSharedCoord3d);
    Zt_Free(gs_pkSharedProjected3d);
    // Clears pointers and counts together, so that the next resize allocates afresh.
    InitGlobals();
}

// Forgets the shared buffers without freeing them, so it belongs before their first use or after
// RemoveGlobalBuffer has released them.
void Vorb_Primitive::InitGlobals()
{
    gs_pkSharedCoord3d = nullptr;
    gs_pkSharedProjected3d = nullptr;
    gs_pkSharedCoord3d_count = 0;
    gs_pkSharedProjected3d_count = 0;
}
