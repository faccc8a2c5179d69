// libFuzzer target: the gallery's picture reader (company thumbnails from the
// catalog and the advertisement files). Any input must end in a picture no
// higher than the strip's limit or in none: no crash, no unbounded memory.
#include "gallery/thumbnail_loader.h"

#include "fuzz_support.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnsureGuiApplication();
    return 0;
}

// Input as for the picture decoder's target, whose seeds it shares: one byte
// (an extension there, not needed here), then the picture's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // As for company thumbnails (no aspect limit) and for advertisements.
    for (const int maxAspect : {0, 10}) {
        const QImage picture = gallery::DecodeGalleryPicture(bytes, maxAspect);
        if (picture.isNull())
            continue;
        if (picture.width() <= 0 || picture.height() <= 0 ||
            picture.height() > gallery::TThumbnailLoader::MaxPictureHeight)
            std::abort();
        if (maxAspect != 0 && picture.width() > maxAspect * picture.height())
            std::abort();
    }
    return 0;
}
