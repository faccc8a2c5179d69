// The one picture decoder of the program: catalog pictures, card pictures,
// gallery thumbnails, the full-screen window and image-collection entries all
// turn their bytes into a QImage here, so that every reader obeys the same
// format rules and the same size limits.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QStringView>

namespace pictures {

// Pictures beyond these bounds are treated as unreadable: a catalog may hold
// damaged or hostile data, and no picture of the program comes near them.
inline constexpr qint64 MaxPictureBytes = 64ll * 1024 * 1024;
inline constexpr int MaxPictureSide = 16384;
// The most memory the pixels of one decoded picture may take.
inline constexpr qint64 MaxPictureAllocation = 4 * MaxPictureBytes;

// The decoded picture, or a null image when the bytes are not a readable
// picture of the format that Extension names ("png", "jpg"/"jpeg", "gif",
// "bmp", "wmf", "emf"; letter case ignored, a leading dot allowed). An empty
// Extension lets the decoder recognise the format from the bytes.
// Metafiles are drawn at their own size on white; they need a
// QGuiApplication (their text needs fonts) and are unreadable without one.
QImage DecodePicture(QByteArrayView Bytes, QStringView Extension);

// True when Extension names a format DecodePicture reads.
bool IsPictureExtension(QStringView Extension);

// The format the bytes begin like ("png", "jpeg", "gif", "bmp", "wmf",
// "emf"), or empty. Only the signature is looked at.
QString PictureFormat(QByteArrayView Bytes);

}  // namespace pictures
