// TImageSource: where the skinned controls get their pictures. Images are
// named by a textual image ID compared without regard to letter case;
// controls never hold images, they ask the source for sizes and drawing and
// register as clients to be told when an image changes. Unknown IDs are
// never an error: queries answer 0, nothing, false or (0, 0) and drawing
// does nothing.
#pragma once

#include "skin/graphic.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStringList>

namespace skin {

class TImageSource;

// Implemented by the controls that show images of a source.
class IImageSourceClient {
public:
    // An empty ImageID means that any or all images may have changed.
    virtual void ImageChanged(TImageSource* Source, const QString& ImageID) = 0;

protected:
    ~IImageSourceClient() = default;
};

// Raster operations of block transfers.
enum class TRasterOp { SrcCopy, SrcPaint, SrcAnd, SrcInvert, NotSrcCopy };

// Owned by its window (QObject parent); controls hold a plain pointer and
// drop it on destroyed().
class TImageSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int GetImageWidth(const QString& ImageID) = 0;
    virtual int GetImageHeight(const QString& ImageID) = 0;
    virtual TPixelFormat GetImagePixelFormat(const QString& ImageID) = 0;
    virtual TGraphic* GetImage(const QString& ImageID) = 0;
    virtual const TGraphicClass* GetImageClass(const QString& ImageID) = 0;
    virtual QPoint GetImagePoint(const QString& ImageID) = 0;
    virtual void SetImagePoint(const QString& ImageID, const QPoint& Point) = 0;
    virtual bool ImageExists(const QString& ImageID) = 0;
    virtual void GetImageIDs(QStringList& List) = 0;
    virtual void DrawImage(const QString& ImageID, QPainter& Canvas, const QRect& Rect) = 0;
    virtual void DrawImageAtOrigin(const QString& ImageID, QPainter& Canvas) = 0;
    virtual void CopyImageToBitmap(const QString& ImageID, QImage& Bitmap) = 0;
    virtual void BitBltImage(QPainter& Canvas, int X, int Y, int Width, int Height, const QString& ImageID,
                             int SourceX, int SourceY, TRasterOp Rop = TRasterOp::SrcCopy) = 0;
    virtual void StretchBltImage(QPainter& Canvas, int X, int Y, int Width, int Height, const QString& ImageID,
                                 int SourceX, int SourceY, int SourceWidth, int SourceHeight,
                                 TRasterOp Rop = TRasterOp::SrcCopy) = 0;
    virtual void AddClient(IImageSourceClient* Client) = 0;
    virtual void RemoveClient(IImageSourceClient* Client) = 0;
};

}  // namespace skin
