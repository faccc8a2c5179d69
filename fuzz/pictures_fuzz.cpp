// The picture decoder that catalog pictures, card pictures, thumbnails and
// image collections share.
//
// Input: one byte choosing the extension (fuzz::PictureExtensions), then
// the picture's bytes.
#include "platform/pictures/picture_decoder.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size == 0)
        return 0;
    const char* extension = fuzz::PictureExtensions[Data[0] % fuzz::PictureExtensions.size()];
    const QImage image = pictures::DecodePicture(
        QByteArrayView(reinterpret_cast<const char*>(Data + 1), static_cast<qsizetype>(Size - 1)),
        QString::fromLatin1(extension));
    if (!image.isNull() && (image.width() > pictures::MaxPictureSide || image.height() > pictures::MaxPictureSide))
        __builtin_trap();
    return 0;
}
