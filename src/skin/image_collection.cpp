/*
 * Holds named images sorted by ID without regard to letter case; each item owns a graphic together
 * with its stored pixel size and point. Reading either decodes every record or, when LoadOnRequest
 * is set and the images do not travel with the form, keeps only each record's header. In that case
 * loaded() decodes the graphic from FileName the first time it is asked for. Size and point
 * queries use Find and never force that read, while GetImage, drawing and copying go through
 * loaded. Every change is broadcast by Changed to the registered clients and OnImageChanged, with
 * an empty ID standing for all images.
 */
#include "skin/image_collection.h"

#include "platform/pictures/picture_decoder.h"
#include "skin/alpha_bitmap.h"
#include "skin/alpha_blend.h"
#include "skin/graphic_registry.h"
#include "skin/skin_errors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>

namespace skin {

namespace {

// Case-insensitive, so "Close" and "close" are one ID; sorting, lookup and the duplicate check all
// use it.
int compareIds(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

std::string utf8(const QString& s) { return s.toStdString(); }

// SrcCopy, and any value not listed, fall back to plain source copying.
QPainter::CompositionMode compositionFor(TRasterOp rop) {
    switch (rop) {
    case TRasterOp::SrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case TRasterOp::SrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case TRasterOp::SrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case TRasterOp::NotSrcCopy: return QPainter::RasterOp_NotSource;
    case TRasterOp::SrcCopy: break;
    }
    return QPainter::CompositionMode_Source;
}

void transfer(QPainter& canvas, const QRect& dest, const QImage& source, const QRect& sourceRect, TRasterOp rop) {
    // A plain copy goes through StretchCopy; other raster ops set the composition mode only
    // between save and restore, so later drawing on the canvas keeps its mode.
    if (rop == TRasterOp::SrcCopy) {
        StretchCopy(canvas, dest, source, sourceRect);
        return;
    }
    canvas.save();
    canvas.setCompositionMode(compositionFor(rop));
    canvas.drawImage(QRectF(dest), source, QRectF(sourceRect));
    canvas.restore();
}

}  // namespace

// ---------------------------------------------------------------- item

void TImageCollectionItem::SetGraphic(std::unique_ptr<TGraphic> Graphic) {
    // A null graphic leaves Width and Height at their old values.
    m_graphic = std::move(Graphic);
    // Clearing the deferred flag keeps loaded() from replacing this graphic with the one in the
    // file.
    m_deferred = false;
    if (m_graphic) {
        // Width and Height are in device pixels; the collection converts them to a logical size
        // when asked.
        Width = m_graphic->PixelWidth();
        Height = m_graphic->PixelHeight();
    }
    bindGraphic();
}

void TImageCollectionItem::bindGraphic() {
    if (m_graphic && m_collection) {
        TImageCollection* collection = m_collection;
        // Captures the collection, not the item, and reports any change of the graphic as a change
        // of every image through the empty ID; items without a collection are left unwired.
        m_graphic->OnChange = [collection] { collection->Changed(QString()); };
    }
}

void TImageCollectionItem::Draw(QPainter& Canvas, const QRect& Rect) {
    if (m_graphic)
        m_graphic->Draw(Canvas, Rect);
}

void TImageCollectionItem::CopyToBitmap(QImage& Bitmap) {
    if (!m_graphic)
        return;
    // Sides are clamped to 0..MaxPictureSide, so a broken size cannot request a huge buffer.
    const int w = std::clamp(m_graphic->PixelWidth(), 0, pictures::MaxPictureSide);
    const int h = std::clamp(m_graphic->PixelHeight(), 0, pictures::MaxPictureSide);
    // The caller's format is kept unless its image is null, in which case ARGB32 is used.
    const QImage::Format format = Bitmap.isNull() ? QImage::Format_ARGB32 : Bitmap.format();
    QImage bitmap(w, h, format);
    bitmap.fill(0);
    // With the graphic's ratio set on the image, drawing into the logical rectangle fills every
    // pixel: 64 by 64 pixels at ratio 2 are drawn into a 32 by 32 rectangle.
    bitmap.setDevicePixelRatio(m_graphic->PixelRatio());
    if (!bitmap.isNull() && w > 0 && h > 0) {
        QPainter painter(&bitmap);
        m_graphic->Draw(painter, QRect(0, 0, m_graphic->Width(), m_graphic->Height()));
    }
    // Bitmap is replaced even when a side is zero, and then becomes a null image.
    Bitmap = bitmap;
}

void TImageCollectionItem::LoadFromStream(QIODevice& Stream) {
    TStreamReader reader(Stream);
    // Zeroed first, so an empty record leaves the item at 0 by 0 without a graphic.
    Width = 0;
    Height = 0;
    const std::int32_t recordSize = reader.ReadI32();
    if (recordSize == 0) {
        m_graphic.reset();
        m_deferred = false;
        return;
    }
    const QByteArray record = reader.Read(recordSize);  // EReadError when negative or past the end
    const TImageRecord r = ParseImageRecord(record);
    m_deferred = false;
    Width = r.Header.Width;
    Height = r.Header.Height;
    Point = QPoint(r.Header.PointX, r.Header.PointY);
    // The old graphic is dropped before decoding, so a failed record leaves the item without one
    // but with the header's size; m_deferred is already false, so the record is not retried.
    m_graphic.reset();
    std::unique_ptr<TGraphic> graphic = CreateGraphicForExtension(r.Extension);
    if (!graphic)
        throw EInvalidGraphic("Unknown picture file extension (." + utf8(r.Extension) + ")");
    // Compression 0 stores the graphic's bytes as they are, and 1 a deflated stream that must
    // inflate to exactly UncompressedSize bytes; any other value throws.
    if (r.Header.Compression == 0)
        graphic->LoadFromBytes(r.Payload);
    else if (r.Header.Compression == 1)
        graphic->LoadFromBytes(InflateExactly(r.Payload, r.Header.UncompressedSize));
    else
        throw EInvalidGraphic("Unknown compression of image data: " + std::to_string(r.Header.Compression));
    graphic->SetTransparent(r.Header.Transparent != 0);
    // A graphic takes the collection's pixel ratio at load time, and a later SetPixelRatio does
    // not change it.
    if (m_collection)
        graphic->SetPixelRatio(m_collection->PixelRatio());
    // The alpha settings exist only for TAlphaBitmap; other classes keep their defaults.
    if (auto* bitmap = dynamic_cast<TAlphaBitmap*>(graphic.get())) {
        bitmap->SetAlphaBlendEnabled(r.Header.AlphaBlendEnabled != 0);
        bitmap->SetConstantAlpha(r.Header.ConstantAlpha);
        bitmap->SetUsePerPixelAlpha(r.Header.UsePerPixelAlpha != 0);
        bitmap->SetPerPixelAlphaPremultiplied(r.Header.PerPixelAlphaPremultiplied != 0);
    }
    m_graphic = std::move(graphic);
    bindGraphic();
}

void TImageCollectionItem::SaveToStream(QIODevice& Stream) {
    if (!m_graphic) {
        WriteI32(Stream, 0);
        return;
    }
    TImageHeader h;
    h.Width = Width;
    h.Height = Height;
    h.PointX = Point.x();
    h.PointY = Point.y();
    h.Transparent = m_graphic->Transparent() ? 1 : 0;
    // Graphics that are not alpha bitmaps store a constant alpha of 255.
    h.ConstantAlpha = 255;
    if (const auto* bitmap = dynamic_cast<const TAlphaBitmap*>(m_graphic.get())) {
        h.AlphaBlendEnabled = bitmap->AlphaBlendEnabled() ? 1 : 0;
        h.ConstantAlpha = bitmap->ConstantAlpha();
        h.UsePerPixelAlpha = bitmap->UsePerPixelAlpha() ? 1 : 0;
        h.PerPixelAlphaPremultiplied = bitmap->PerPixelAlphaPremultiplied() ? 1 : 0;
    }
    const QByteArray saved = m_graphic->SaveToBytes();
    // UncompressedSize is taken before deflating, and InflateExactly checks it on reading.
    h.UncompressedSize = static_cast<std::uint32_t>(saved.size());
    // Only bitmap graphics are deflated, and only when the collection asks for it; other formats
    // are stored as saved.
    const bool compress = m_collection && m_collection->ZlibCompForBitmaps && m_graphic->IsBitmap();
    h.Compression = compress ? 1 : 0;
    const QByteArray record = BuildImageRecord(h, m_graphic->Extension(), compress ? Deflate(saved) : saved);
    // The size prefix is a signed 32-bit value, so larger records cannot be written.
    if (record.size() > std::numeric_limits<std::int32_t>::max())
        throw EImageCollectionError("Image is too large to store");
    WriteI32(Stream, static_cast<std::int32_t>(record.size()));
    WriteBytes(Stream, record);
}

// ---------------------------------------------------------------- collection

TImageCollection::TImageCollection(QObject* Parent) : TImageSource(Parent) {}

TImageCollection::~TImageCollection() {
    m_destroying = true;
    m_items.clear();  // clients are not told: they unregistered before
}

QString TImageCollection::ProgramPath(const QString& Name) {
    // Relative names resolve against the program's folder, or the current folder when no
    // application object exists, so "skins/main.dat" is looked up in that folder.
    if (QDir::isAbsolutePath(Name))
        return Name;
    const QString folder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(folder).filePath(Name);
}

std::vector<TImageCollection::Entry>::iterator TImageCollection::lowerBound(const QString& id) {
    // Binary search; it relies on m_items staying sorted by compareIds, which insert keeps by
    // inserting at this position.
    return std::lower_bound(m_items.begin(), m_items.end(), id,
                            [](const Entry& e, const QString& key) { return compareIds(e.id, key) < 0; });
}

TImageCollectionItem* TImageCollection::Find(const QString& ImageID) const {
    // The cast only reuses the non-const search; nothing is modified, and deferred graphics stay
    // unread.
    auto* self = const_cast<TImageCollection*>(this);
    auto it = self->lowerBound(ImageID);
    if (it == self->m_items.end() || compareIds(it->id, ImageID) != 0)
        return nullptr;
    return it->item.get();
}

TImageCollectionItem* TImageCollection::insert(const QString& id) {
    auto it = lowerBound(id);
    // IDs that differ only in letter case count as duplicates.
    if (it != m_items.end() && compareIds(it->id, id) == 0)
        throw EImageCollectionError("Image ID already exists: " + utf8(id));
    it = m_items.insert(it, Entry{id, std::make_unique<TImageCollectionItem>(this)});
    return it->item.get();
}

TImageCollectionItem* TImageCollection::Item(int Index) const {
    // Indices follow the sorted ID order, not the order of insertion; an index out of range yields
    // null.
    if (Index < 0 || Index >= Count())
        return nullptr;
    return m_items[static_cast<std::size_t>(Index)].item.get();
}

QString TImageCollection::ImageID(int Index) const {
    if (Index < 0 || Index >= Count())
        return {};
    return m_items[static_cast<std::size_t>(Index)].id;
}

TImageCollectionItem* TImageCollection::loaded(const QString& id) {
    auto it = lowerBound(id);
    if (it == m_items.end() || compareIds(it->id, id) != 0)
        return nullptr;
    TImageCollectionItem* item = it->item.get();
    // Only a deferred item that still has no graphic triggers the read, and loadDeferred throws
    // EImageCollectionError when the file cannot be opened.
    if (item->m_deferred && !item->m_graphic)
        loadDeferred(*item, it->id);
    return item;
}

void TImageCollection::loadDeferred(TImageCollectionItem& item, const QString& id) {
    // Deferred graphics are read from FileName, not from the stream the index came from.
    QFile file(ProgramPath(FileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EImageCollectionError("Cannot open file \"" + utf8(file.fileName()) + "\". " +
                                    utf8(file.errorString()));
    TStreamReader reader(file);
    ReadCollectionSignature(reader);
    // Cleared only after the file has opened: a failed open is retried on the next request, but a
    // missing ID is not.
    item.m_deferred = false;  // one look in the file, found or not
    const std::int32_t count = reader.ReadI32();
    for (std::int32_t i = 0; i < count; ++i) {
        const QString stored = ReadShortString(reader);
        // The stored ID is compared exactly; the caller passes the item's own ID as read from the
        // file, so the letter case matches.
        if (stored == id) {
            item.LoadFromStream(file);
            return;
        }
        const std::int32_t recordSize = reader.ReadI32();
        // Other records are skipped by their size prefix without being decoded.
        reader.Skip(recordSize);
    }
}

int TImageCollection::logical(const TImageCollectionItem& item, int pixels) const {
    const qreal ratio = item.Graphic() ? item.Graphic()->PixelRatio() : m_pixelRatio;
    // Rounded to the nearest value: 33 pixels at ratio 2 give 17. An item that is not loaded uses
    // the collection's ratio.
    return ratio == 1 ? pixels : static_cast<int>(std::lround(pixels / ratio));
}

void TImageCollection::SetPixelRatio(qreal Ratio) {
    // Non-positive and unchanged ratios are ignored; a change notifies every client with the empty
    // ID.
    if (Ratio <= 0 || Ratio == m_pixelRatio)
        return;
    m_pixelRatio = Ratio;
    Changed(QString());
}

int TImageCollection::GetImageWidth(const QString& ImageID) {
    const TImageCollectionItem* item = Find(ImageID);
    // Uses the stored size, so asking for it never reads a deferred graphic.
    return item ? logical(*item, item->Width) : 0;
}

int TImageCollection::GetImageHeight(const QString& ImageID) {
    const TImageCollectionItem* item = Find(ImageID);
    return item ? logical(*item, item->Height) : 0;
}

TPixelFormat TImageCollection::GetImagePixelFormat(const QString& ImageID) {
    const TImageCollectionItem* item = loaded(ImageID);
    // Graphics that are not bitmaps, and missing images, report pfCustom.
    if (!item || !item->Graphic() || !item->Graphic()->IsBitmap())
        return TPixelFormat::pfCustom;
    return item->Graphic()->PixelFormat();
}

TGraphic* TImageCollection::GetImage(const QString& ImageID) {
    TImageCollectionItem* item = loaded(ImageID);
    return item ? item->Graphic() : nullptr;
}

const TGraphicClass* TImageCollection::GetImageClass(const QString& ImageID) {
    const TGraphic* graphic = GetImage(ImageID);
    return graphic ? &graphic->Class() : nullptr;
}

QPoint TImageCollection::GetImagePoint(const QString& ImageID) {
    const TImageCollectionItem* item = Find(ImageID);
    return item ? item->Point : QPoint();
}

void TImageCollection::SetImagePoint(const QString& ImageID, const QPoint& Point) {
    if (TImageCollectionItem* item = Find(ImageID))
        item->Point = Point;
    Changed(ImageID);
}

bool TImageCollection::ImageExists(const QString& ImageID) { return Find(ImageID) != nullptr; }

void TImageCollection::GetImageIDs(QStringList& List) {
    List.clear();
    for (const Entry& e : m_items)
        List.append(e.id);
}

void TImageCollection::DrawImage(const QString& ImageID, QPainter& Canvas, const QRect& Rect) {
    if (TImageCollectionItem* item = loaded(ImageID))
        item->Draw(Canvas, Rect);
}

void TImageCollection::DrawImageAtOrigin(const QString& ImageID, QPainter& Canvas) {
    // Drawn at its logical size at the canvas origin.
    DrawImage(ImageID, Canvas, QRect(0, 0, GetImageWidth(ImageID), GetImageHeight(ImageID)));
}

void TImageCollection::CopyImageToBitmap(const QString& ImageID, QImage& Bitmap) {
    if (TImageCollectionItem* item = loaded(ImageID))
        item->CopyToBitmap(Bitmap);
}

QImage TImageCollection::sourcePixels(TImageCollectionItem& item) {
    // An alpha bitmap hands over its pixels directly; any other graphic is rendered to ARGB32 with
    // its ratio reset to 1, so the callers' rectangle arithmetic works in raw pixels.
    if (const auto* bitmap = dynamic_cast<const TAlphaBitmap*>(item.Graphic()))
        return bitmap->Image();
    QImage image(QSize(0, 0), QImage::Format_ARGB32);
    item.CopyToBitmap(image);
    image.setDevicePixelRatio(1);
    return image;
}

void TImageCollection::BitBltImage(QPainter& Canvas, int X, int Y, int Width, int Height, const QString& ImageID,
                                   int SourceX, int SourceY, TRasterOp Rop) {
    TImageCollectionItem* item = loaded(ImageID);
    if (!item || !item->Graphic() || Width <= 0 || Height <= 0)
        return;
    const QImage source = sourcePixels(*item);
    // Coordinates arrive in logical units and are scaled by the ratio to address the source
    // pixels.
    const qreal r = item->Graphic()->PixelRatio();
    // Only the part that lies on the image is transferred.
    QRect wanted(static_cast<int>(std::lround(SourceX * r)), static_cast<int>(std::lround(SourceY * r)),
                 static_cast<int>(std::lround(Width * r)), static_cast<int>(std::lround(Height * r)));
    const QRect part = wanted.intersected(source.rect());
    if (part.isEmpty())
        return;
    // The destination moves by the clipped amount in logical units. Example at ratio 2: SourceX -5
    // and Width 20 want pixels -10..30; on a 64-pixel-wide image the part is 0..30, so drawing
    // starts at X+5 with width 15.
    const QRect dest(X + static_cast<int>(std::lround((part.x() - wanted.x()) / r)),
                     Y + static_cast<int>(std::lround((part.y() - wanted.y()) / r)),
                     static_cast<int>(std::lround(part.width() / r)), static_cast<int>(std::lround(part.height() / r)));
    transfer(Canvas, dest, source, part, Rop);
}

void TImageCollection::StretchBltImage(QPainter& Canvas, int X, int Y, int Width, int Height,
                                       const QString& ImageID, int SourceX, int SourceY, int SourceWidth,
                                       int SourceHeight, TRasterOp Rop) {
    TImageCollectionItem* item = loaded(ImageID);
    if (!item || !item->Graphic())
        return;
    const QImage source = sourcePixels(*item);
    const qreal r = item->Graphic()->PixelRatio();
    const QRect sourceRect(static_cast<int>(std::lround(SourceX * r)), static_cast<int>(std::lround(SourceY * r)),
                           static_cast<int>(std::lround(SourceWidth * r)),
                           static_cast<int>(std::lround(SourceHeight * r)));
    // No clipping here: a source rectangle that is empty or reaches outside the image draws
    // nothing. The destination is used as given, without scaling.
    if (!source.rect().contains(sourceRect) || sourceRect.isEmpty())
        return;
    transfer(Canvas, QRect(X, Y, Width, Height), source, sourceRect, Rop);
}

void TImageCollection::AddClient(IImageSourceClient* Client) {
    // Null and already registered clients are ignored, so each client is told once per change.
    if (Client && std::find(m_clients.begin(), m_clients.end(), Client) == m_clients.end())
        m_clients.push_back(Client);
}

void TImageCollection::RemoveClient(IImageSourceClient* Client) {
    std::erase(m_clients, Client);
}

void TImageCollection::Changed(const QString& ImageID) {
    // Clients removed by an earlier client during the loop are skipped; clients added during it
    // are first told of the next change.
    const std::vector<IImageSourceClient*> clients = m_clients;  // a client may leave while told
    for (IImageSourceClient* client : clients)
        if (std::find(m_clients.begin(), m_clients.end(), client) != m_clients.end())
            client->ImageChanged(this, ImageID);
    if (OnImageChanged)
        OnImageChanged(this, ImageID);
}

void TImageCollection::AddImage(const QString& ImageID, const TGraphic* Graphic) {
    // The graphic is cloned, so the caller keeps ownership; insert throws on an existing ID before
    // anything is stored.
    if (!Graphic)
        return;
    TImageCollectionItem* item = insert(ImageID);
    item->SetGraphic(Graphic->Clone());
    Changed(ImageID);
}

void TImageCollection::AddImage(const QString& ImageID, const QImage& Bitmap) {
    // The image is wrapped in a temporary alpha bitmap, which AddImage clones.
    const TAlphaBitmap bitmap(Bitmap);
    AddImage(ImageID, &bitmap);
}

void TImageCollection::DeleteImage(const QString& ImageID) {
    // Unknown IDs are ignored without notification.
    auto it = lowerBound(ImageID);
    if (it == m_items.end() || compareIds(it->id, ImageID) != 0)
        return;
    m_items.erase(it);
    Changed(ImageID);
}

void TImageCollection::DeleteAt(int Index) {
    if (Index >= 0 && Index < Count())
        m_items.erase(m_items.begin() + Index);
}

void TImageCollection::BeginUpdate() { ++m_updateCount; }

void TImageCollection::EndUpdate() {
    if (m_updateCount > 0)
        --m_updateCount;
}

void TImageCollection::Clear() {
    m_items.clear();
    // Clients are not told while the collection is being destroyed.
    if (!m_destroying)
        Changed(QString());
}

void TImageCollection::LoadFromStream(QIODevice& Stream) {
    TStreamReader reader(Stream);
    // A failing signature read leaves the current items in place, since clearing comes after it.
    ReadCollectionSignature(reader);
    m_items.clear();
    // loadDeferred re-reads FileName, so images that travel with the form are always decoded in
    // full.
    const bool indexOnly = LoadOnRequest && StorageType != TStorageType::stDFM;
    try {
        readEntries(reader, indexOnly);
    } catch (...) {
        // Clients hear of the new content also when a broken stream ends the read.
        if (!indexOnly)
            Changed(QString());
        // Items read before the failure stay in the collection.
        throw;
    }
    if (!indexOnly)
        Changed(QString());
}

void TImageCollection::readEntries(TStreamReader& reader, bool indexOnly) {
    QIODevice& stream = reader.Device();
    const std::int32_t count = reader.ReadI32();
    for (std::int32_t i = 0; i < count; ++i) {
        const QString id = ReadShortString(reader);
        TImageCollectionItem* item = insert(id);
        if (indexOnly) {
            const std::int32_t recordSize = reader.ReadI32();
            if (recordSize == 0)
                continue;
            // A record must hold at least the 16-bit header size and fit in the remaining stream.
            if (recordSize < 2 || recordSize > reader.Remaining())
                throw EReadError();
            // The end is fixed before the header is read, so seeking there skips the payload: a
            // 100-byte record with a 40-byte header leaves 58 bytes unread until the seek.
            const qint64 end = stream.pos() + recordSize;
            const std::uint16_t headerSize = reader.ReadU16();
            if (headerSize > recordSize - 2)
                throw EReadError();
            const TImageHeader h = ParseImageHeader(reader.Read(headerSize));
            item->Width = h.Width;
            item->Height = h.Height;
            item->Point = QPoint(h.PointX, h.PointY);
            // Marked as deferred, so the first loaded() call decodes the graphic from FileName.
            item->m_deferred = true;
            if (!stream.seek(end))
                throw EReadError();
            continue;
        }
        try {
            // Only EInvalidGraphic is caught; other exceptions, such as EReadError, end the load.
            item->LoadFromStream(stream);
        } catch (const EInvalidGraphic&) {
            // A picture that cannot be read leaves its entry without graphic;
            // the stream is already past its record.
        }
    }
}

void TImageCollection::SaveToStream(QIODevice& Stream) {
    // Deferred images are read first, so that saving never drops a picture.
    for (Entry& e : m_items)
        if (e.item->m_deferred && !e.item->m_graphic)
            loadDeferred(*e.item, e.id);
    // Layout: a 4-byte signature, a version byte and the entry count, then for each entry its ID
    // as a short string and its size-prefixed record, in sorted order.
    WriteBytes(Stream, QByteArrayView(ImageCollectionMagic, 4));
    WriteU8(Stream, ImageCollectionVersion);
    WriteI32(Stream, Count());
    for (Entry& e : m_items) {
        WriteBytes(Stream, ShortStringBytes(e.id));
        e.item->SaveToStream(Stream);
    }
}

void TImageCollection::LoadFromFile(const QString& Name) {
    QFile file(ProgramPath(Name));
    if (!file.open(QIODevice::ReadOnly))
        throw EImageCollectionError("Cannot open file \"" + utf8(file.fileName()) + "\". " + utf8(file.errorString()));
    const bool wasOnRequest = LoadOnRequest;
    // Turned off for this load and restored on both paths, so later stream loads keep the caller's
    // setting.
    LoadOnRequest = false;  // a file load is always complete
    try {
        LoadFromStream(file);
    } catch (...) {
        LoadOnRequest = wasOnRequest;
        throw;
    }
    LoadOnRequest = wasOnRequest;
}

void TImageCollection::SaveToFile(const QString& Name) {
    const QString path = ProgramPath(Name);
    const QString temporary = path + QStringLiteral(".temp");
    {
        // The inner scope closes the temporary file before the old one is removed and the new one
        // renamed. The existing file is removed only after the temporary one has been written and
        // flushed, so a failed save leaves it intact.
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EImageCollectionError("Cannot create file \"" + utf8(temporary) + "\". " + utf8(file.errorString()));
        SaveToStream(file);
        if (!file.flush())
            throw EImageCollectionError("Cannot write file \"" + utf8(temporary) + "\". " + utf8(file.errorString()));
    }
    QFile::remove(path);
    QFile::rename(temporary, path);  // when this fails the data stays in the ".temp" file
}

void TImageCollection::LoadImageFromFile(const QString& ImageID, const QString& Name) {
    // The file is loaded before the collection is touched, so a bad file leaves it unchanged. An
    // existing item takes over the graphic itself, while a new ID gets a clone.
    std::unique_ptr<TGraphic> graphic = LoadGraphicFromFile(Name);
    if (TImageCollectionItem* item = Find(ImageID)) {
        item->SetGraphic(std::move(graphic));
        Changed(ImageID);
        return;
    }
    AddImage(ImageID, graphic.get());
}

void TImageCollection::SaveImageToFile(const QString& ImageID, const QString& Name) {
    // May decode a deferred graphic; an unknown ID writes nothing.
    const TGraphic* graphic = GetImage(ImageID);
    if (!graphic)
        return;
    QFile file(Name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EImageCollectionError("Cannot create file \"" + utf8(Name) + "\". " + utf8(file.errorString()));
    // Written in the graphic's own format, whatever extension Name has.
    WriteBytes(file, graphic->SaveToBytes());
}

void TImageCollection::ReadStoredForm(const QByteArray& Images) {
    // On any std::exception from the file, the storage type switches to stDFM and the form's bytes
    // are used instead; empty bytes leave the collection as it is.
    if (StorageType == TStorageType::stFile) {
        try {
            LoadFromFile(FileName);
            return;
        } catch (const std::exception&) {
            StorageType = TStorageType::stDFM;  // the images travel with the form instead
        }
    }
    if (StorageType == TStorageType::stDFM && !Images.isEmpty()) {
        QByteArray bytes = Images;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LoadFromStream(buffer);
    }
}

QByteArray TImageCollection::WriteStoredForm() {
    // A failing file save switches to stDFM and embeds the images instead. An empty result means
    // the images went to the file, the storage type is another one, or there are no images.
    if (StorageType == TStorageType::stFile) {
        try {
            SaveToFile(FileName);
            return {};
        } catch (const std::exception&) {
            StorageType = TStorageType::stDFM;
        }
    }
    if (StorageType != TStorageType::stDFM || Count() == 0)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    return bytes;
}

}  // namespace skin
