#pragma once

#include "core/CGUIStreamableObject.h"

class CGUIObject;

// Base of the layouters: bound to one GUI object, which owns it, and keeps that
// object (or the children of that composite) in place when geometry changes.
class CGUILayouter : public CGUIStreamableObject
{
public:
    // Which edge of an object moved.
    enum eMovedEdges_t : int
    {
        WIDTH = 0,  // the right edge
        HEIGHT = 1, // the bottom edge
        XPOS = 2,   // the left edge
        YPOS = 3,   // the top edge
        ALL = 4
    };

    static const char* const XMLTAG_LAYOUTERCLASSID;

    // C++ does not dispatch to a subclass from here: a concrete layouter that needs
    // the initial geometry calls InitLayouter(ALL) in its own constructor.
    explicit CGUILayouter(CGUIObject* pkObject);
    // Unbinds without the object deleting it again.
    ~CGUILayouter() override;

    // Whether the layout follows the size of the object's parent.
    virtual bool IsDependentOnParentSize() = 0;
    // Lays out after the parent's geometry changed.
    virtual void DoLayout(eMovedEdges_t eEdges) = 0;
    // Takes note that the associated object's own geometry changed.
    virtual void InitLayouter(eMovedEdges_t /*eEdges*/) {}
    // A child of the associated object was hidden or shown.
    virtual void OnChildShownOrHidden() {}
    // Binding to null hands the layouter to its object for deletion: the pointer
    // is gone afterwards.
    virtual void SetAssociatedObject(CGUIObject* pkObject);
    virtual bool IsGroupLayouter() const { return false; }

    CGUIObject* GetAssociatedObject() const { return m_pkAssociatedObject; }

private:
    CGUILayouter(const CGUILayouter&) = delete;
    CGUILayouter& operator=(const CGUILayouter&) = delete;

    CGUIObject* m_pkAssociatedObject;
};
