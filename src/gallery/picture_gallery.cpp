/*
 * Draws a horizontally scrolling strip of thumbnails with an optional caption line and optional
 * alpha-faded edges. TPictureGalleryItems owns the items and turns their changes into repaints,
 * batched between BeginUpdate and EndUpdate. Each item holds a thumbnail that the gallery makes
 * lazily from its TImageSource at the current strip height, counted in m_keptThumbnails. A timer
 * moves m_startOffset by m_speedStep; PaintContent walks from m_startIndex across the width,
 * filling m_hitList for HitTest and a column mask for the fade. Mouse events map positions through
 * HitTest to item indices for the On… callbacks.
 */
#include "gallery/picture_gallery.h"

#include "platform/pictures/picture_decoder.h"
#include "skin/alpha_blend.h"
#include "skin/markup_text.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gallery {

// ---------------------------------------------------------------- options

void TPictureGalleryAplhaBlendOptions::Assign(const TPictureGalleryAplhaBlendOptions& Source) {
    // The edge widths are copied before the base Assign, so OnChange already sees the new values.
    m_left = Source.m_left;
    m_right = Source.m_right;
    TAplhaBlendOptions::Assign(Source);  // tells OnChange once
}

// ---------------------------------------------------------------- item

TPictureGalleryItem::TPictureGalleryItem(TPictureGalleryItems* Collection) : m_collection(Collection) {}

// dropThumbnail first, so the gallery's thumbnail count goes down; ItemDestroyed then resets the
// scroll position, which may refer to this item.
TPictureGalleryItem::~TPictureGalleryItem() {
    dropThumbnail();
    if (m_collection && m_collection->Gallery())
        m_collection->Gallery()->ItemDestroyed();
}

void TPictureGalleryItem::SetText(const QString& Value) {
    if (m_text == Value)
        return;
    m_text = Value;
    if (m_collection)
        m_collection->Changed();
}

void TPictureGalleryItem::SetImage(const QString& Value) {
    m_image = Value;
    // The thumbnail is made when the picture is first drawn, at the height
    // the strip has then.
    dropThumbnail();
    if (m_collection)
        m_collection->Changed();
}

// Only a held thumbnail lowers the gallery's count, so a second call does nothing; every
// thumbnailMade(true) is matched by one thumbnailMade(false).
void TPictureGalleryItem::dropThumbnail() {
    if (m_thumbnail.isNull())
        return;
    m_thumbnail = QImage();
    m_thumbWidth = 0;
    m_thumbHeight = 0;
    if (m_collection && m_collection->Gallery())
        m_collection->Gallery()->thumbnailMade(false);
}

// Wrapped in BeginUpdate and EndUpdate so the gallery repaints once at the end. A thumbnail of
// Source is taken over only when it has one, and it is counted as one made here.
void TPictureGalleryItem::Assign(const TPictureGalleryItem& Source) {
    if (m_collection)
        m_collection->BeginUpdate();
    m_text = Source.m_text;
    Tag = Source.Tag;
    Data = Source.Data;
    m_image = Source.m_image;
    dropThumbnail();
    if (!Source.m_thumbnail.isNull()) {
        m_thumbnail = Source.m_thumbnail;
        m_thumbWidth = Source.m_thumbWidth;
        m_thumbHeight = Source.m_thumbHeight;
        if (m_collection && m_collection->Gallery())
            m_collection->Gallery()->thumbnailMade(true);
    }
    if (m_collection) {
        m_collection->Changed();
        m_collection->EndUpdate();
    }
}

// A linear search in the collection; -1 for an item outside any collection.
int TPictureGalleryItem::Index() const { return m_collection ? m_collection->IndexOf(this) : -1; }

// Only the property "Image", in any case, has a source: the gallery's current one.
skin::TImageSource* TPictureGalleryItem::GetImageSource(const QString& PropertyName) const {
    if (PropertyName.compare(QLatin1String("Image"), Qt::CaseInsensitive) != 0 || !m_collection ||
        !m_collection->Gallery())
        return nullptr;
    return m_collection->Gallery()->ImageSource();
}

// ---------------------------------------------------------------- items

TPictureGalleryItems::~TPictureGalleryItems() { m_items.clear(); }

// The new item belongs to this collection, which destroys it in Delete, Clear or its own
// destructor.
TPictureGalleryItem* TPictureGalleryItems::Add() {
    m_items.push_back(std::make_unique<TPictureGalleryItem>(this));
    Changed();
    return m_items.back().get();
}

TPictureGalleryItem* TPictureGalleryItems::Item(int Index) const {
    if (Index < 0 || Index >= Count())
        return nullptr;
    return m_items[static_cast<std::size_t>(Index)].get();
}

// Indices out of range are ignored.
void TPictureGalleryItems::Delete(int Index) {
    if (Index < 0 || Index >= Count())
        return;
    // Out of the list first: the item's destructor tells the gallery, which
    // must not find it any more.
    std::unique_ptr<TPictureGalleryItem> gone = std::move(m_items[static_cast<std::size_t>(Index)]);
    m_items.erase(m_items.begin() + Index);
    gone.reset();
    Changed();
}

// Swapped out before destruction for the same reason as in Delete. Changed inside the update only
// sets a flag; EndUpdate turns it into one repaint.
void TPictureGalleryItems::Clear() {
    if (m_items.empty())
        return;
    BeginUpdate();
    std::vector<std::unique_ptr<TPictureGalleryItem>> gone;
    gone.swap(m_items);
    gone.clear();
    Changed();
    EndUpdate();
}

void TPictureGalleryItems::BeginUpdate() { ++m_updateCount; }

// Only the outermost EndUpdate repaints, and only if Changed was called meanwhile. E.g. Begin,
// Begin, Changed, End (count 1, nothing), End (count 0, repaint); an unmatched EndUpdate at 0 does
// nothing.
void TPictureGalleryItems::EndUpdate() {
    if (m_updateCount > 0 && --m_updateCount == 0 && std::exchange(m_changedInUpdate, false))
        Changed();
}

int TPictureGalleryItems::IndexOf(const TPictureGalleryItem* Item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == Item)
            return static_cast<int>(i);
    return -1;
}

// Inside an update the change is only noted; otherwise the gallery is asked to repaint.
void TPictureGalleryItems::Changed() {
    if (m_updateCount > 0) {
        m_changedInUpdate = true;
        return;
    }
    if (m_gallery)
        m_gallery->update();
}

// ---------------------------------------------------------------- gallery

TPictureGallery::TPictureGallery(QWidget* Parent) : skin::TFlashControl(Parent), m_pictures(this) {
    resize(350, 75);
    setMouseTracking(true);
    // Any change of the blend options drops every thumbnail, because premultiplying in
    // MakeThumbnail depends on them.
    m_blend.OnChange = [this] { RebuildThumbnails(); };
}

// m_destroying is set first, so SetImageSource skips update and ItemDestroyed keeps the scroll
// position while the items are cleared.
TPictureGallery::~TPictureGallery() {
    m_destroying = true;
    m_timer.stop();
    SetImageSource(nullptr);
    m_pictures.Clear();
}

// Registers this gallery as a client of the new source and, through destroyed, forgets a source
// that goes away before the gallery; disconnect removes the connection to the old one.
void TPictureGallery::SetImageSource(skin::TImageSource* Value) {
    if (m_source == Value)
        return;
    if (m_source) {
        m_source->RemoveClient(this);
        disconnect(m_source, nullptr, this, nullptr);
    }
    m_source = Value;
    if (Value) {
        Value->AddClient(this);
        connect(Value, &QObject::destroyed, this, [this] { SetImageSource(nullptr); });
    }
    if (!m_destroying)
        update();
}

void TPictureGallery::SetBorderColor(const QColor& Value) {
    m_borderColor = Value;
    update();
}

void TPictureGallery::SetBorderWidth(std::uint8_t Value) {
    m_borderWidth = Value;
    update();
}

void TPictureGallery::SetPicMargin(std::uint8_t Value) {
    m_picMargin = Value;
    update();
}

void TPictureGallery::SetShowCaption(bool Value) {
    m_showCaption = Value;
    update();
}

void TPictureGallery::SetDrawCycled(bool Value) {
    m_drawCycled = Value;
    update();
}

void TPictureGallery::SetCaptionColor(const QColor& Value) {
    m_captionColor = Value;
    update();
}

// std::max keeps the interval at least 1 ms; a timer already running keeps its interval.
void TPictureGallery::SetActive(bool Value) {
    m_active = Value;
    if (Value) {
        if (!m_timer.isActive())
            m_timer.start(std::max(1, m_speedTime), this);
    } else {
        m_timer.stop();
    }
}

void TPictureGallery::SetSpeedTime(int Value) {
    if (m_speedTime == Value)
        return;
    m_speedTime = Value;
    if (m_active) {
        m_timer.stop();
        m_timer.start(std::max(1, m_speedTime), this);
    }
}

// E.g. height 75, border 4 and caption 18 give 75 - 2 - 18 = 55; odd borders round down in the
// halving.
int TPictureGallery::ThumbHeight() const { return height() - m_borderWidth / 2 - m_captionHeight; }

// Keeps the aspect ratio at ThumbHeight: an image 200 by 100 at height 55 gives round(200 × 0.55)
// = 110. Without an item image or a source the picture is a square as wide as it is high.
int TPictureGallery::ScaledWidth(int Index) const {
    const TPictureGalleryItem* item = m_pictures.Item(Index);
    const int th = ThumbHeight();
    if (!item || item->Image().isEmpty() || !m_source)
        return th;
    const int w = m_source->GetImageWidth(item->Image()), h = m_source->GetImageHeight(item->Image());
    // An image the source does not have would divide by zero: it is drawn
    // as the black square of an item without an image.
    if (w <= 0 || h <= 0)
        return th;
    return static_cast<int>(std::nearbyint(w * (static_cast<double>(th) / h)));
}

void TPictureGallery::thumbnailMade(bool made) { m_keptThumbnails += made ? 1 : -1; }

// The old thumbnail is dropped first, so every early return leaves the item without one and
// DrawPicture draws a black box instead.
void TPictureGallery::MakeThumbnail(TPictureGalleryItem& Item, const QString& ImageID) {
    Item.dropThumbnail();
    if (ImageID.isEmpty() || !m_source)
        return;
    const int th = ThumbHeight();
    const int iw = m_source->GetImageWidth(ImageID), ih = m_source->GetImageHeight(ImageID);
    if (th <= 0 || iw <= 0 || ih <= 0)
        return;
    const int tw = static_cast<int>(std::nearbyint(iw * (static_cast<double>(th) / ih)));
    const qreal ratio = devicePixelRatioF();
    // Device pixels: width 110 and height 55 at ratio 2 give a 220 by 110 image, at least 1 by 1.
    const QSize pixels(std::max(1, static_cast<int>(std::lround(tw * ratio))),
                       std::max(1, static_cast<int>(std::lround(th * ratio))));
    // A sliver thousands of times wider than high is not worth the memory.
    if (tw <= 0 || pixels.width() > pictures::MaxPictureSide || pixels.height() > pictures::MaxPictureSide)
        return;
    QImage thumbnail;
    const skin::TGraphic* graphic = m_source->GetImage(ImageID);
    const QImage full = graphic ? graphic->ToImage() : QImage();
    if (!full.isNull()) {
        // Scaled smoothly: the source's own stretch takes the nearest pixel,
        // which makes small pictures blocky at the strip's height.
        thumbnail = full.convertToFormat(QImage::Format_ARGB32)
                        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    } else {
        // When the source yields no QImage, it draws the picture into a transparent buffer; the
        // ratio is set before painting so the logical rectangle fills the whole buffer.
        thumbnail = QImage(pixels, QImage::Format_ARGB32);
        thumbnail.fill(0);
        thumbnail.setDevicePixelRatio(ratio);
        QPainter canvas(&thumbnail);
        m_source->DrawImage(ImageID, canvas, QRect(0, 0, tw, th));
    }
    // Set again after scaling, since scaled returns an image with ratio 1.
    thumbnail.setDevicePixelRatio(ratio);
    // Per-pixel blending expects premultiplied colours; they are converted once here unless the
    // options say the source's colours are premultiplied already.
    if (m_blend.AplhaBlendEnabled() && m_blend.UsePerPixelAlpha() && !m_blend.PerPixelAplhaIsPremultiplied())
        skin::PremultiplyBitmap(thumbnail);
    Item.m_thumbnail = std::move(thumbnail);
    Item.m_thumbWidth = tw;
    Item.m_thumbHeight = th;
    thumbnailMade(true);
}

// Dropped for every item; each is made again on its next draw.
void TPictureGallery::RebuildThumbnails() {
    // Made again, at the current height, when next drawn.
    for (int i = 0; i < m_pictures.Count(); ++i)
        m_pictures.Item(i)->dropThumbnail();
    update();
}

// An empty ImageID stands for every image, so all thumbnails are dropped.
void TPictureGallery::ImageChanged(skin::TImageSource*, const QString& ImageID) {
    for (int i = 0; i < m_pictures.Count(); ++i) {
        TPictureGalleryItem* item = m_pictures.Item(i);
        if (ImageID.isEmpty() || item->Image() == ImageID)
            item->dropThumbnail();
    }
    update();
}

// Returns the width drawn, which PaintContent adds to x. The thumbnail is remade when missing or
// made at another height, e.g. after a resize or after the caption is switched on or off.
int TPictureGallery::DrawPicture(QPainter& Canvas, int Index, int X) {
    TPictureGalleryItem* item = m_pictures.Item(Index);
    const int th = ThumbHeight();
    int w = th;
    bool drawn = false;
    if (item && !item->Image().isEmpty() && m_source) {
        if (item->m_thumbnail.isNull() || item->m_thumbHeight != th)
            MakeThumbnail(*item, item->Image());
        if (!item->m_thumbnail.isNull()) {
            const QImage& thumbnail = item->m_thumbnail;
            w = item->m_thumbWidth;
            if (m_blend.AplhaBlendEnabled() && m_blend.UsePerPixelAlpha())
                skin::AlphaBlendBlt(Canvas, X, 0, w, item->m_thumbHeight, thumbnail, 0, 0, thumbnail.width(),
                                    thumbnail.height(), skin::MakeBlendFunction(255, true));
            else
                skin::StretchCopy(Canvas, QRect(X, 0, w, item->m_thumbHeight), thumbnail, thumbnail.rect());
            drawn = true;
        } else {
            w = ScaledWidth(Index);
        }
    }
    if (!drawn && w > 0 && th > 0)
        Canvas.fillRect(QRect(X, 0, w, th), Qt::black);
    // The frame: BorderWidth pixels inside the picture's rectangle.
    const int b = std::min<int>({m_borderWidth, w, th});
    if (b > 0) {
        Canvas.fillRect(QRect(X, 0, w, b), m_borderColor);
        Canvas.fillRect(QRect(X, th - b, w, b), m_borderColor);
        Canvas.fillRect(QRect(X, 0, b, th), m_borderColor);
        Canvas.fillRect(QRect(X + w - b, 0, b, th), m_borderColor);
    }
    return w;
}

// Strict bounds: the margin columns between pictures hit nothing, and neither does the caption
// band.
int TPictureGallery::HitTest(int X, int Y) const {
    if (Y >= height() - m_captionHeight)
        return -1;
    for (const THit& hit : m_hitList)
        if (hit.Left < X && X < hit.Right)
            return hit.Index;
    return -1;
}

void TPictureGallery::PaintContent() {
    QPainter* canvas = DrawingCanvas();
    // Cleared first, so an empty strip has no hits left from an earlier paint.
    m_hitList.clear();
    const int count = m_pictures.Count();
    if (!canvas || count == 0)
        return;
    const int w = width(), h = height();
    // The height of "Wg" in the caption font: the font's full height.
    m_captionHeight = m_showCaption ? QFontMetrics(font()).height() + 2 : 0;

    const bool blending = m_blend.AplhaBlendEnabled();
    std::optional<QPainter> blendCanvas;
    // With blending, pictures go into an ARGB buffer at device resolution, cleared to transparent
    // on each paint and reallocated only when size or format changes.
    if (blending) {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)));
        if (m_blendBuffer.size() != pixels || m_blendBuffer.format() != QImage::Format_ARGB32)
            m_blendBuffer = QImage(pixels, QImage::Format_ARGB32);
        m_blendBuffer.setDevicePixelRatio(ratio);
        m_blendBuffer.fill(0);
        blendCanvas.emplace(&m_blendBuffer);
    }
    QPainter& target = blending ? *blendCanvas : *canvas;
    // One byte per logical column, 255 where a picture is; gaps and the area after the last
    // picture are set to 0.
    m_mask.assign(static_cast<std::size_t>(std::max(w, 0)), 255);

    // Moving right, the pictures before the start come in from the left.
    if (m_startIndex < 0 || m_startIndex >= count)
        m_startIndex = 0;
    // A positive offset means the strip has moved right past its start: step back one picture at a
    // time, wrapping to the last, until the offset is 0 or below. E.g. offset 30 and a previous
    // picture 110 wide with margin 5 give offset -85.
    while (m_startOffset > 0) {
        m_startIndex = m_startIndex > 0 ? m_startIndex - 1 : count - 1;
        const int step = ScaledWidth(m_startIndex) + m_picMargin;
        if (step <= 0) {
            m_startOffset = 0;
            break;
        }
        m_startOffset -= step;
    }

    int x = m_startOffset, i = m_startIndex;
    while (x < w) {
        if (i >= count) {
            if (!m_drawCycled) {
                // Without cycling, everything right of the last picture is masked out.
                std::fill(m_mask.begin() + std::max(x, 0), m_mask.end(), std::uint8_t(0));
                break;
            }
            i = 0;
        }
        const int pw = DrawPicture(target, i, x);
        m_hitList.push_back({x, x + pw, i});
        x += pw + m_picMargin;
        // Past the right edge the trailing margin is not masked.
        if (x > w)
            break;
        for (int c = std::max(x - m_picMargin, 0); c < std::min(x, w); ++c)
            m_mask[static_cast<std::size_t>(c)] = 0;
        ++i;
        // A picture wholly off the left becomes the new start, so later paints skip it. E.g. x
        // -120 and a picture 110 wide with margin 5 leave x at -5, and the next picture starts at
        // offset -5.
        if (x < 0) {
            m_startOffset = x;
            m_startIndex = i >= count ? 0 : i;
        }
        if (pw + m_picMargin <= 0)
            break;  // nothing would ever move on
    }

    if (blending) {
        // The buffer's painter must end before fade writes into its pixels.
        blendCanvas.reset();
        fade();
        skin::TBlendFunction blend = skin::MakeBlendFunction(m_blend.SourceConstantAlpha(), true);
        skin::AlphaBlendBlt(*canvas, 0, 0, w, h, m_blendBuffer, 0, 0, m_blendBuffer.width(), m_blendBuffer.height(),
                            blend);
    }

    // The caption goes straight on the real canvas, after the blend, so it is never faded.
    if (m_showCaption && m_hotIndex >= 0 && m_hotIndex < count) {
        canvas->save();
        canvas->setFont(font());
        canvas->setPen(m_captionColor);
        canvas->setBrush(Qt::NoBrush);
        QRect band(0, h - m_captionHeight + 1, w, m_captionHeight - 1);
        skin::DrawMarkupText(*canvas, m_pictures.Item(m_hotIndex)->Text(), band, false,
                             skin::DT_SINGLELINE | skin::DT_VCENTER);
        canvas->restore();
    }
    // Above MaxKeptThumbnails, thumbnails of pictures not drawn in this paint are dropped; they
    // are made again when they come back into view.
    if (m_keptThumbnails > MaxKeptThumbnails)
        dropHiddenThumbnails();
}

// The mask's fades at both edges, written into the alpha of the strip's
// rows; the fade zones premultiplied for the blend.
void TPictureGallery::fade() {
    // Ramps the mask from 0 at the edge: with a left space of 20, column 10 gets 10 × 255 / 20 =
    // 127. Columns already at 0 stay 0.
    const int w = width(), h = height();
    if (w <= 0)
        return;
    const int left = m_blend.LeftBlendSpace(), right = m_blend.RightBlendSpace();
    if (left > 0)
        for (int c = 0; c <= std::min(left, w - 1); ++c)
            if (m_mask[static_cast<std::size_t>(c)] != 0)
                m_mask[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c * 255 / left);
    if (right > 0)
        for (int c = w - 1; c >= std::max(w - 1 - right, 0); --c)
            if (m_mask[static_cast<std::size_t>(c)] != 0)
                m_mask[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((w - 1 - c) * 255 / right);

    // The buffer is in device pixels: each logical column covers ratio of them.
    const qreal ratio = m_blendBuffer.devicePixelRatio();
    const int columns = m_blendBuffer.width();
    // Rows of the caption band are left out, so they keep the alpha of 0 from the clearing fill.
    const int rows = std::min(m_blendBuffer.height(), static_cast<int>(std::lround((h - m_captionHeight) * ratio)));
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(columns));
    // Each device column takes the mask of its logical column: at ratio 2, device columns 6 and 7
    // both take mask[3].
    for (int dc = 0; dc < columns; ++dc)
        alpha[static_cast<std::size_t>(dc)] =
            m_mask[static_cast<std::size_t>(std::min(static_cast<int>(dc / ratio), w - 1))];
    for (int y = 0; y < rows; ++y) {
        uchar* line = m_blendBuffer.scanLine(y);
        for (int dc = 0; dc < columns; ++dc)
            line[4 * dc + 3] = alpha[static_cast<std::size_t>(dc)];
    }
    if (rows <= 0)
        return;
    const auto device = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    // The premultiplied ranges are the two fade zones, converted to device columns.
    skin::PremultiplyRect(m_blendBuffer, 0, 0, device(std::min(left, w - 1) + 1) - 1, rows - 1);
    skin::PremultiplyRect(m_blendBuffer, device(std::max(w - right, 0)), 0, columns - 1, rows - 1);
}

// Thumbnails of items missing from this paint's hit list are dropped.
void TPictureGallery::dropHiddenThumbnails() {
    std::vector<char> shown(static_cast<std::size_t>(m_pictures.Count()), 0);
    for (const THit& hit : m_hitList)
        if (hit.Index >= 0 && hit.Index < m_pictures.Count())
            shown[static_cast<std::size_t>(hit.Index)] = 1;
    for (int i = 0; i < m_pictures.Count(); ++i)
        if (!shown[static_cast<std::size_t>(i)])
            m_pictures.Item(i)->dropThumbnail();
}

// Indices may have shifted, so scrolling starts over from the first picture.
void TPictureGallery::ItemDestroyed() {
    if (m_destroying)
        return;
    m_startIndex = 0;
    m_startOffset = 0;
}

// ---------------------------------------------------------------- timer and mouse

void TPictureGallery::TimerTick() {
    // An empty strip keeps its place and is not repainted.
    if (m_speedStep == 0 || m_pictures.Count() == 0)
        return;
    // A negative step moves the strip right, and PaintContent then brings pictures in from the
    // left.
    m_startOffset -= m_speedStep;
    const QPoint at = mapFromGlobal(QCursor::pos());
    // Only a pointer over the control has a picture under it.
    HotChanged(rect().contains(at) ? HitTest(at.x(), at.y()) : -1);
    update();
}

void TPictureGallery::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() == m_timer.timerId()) {
        TimerTick();
        return;
    }
    skin::TFlashControl::timerEvent(Event);
}

// The old picture is left before the new one is entered, so OnMouseLeavePicture gets the old
// index.
void TPictureGallery::HotChanged(int Index) {
    if (Index == m_hotIndex)
        return;
    if (m_hotIndex >= 0)
        LeavePicture();
    m_hotIndex = Index;
    if (m_hotIndex >= 0)
        EnterPicture();
    if (!m_active)
        update();  // the caption follows without the timer
}

void TPictureGallery::EnterPicture() {
    if (OnMouseEnterPicture)
        OnMouseEnterPicture(this, m_hotIndex);
    // Saved here and put back by LeavePicture.
    m_savedCursor = cursor();
    setCursor(m_pictureCursor);
}

void TPictureGallery::LeavePicture() {
    if (OnMouseLeavePicture)
        OnMouseLeavePicture(this, m_hotIndex);
    setCursor(m_savedCursor);
}

void TPictureGallery::mousePressEvent(QMouseEvent* Event) {
    Event->accept();
    const QPoint at = Event->position().toPoint();
    // Kept for mouseReleaseEvent, which treats a press and release on the same index as a click.
    m_downIndex = HitTest(at.x(), at.y());
    if (OnMouseDownOnGallery)
        OnMouseDownOnGallery(this, Event->button(), Event->modifiers(), at.x(), at.y(), m_downIndex);
}

void TPictureGallery::mouseMoveEvent(QMouseEvent* Event) {
    Event->accept();
    const QPoint at = Event->position().toPoint();
    HotChanged(HitTest(at.x(), at.y()));
    if (OnMouseMoveOnGallery)
        OnMouseMoveOnGallery(this, Event->modifiers(), at.x(), at.y(), m_hotIndex);
}

void TPictureGallery::mouseReleaseEvent(QMouseEvent* Event) {
    Event->accept();
    const QPoint at = Event->position().toPoint();
    const int index = HitTest(at.x(), at.y());
    // QPointer shows whether OnClickGallery destroyed the gallery; OnMouseUpOnGallery runs only if
    // it still exists.
    const QPointer<TPictureGallery> alive(this);
    // Also fires when press and release both hit no picture, with index -1.
    if (index == m_downIndex && Event->button() == Qt::LeftButton && OnClickGallery)
        OnClickGallery(this, index);
    if (alive && OnMouseUpOnGallery)
        OnMouseUpOnGallery(this, Event->button(), Event->modifiers(), at.x(), at.y(), index);
}

void TPictureGallery::mouseDoubleClickEvent(QMouseEvent* Event) {
    Event->accept();
    if (OnDblClickOnGallery)
        OnDblClickOnGallery(this);
}

void TPictureGallery::leaveEvent(QEvent* Event) {
    skin::TFlashControl::leaveEvent(Event);
    // Leaving the control clears the hot picture, restoring the cursor and calling
    // OnMouseLeavePicture.
    HotChanged(-1);
}

}  // namespace gallery
