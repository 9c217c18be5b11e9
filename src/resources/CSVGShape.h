#pragma once

#include "zt/Zt_TListDoubleLinked.h"

// One vector shape of an image descriptor. Nothing in the framework creates shapes; a
// decoder that does fills the buffer and the two item lists, and the descriptor frees them.
class CSVGShape
{
public:
    // One block of shape data, owned by the shape.
    struct Item_t
    {
        unsigned char* m_pucBlock = nullptr;
        unsigned int m_uiSize = 0;
    };

    CSVGShape() {}
    ~CSVGShape() { FreeStorage(); }

    void FreeStorage()
    {
        delete[] m_pucBuffer;
        m_pucBuffer = nullptr;
        m_uiBufferSize = 0;
        FreeItems(m_kPathItems);
        FreeItems(m_kStyleItems);
    }

    unsigned char* m_pucBuffer = nullptr;
    unsigned int m_uiBufferSize = 0;
    Zt_TListDoubleLinked<Item_t> m_kPathItems;
    Zt_TListDoubleLinked<Item_t> m_kStyleItems;

private:
    CSVGShape(const CSVGShape&) = delete;
    CSVGShape& operator=(const CSVGShape&) = delete;

    static void FreeItems(Zt_TListDoubleLinked<Item_t>& rkItems)
    {
        for (Zt_TIterator<Item_t> kIter = rkItems.GetBegin(); kIter.IsInsideList(); ++kIter)
        {
            delete[](*kIter).m_pucBlock;
        }
        rkItems.RemoveAll();
    }
};
