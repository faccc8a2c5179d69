// TImageCollection: the named store of graphics behind every picture of the
// skinned interface, read from and written to the image-collection stream
// (docs/image-collections.md). A window's collection is loaded from its
// stored form data: a collection file compiled into the program's resources
// (form_images.h), or a file beside the program with StorageType stFile.
#pragma once

#include "skin/collection_stream.h"
#include "skin/graphic.h"
#include "skin/image_source.h"

#include <QIODevice>

#include <functional>
#include <memory>
#include <vector>

namespace skin {

enum class TStorageType { stDFM, stFile, stDatabase };

class TImageCollection;

// One named image: its graphic (absent while deferred or when stored without
// one), its size and a point kept for the caller.
class TImageCollectionItem {
public:
    explicit TImageCollectionItem(TImageCollection* Collection) : m_collection(Collection) {}
    virtual ~TImageCollectionItem() = default;

    TImageCollection* Collection() const { return m_collection; }
    // The graphic as it is now (no deferred loading).
    TGraphic* Graphic() const { return m_graphic.get(); }
    // Takes the graphic; width and height follow it.
    void SetGraphic(std::unique_ptr<TGraphic> Graphic);

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    QPoint Point;

    virtual void Draw(QPainter& Canvas, const QRect& Rect);
    virtual void CopyToBitmap(QImage& Bitmap);
    // The record size and the record. A structural fault of the stream is
    // EReadError; a record whose picture cannot be read is EInvalidGraphic,
    // with the device positioned after the record either way it was read.
    virtual void LoadFromStream(QIODevice& Stream);
    virtual void SaveToStream(QIODevice& Stream);

private:
    friend class TImageCollection;
    void bindGraphic();

    TImageCollection* m_collection;
    std::unique_ptr<TGraphic> m_graphic;
    bool m_deferred = false;  // index read only; the record is in FileName
};

class TImageCollection : public TImageSource {
    Q_OBJECT
public:
    explicit TImageCollection(QObject* Parent = nullptr);
    ~TImageCollection() override;

    // TImageSource. Sizes are logical: the stored pixels divided by the
    // graphic's pixel ratio.
    int GetImageWidth(const QString& ImageID) override;
    int GetImageHeight(const QString& ImageID) override;
    TPixelFormat GetImagePixelFormat(const QString& ImageID) override;
    TGraphic* GetImage(const QString& ImageID) override;
    const TGraphicClass* GetImageClass(const QString& ImageID) override;
    QPoint GetImagePoint(const QString& ImageID) override;
    void SetImagePoint(const QString& ImageID, const QPoint& Point) override;
    bool ImageExists(const QString& ImageID) override;
    void GetImageIDs(QStringList& List) override;
    void DrawImage(const QString& ImageID, QPainter& Canvas, const QRect& Rect) override;
    void DrawImageAtOrigin(const QString& ImageID, QPainter& Canvas) override;
    void CopyImageToBitmap(const QString& ImageID, QImage& Bitmap) override;
    void BitBltImage(QPainter& Canvas, int X, int Y, int Width, int Height, const QString& ImageID, int SourceX,
                     int SourceY, TRasterOp Rop = TRasterOp::SrcCopy) override;
    void StretchBltImage(QPainter& Canvas, int X, int Y, int Width, int Height, const QString& ImageID,
                         int SourceX, int SourceY, int SourceWidth, int SourceHeight,
                         TRasterOp Rop = TRasterOp::SrcCopy) override;
    void AddClient(IImageSourceClient* Client) override;
    void RemoveClient(IImageSourceClient* Client) override;

    // Stores a copy of Graphic under ImageID; EImageCollectionError
    // "Image ID already exists: " + ID when the ID is taken.
    virtual void AddImage(const QString& ImageID, const TGraphic* Graphic);
    // A plain bitmap: stored as a TAlphaBitmap of the same pixels (and
    // pixel ratio).
    void AddImage(const QString& ImageID, const QImage& Bitmap);
    virtual void DeleteImage(const QString& ImageID);
    virtual void DeleteAt(int Index);
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual void LoadFromStream(QIODevice& Stream);
    virtual void SaveToStream(QIODevice& Stream);
    // File names relative to the program's folder; absolute ones as given.
    virtual void LoadFromFile(const QString& FileName);
    virtual void SaveToFile(const QString& FileName);
    virtual void LoadImageFromFile(const QString& ImageID, const QString& FileName);
    virtual void SaveImageToFile(const QString& ImageID, const QString& FileName);

    int Count() const { return static_cast<int>(m_items.size()); }
    TImageCollectionItem* Item(int Index) const;
    QString ImageID(int Index) const;
    // The item of an ID (no deferred loading), or nullptr.
    TImageCollectionItem* Find(const QString& ImageID) const;
    void Changed(const QString& ImageID);
    void Clear();

    // The stored form's "Images" property: read by StorageType (a failing
    // stFile falls back to stDFM and these bytes), and the bytes to store
    // (empty when the property is not written).
    void ReadStoredForm(const QByteArray& Images);
    QByteArray WriteStoredForm();

    TStorageType StorageType = TStorageType::stDFM;
    QString FileName;
    bool LoadOnRequest = false;
    bool ZlibCompForBitmaps = false;
    QString SettingsFileName;
    std::function<void(TImageCollection* Sender, const QString& ImageID)> OnImageChanged;

    // The pixel ratio given to the graphics read from streams from now on
    // (2 for the double-size artwork of 200 % screens).
    qreal PixelRatio() const { return m_pixelRatio; }
    void SetPixelRatio(qreal Ratio);

    // The program's folder + Name, or Name when it is absolute.
    static QString ProgramPath(const QString& Name);

private:
    friend class TImageCollectionItem;
    struct Entry {
        QString id;
        std::unique_ptr<TImageCollectionItem> item;
    };
    std::vector<Entry>::iterator lowerBound(const QString& id);
    TImageCollectionItem* insert(const QString& id);  // EImageCollectionError on a duplicate
    TImageCollectionItem* loaded(const QString& id);  // the item with its graphic, deferred ones read now
    void loadDeferred(TImageCollectionItem& item, const QString& id);
    void readEntries(TStreamReader& reader, bool indexOnly);
    QImage sourcePixels(TImageCollectionItem& item);
    int logical(const TImageCollectionItem& item, int pixels) const;

    std::vector<Entry> m_items;
    std::vector<IImageSourceClient*> m_clients;
    qreal m_pixelRatio = 1;
    int m_updateCount = 0;
    bool m_destroying = false;
};

}  // namespace skin
