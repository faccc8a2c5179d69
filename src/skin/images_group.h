// The named pictures of a skinned control: a fixed list of image IDs of the
// control's image source (a button's state pictures, a panel's border
// pieces). IImageSourceOwner lets a group, or a tool, find the source that
// serves a named image property of a control.
#pragma once

#include "skin/image_source.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace skin {

// A bad index into an images group: "List index out of bounds (%d)".
class EImagesGroupError : public std::out_of_range {
public:
    explicit EImagesGroupError(int Index);
};

class IImageSourceOwner {
public:
    virtual TImageSource* GetImageSource(const QString& PropertyName) const = 0;

protected:
    ~IImageSourceOwner() = default;
};

class TCustomImagesGroup {
public:
    TCustomImagesGroup(const IImageSourceOwner* Owner, int Count);
    virtual ~TCustomImagesGroup() = default;

    // The source of the owning control, or none when it has no images.
    TImageSource* GetImageSource(const QString& PropertyName) const;
    int Count() const { return static_cast<int>(m_names.size()); }
    // EImagesGroupError for an index outside 0 .. Count - 1.
    const QString& Name(int Index) const;
    void SetName(int Index, const QString& Value);
    // Some name equals ImageID exactly (letter case counts).
    bool Contains(const QString& ImageID) const;
    bool IsEmpty() const;
    // Copies every name; this group takes the source's count.
    void Assign(const TCustomImagesGroup& Source);

private:
    void check(int index) const;

    const IImageSourceOwner* m_owner;
    std::vector<QString> m_names;
};

// A button's pictures per state.
class TButtonImages : public TCustomImagesGroup {
public:
    enum { UpIndex, DownIndex, OverIndex, MaskIndex, DisabledIndex, ImageCount };
    explicit TButtonImages(const IImageSourceOwner* Owner) : TCustomImagesGroup(Owner, ImageCount) {}
    const QString& Up() const { return Name(UpIndex); }
    const QString& Down() const { return Name(DownIndex); }
    const QString& Over() const { return Name(OverIndex); }
    const QString& Mask() const { return Name(MaskIndex); }
    const QString& Disabled() const { return Name(DisabledIndex); }
    void SetUp(const QString& Value) { SetName(UpIndex, Value); }
    void SetDown(const QString& Value) { SetName(DownIndex, Value); }
    void SetOver(const QString& Value) { SetName(OverIndex, Value); }
    void SetMask(const QString& Value) { SetName(MaskIndex, Value); }
    void SetDisabled(const QString& Value) { SetName(DisabledIndex, Value); }
};

// A panel's frame: four corners and four edges.
class TBorderImages : public TCustomImagesGroup {
public:
    enum { TopLeftIndex, TopRightIndex, BottomLeftIndex, BottomRightIndex, LeftIndex, TopIndex, RightIndex,
           BottomIndex, ImageCount };
    explicit TBorderImages(const IImageSourceOwner* Owner) : TCustomImagesGroup(Owner, ImageCount) {}
    const QString& TopLeft() const { return Name(TopLeftIndex); }
    const QString& TopRight() const { return Name(TopRightIndex); }
    const QString& BottomLeft() const { return Name(BottomLeftIndex); }
    const QString& BottomRight() const { return Name(BottomRightIndex); }
    const QString& Left() const { return Name(LeftIndex); }
    const QString& Top() const { return Name(TopIndex); }
    const QString& Right() const { return Name(RightIndex); }
    const QString& Bottom() const { return Name(BottomIndex); }
};

}  // namespace skin
