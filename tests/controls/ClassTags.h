#pragma once

// The "Tags of each class" section of the reference page, made from what each built-in
// class writes: one instance per class goes through the XML writer and its tags are
// listed in the order written, which is the order the reader reads. Needs the stream
// writer and the standard factory in place (a rooted test fixture).

#include "core/CGUIStreamableObject.h"

#include <memory>
#include <string>
#include <vector>

namespace classtags
{
// The instance of a class that the section describes: made by the standard factory and
// filled where its tags depend on its content (two children, two key mappings...).
struct Sample
{
    std::string m_kKind;
    int m_iID;
    std::unique_ptr<CGUIStreamableObject> m_pkObject;
};

std::vector<Sample> Samples();

// The tags of a written block as the section lists them: values left out, nested blocks
// as one item each.
std::string Tags(const std::string& kXML);

// The section, from its heading to the end of the page.
std::string Section();
} // namespace classtags
