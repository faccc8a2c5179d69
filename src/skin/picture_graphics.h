// The graphics that keep a file's bytes and draw its decoded picture: PNG,
// JPEG, GIF, icons and metafiles. Their bytes are written back unchanged, so
// a stored picture survives any number of loads and saves. Decoding goes
// through the program's one picture decoder with its size limits.
#pragma once

#include "skin/graphic.h"

namespace skin {

class TEncodedPicture : public TGraphic {
public:
    int PixelWidth() const override { return m_image.width(); }
    int PixelHeight() const override { return m_image.height(); }
    void Draw(QPainter& Canvas, const QRect& Rect) const override;
    void LoadFromBytes(QByteArrayView Bytes) override;
    QByteArray SaveToBytes() const override { return m_bytes; }
    QImage ToImage() const override { return m_image; }

protected:
    explicit TEncodedPicture(const TGraphicClass& Class) : TGraphic(Class) {}
    void CopyFrom(const TEncodedPicture& Other);
    // The decoded picture; null when the bytes are not one.
    virtual QImage Decode(QByteArrayView Bytes) const;

    QByteArray m_bytes;
    QImage m_image;          // Format_ARGB32 or Format_RGB32
    QImage m_premultiplied;  // for pictures with alpha, ready for the blend
};

class TPngGraphic : public TEncodedPicture {
public:
    static const TGraphicClass ClassInfo;
    TPngGraphic() : TEncodedPicture(ClassInfo) {}
    std::unique_ptr<TGraphic> Clone() const override;
};

class TJpegGraphic : public TEncodedPicture {
public:
    static const TGraphicClass ClassInfo;
    TJpegGraphic() : TEncodedPicture(ClassInfo) {}
    std::unique_ptr<TGraphic> Clone() const override;
};

class TGifGraphic : public TEncodedPicture {
public:
    static const TGraphicClass ClassInfo;
    TGifGraphic() : TEncodedPicture(ClassInfo) {}
    std::unique_ptr<TGraphic> Clone() const override;
};

class TIconGraphic : public TEncodedPicture {
public:
    static const TGraphicClass ClassInfo;
    TIconGraphic() : TEncodedPicture(ClassInfo) {}
    std::unique_ptr<TGraphic> Clone() const override;

protected:
    QImage Decode(QByteArrayView Bytes) const override;
};

// WMF and EMF. The picture comes from the program's picture decoder; the
// size is read from the metafile's own header, so layout works even where
// the decoder cannot draw the metafile.
class TMetafileGraphic : public TEncodedPicture {
public:
    static const TGraphicClass ClassInfo;
    TMetafileGraphic() : TEncodedPicture(ClassInfo) {}
    std::unique_ptr<TGraphic> Clone() const override;
    QString Extension() const override { return m_enhanced ? QStringLiteral("emf") : QStringLiteral("wmf"); }
    int PixelWidth() const override { return m_size.width(); }
    int PixelHeight() const override { return m_size.height(); }
    void LoadFromBytes(QByteArrayView Bytes) override;
    bool Enhanced() const { return m_enhanced; }

private:
    QSize m_size;
    bool m_enhanced = true;
};

}  // namespace skin
