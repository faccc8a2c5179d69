// TPictureGallery: a strip of pictures that scrolls slowly to the left like
// a ticker and starts again with the first picture after the last. Each
// picture is scaled to the strip's height, framed and followed by a margin;
// with alpha blending on, the strip fades out towards both edges. The
// picture under the mouse shows its caption (markup text) in a band below
// the strip; a click reports the picture's index.
//
// The pictures live in an image source; the gallery keeps their names,
// captions and thumbnails. Thumbnails are made when a picture is first
// drawn at the strip's height and reused at every tick; only the
// thumbnails of the pictures on show are kept once many have been made, so
// a strip of thousands of pictures holds few of them.
#pragma once

#include "skin/alpha_blend_options.h"
#include "skin/flash_control.h"
#include "skin/image_source.h"
#include "skin/images_group.h"

#include <QBasicTimer>
#include <QCursor>
#include <QImage>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gallery {

class TPictureGallery;
class TPictureGalleryItems;

// The gallery's alpha settings: those of every skinned picture, and the
// widths of the faded edges.
class TPictureGalleryAplhaBlendOptions : public skin::TAplhaBlendOptions {
public:
    int LeftBlendSpace() const { return m_left; }
    int RightBlendSpace() const { return m_right; }
    void SetLeftBlendSpace(int Value) { set(m_left, Value); }
    void SetRightBlendSpace(int Value) { set(m_right, Value); }
    void Assign(const TPictureGalleryAplhaBlendOptions& Source);

private:
    int m_left = 0;
    int m_right = 0;
};

// One picture of the strip.
class TPictureGalleryItem : public skin::IImageSourceOwner {
public:
    explicit TPictureGalleryItem(TPictureGalleryItems* Collection);
    ~TPictureGalleryItem();
    TPictureGalleryItem(const TPictureGalleryItem&) = delete;
    TPictureGalleryItem& operator=(const TPictureGalleryItem&) = delete;

    // The caption; may carry markup.
    QString Text() const { return m_text; }
    void SetText(const QString& Value);
    // The image ID in the gallery's image source.
    QString Image() const { return m_image; }
    void SetImage(const QString& Value);
    int Tag = 0;
    // Free for the user: the gallery window keeps a company id here.
    int Data = 0;

    // The picture at the strip's height (device pixels); null until made.
    const QImage& Thumbnail() const { return m_thumbnail; }
    // Its width in logical pixels.
    int ThumbnailWidth() const { return m_thumbWidth; }
    // Copies Text, Tag, Data, Image and the thumbnail.
    void Assign(const TPictureGalleryItem& Source);
    int Index() const;

    skin::TImageSource* GetImageSource(const QString& PropertyName) const override;

private:
    friend class TPictureGallery;
    void dropThumbnail();

    TPictureGalleryItems* m_collection;
    QString m_text;
    QString m_image;
    QImage m_thumbnail;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;  // logical; the ThumbHeight it was made for
};

// The pictures, in strip order.
class TPictureGalleryItems {
public:
    explicit TPictureGalleryItems(TPictureGallery* Gallery) : m_gallery(Gallery) {}
    ~TPictureGalleryItems();

    TPictureGallery* Gallery() const { return m_gallery; }
    // A new item at the end.
    TPictureGalleryItem* Add();
    int Count() const { return static_cast<int>(m_items.size()); }
    TPictureGalleryItem* Item(int Index) const;
    TPictureGalleryItem* operator[](int Index) const { return Item(Index); }
    void Delete(int Index);
    void Clear();
    // Changes between these repaint the gallery once, at the end.
    void BeginUpdate();
    void EndUpdate();
    int IndexOf(const TPictureGalleryItem* Item) const;

private:
    friend class TPictureGalleryItem;
    void Changed();

    TPictureGallery* m_gallery;
    std::vector<std::unique_ptr<TPictureGalleryItem>> m_items;
    int m_updateCount = 0;
    bool m_changedInUpdate = false;
};

class TPictureGallery : public skin::TFlashControl, public skin::IImageSourceClient {
    Q_OBJECT
public:
    // One entry per picture drawn by the last paint.
    struct THit {
        int Left;
        int Right;
        int Index;
        friend bool operator==(const THit&, const THit&) = default;
    };
    // Beyond this many thumbnails only those on show are kept.
    static constexpr int MaxKeptThumbnails = 256;

    explicit TPictureGallery(QWidget* Parent = nullptr);
    ~TPictureGallery() override;

    skin::TImageSource* ImageSource() const { return m_source; }
    void SetImageSource(skin::TImageSource* Value);
    QCursor PictureCursor() const { return m_pictureCursor; }
    void SetPictureCursor(const QCursor& Value) { m_pictureCursor = Value; }
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& Value);
    std::uint8_t BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(std::uint8_t Value);
    TPictureGalleryAplhaBlendOptions& AplhaBlendOptions() { return m_blend; }
    const TPictureGalleryAplhaBlendOptions& AplhaBlendOptions() const { return m_blend; }
    std::uint8_t PicMargin() const { return m_picMargin; }
    void SetPicMargin(std::uint8_t Value);
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool Value);
    TPictureGalleryItems& Pictures() { return m_pictures; }
    const TPictureGalleryItems& Pictures() const { return m_pictures; }
    // Scrolling on: a timer of SpeedTime milliseconds moves the strip.
    bool Active() const { return m_active; }
    void SetActive(bool Value);
    int SpeedTime() const { return m_speedTime; }
    void SetSpeedTime(int Value);
    // Pixels to the left per tick; negative moves right, 0 stands still.
    int SpeedStep() const { return m_speedStep; }
    void SetSpeedStep(int Value) { m_speedStep = Value; }
    bool DrawCycled() const { return m_drawCycled; }
    void SetDrawCycled(bool Value);
    // The caption's colour.
    QColor CaptionColor() const { return m_captionColor; }
    void SetCaptionColor(const QColor& Value);

    // Left-button click released on the picture it was pressed on (-1: empty space).
    std::function<void(TPictureGallery* Sender, int ImageId)> OnClickGallery;
    std::function<void(TPictureGallery* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                       int ImageId)>
        OnMouseDownOnGallery;
    std::function<void(TPictureGallery* Sender, Qt::KeyboardModifiers Shift, int X, int Y, int ImageId)>
        OnMouseMoveOnGallery;
    std::function<void(TPictureGallery* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                       int ImageId)>
        OnMouseUpOnGallery;
    std::function<void(TPictureGallery* Sender)> OnDblClickOnGallery;
    std::function<void(TPictureGallery* Sender, int PictureIndex)> OnMouseEnterPicture;
    std::function<void(TPictureGallery* Sender, int PictureIndex)> OnMouseLeavePicture;

    // Height of the pictures: the control less half the frame and the caption band.
    int ThumbHeight() const;
    // Scales the item's image to ThumbHeight (its thumbnail; none without an image).
    void MakeThumbnail(TPictureGalleryItem& Item, const QString& ImageID);
    void RebuildThumbnails();
    // Draws picture Index at X with its frame; returns its width.
    int DrawPicture(QPainter& Canvas, int Index, int X);
    // The picture at (X, Y) as the last paint placed them, or -1.
    int HitTest(int X, int Y) const;
    // The width a picture takes at ThumbHeight.
    int ScaledWidth(int Index) const;
    // One tick of the timer: the strip moves by SpeedStep and the picture
    // under the pointer is found again.
    void TimerTick();

    // State, for the owner and the tests.
    int StartIndex() const { return m_startIndex; }
    int StartOffset() const { return m_startOffset; }
    const std::vector<THit>& HitList() const { return m_hitList; }
    int HotIndex() const { return m_hotIndex; }
    int CaptionHeight() const { return m_captionHeight; }
    const QImage& BlendBuffer() const { return m_blendBuffer; }
    // The fade of each column at the last paint with blending (255 opaque).
    const std::vector<std::uint8_t>& Mask() const { return m_mask; }
    bool TimerRunning() const { return m_timer.isActive(); }
    int KeptThumbnails() const { return m_keptThumbnails; }

    void ImageChanged(skin::TImageSource* Source, const QString& ImageID) override;

protected:
    void PaintContent() override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    friend class TPictureGalleryItem;
    friend class TPictureGalleryItems;
    void ItemDestroyed();
    void HotChanged(int Index);
    void EnterPicture();
    void LeavePicture();
    void thumbnailMade(bool made);
    void dropHiddenThumbnails();
    void fade();

    QPointer<skin::TImageSource> m_source;
    QCursor m_pictureCursor;
    QCursor m_savedCursor;
    QColor m_borderColor = QColor(0xFF, 0xFF, 0xFF);
    QColor m_captionColor = QColor(0, 0, 0);
    std::uint8_t m_borderWidth = 1;
    TPictureGalleryAplhaBlendOptions m_blend;
    std::uint8_t m_picMargin = 10;
    bool m_showCaption = true;
    TPictureGalleryItems m_pictures;
    bool m_active = false;
    int m_speedTime = 50;
    int m_speedStep = 1;
    bool m_drawCycled = true;

    int m_startIndex = 0;
    int m_startOffset = 0;
    std::vector<THit> m_hitList;
    int m_downIndex = -1;
    int m_hotIndex = -1;
    int m_captionHeight = 0;
    QImage m_blendBuffer;
    std::vector<std::uint8_t> m_mask;
    QBasicTimer m_timer;
    int m_keptThumbnails = 0;
    bool m_destroying = false;
};

}  // namespace gallery
