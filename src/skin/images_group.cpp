/*
 * Holds a control's fixed-size list of image IDs, checked by index, and passes image source
 * lookups on to the owning control.
 */
#include "skin/images_group.h"

#include <string>

namespace skin {

EImagesGroupError::EImagesGroupError(int Index)
    : std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")") {}

// A negative Count gives an empty group, and every name starts empty.
TCustomImagesGroup::TCustomImagesGroup(const IImageSourceOwner* Owner, int Count)
    : m_owner(Owner), m_names(static_cast<std::size_t>(Count > 0 ? Count : 0)) {}

TImageSource* TCustomImagesGroup::GetImageSource(const QString& PropertyName) const {
    return m_owner ? m_owner->GetImageSource(PropertyName) : nullptr;
}

void TCustomImagesGroup::check(int index) const {
    // Every indexed read and write goes through this check, which throws EImagesGroupError instead
    // of touching the vector.
    if (index < 0 || index >= Count())
        throw EImagesGroupError(index);
}

const QString& TCustomImagesGroup::Name(int Index) const {
    check(Index);
    return m_names[static_cast<std::size_t>(Index)];
}

// Changing a name does not repaint the owner by itself; it shows at the
// owner's next repaint.
void TCustomImagesGroup::SetName(int Index, const QString& Value) {
    check(Index);
    m_names[static_cast<std::size_t>(Index)] = Value;
}

bool TCustomImagesGroup::Contains(const QString& ImageID) const {
    for (const QString& name : m_names)
        if (name == ImageID)
            return true;
    return false;
}

// Also true for a group that has no names at all.
bool TCustomImagesGroup::IsEmpty() const {
    for (const QString& name : m_names)
        if (!name.isEmpty())
            return false;
    return true;
}

// Replaces the whole vector, so the count may change, while the owner stays the same.
void TCustomImagesGroup::Assign(const TCustomImagesGroup& Source) { m_names = Source.m_names; }

}  // namespace skin
