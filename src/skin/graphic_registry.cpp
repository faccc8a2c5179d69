/*
 * Maps file extensions to graphic classes through one process-wide list, filled with the built-in
 * formats on first use and extended by RegisterFileFormat. Extensions are normalised to lower case
 * without a leading dot before they are stored or looked up. LoadGraphicFromFile picks the class
 * from the file name, creates an empty graphic and lets it decode the file's bytes.
 */
#include "skin/graphic_registry.h"

#include "platform/pictures/picture_decoder.h"
#include "skin/alpha_bitmap.h"
#include "skin/picture_graphics.h"
#include "skin/skin_errors.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace skin {

namespace {

struct Registration {
    QString extension;
    QString description;
    const TGraphicClass* graphicClass;
};

// The formats the program registers at start-up: bitmaps as alpha bitmaps,
// and the picture libraries' formats.
std::vector<Registration>& registry() {
    // A function-local static, built on the first call to registry, so any registration finds the
    // built-in entries already present.
    static std::vector<Registration> list = {
        {QStringLiteral("bmp"), QStringLiteral("Bitmaps"), &TAlphaBitmap::ClassInfo},
        {QStringLiteral("ico"), QStringLiteral("Icons"), &TIconGraphic::ClassInfo},
        {QStringLiteral("emf"), QStringLiteral("Enhanced Metafiles"), &TMetafileGraphic::ClassInfo},
        {QStringLiteral("wmf"), QStringLiteral("Metafiles"), &TMetafileGraphic::ClassInfo},
        {QStringLiteral("png"), QStringLiteral("Portable Network Graphics"), &TPngGraphic::ClassInfo},
        {QStringLiteral("jpeg"), QStringLiteral("JPEG Image File"), &TJpegGraphic::ClassInfo},
        {QStringLiteral("jpg"), QStringLiteral("JPEG Image File"), &TJpegGraphic::ClassInfo},
        {QStringLiteral("gif"), QStringLiteral("CompuServe GIF Image"), &TGifGraphic::ClassInfo},
    };
    return list;
}

QString normalised(QStringView extension) {
    QString e = extension.toString().toLower();
    // Only one leading dot is stripped: ".PNG" becomes "png".
    if (e.startsWith(u'.'))
        e.remove(0, 1);
    return e;
}

}  // namespace

void RegisterFileFormat(QStringView Extension, const QString& Description, const TGraphicClass& Class) {
    // Duplicates are kept; the lookup runs from the end, so a newer registration for an extension
    // shadows an older one.
    registry().push_back({normalised(Extension), Description, &Class});
}

void UnregisterGraphicClass(const TGraphicClass& Class) {
    auto& list = registry();
    // The fixed answers for bmp, wmf, emf and ico in GraphicClassForExtension remain even after
    // their classes are unregistered.
    std::erase_if(list, [&](const Registration& r) { return r.graphicClass == &Class; });
}

const TGraphicClass* GraphicClassForExtension(QStringView Extension) {
    const QString e = normalised(Extension);
    if (e == u"bmp")
        return &TAlphaBitmap::ClassInfo;
    if (e == u"wmf" || e == u"emf")
        return &TMetafileGraphic::ClassInfo;
    if (e == u"ico")
        return &TIconGraphic::ClassInfo;
    const auto& list = registry();
    // Newest first: with "jpg" registered twice, the later class is returned.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->extension == e)
            return it->graphicClass;
    return nullptr;
}

std::unique_ptr<TGraphic> CreateGraphicForExtension(QStringView Extension) {
    const TGraphicClass* graphicClass = GraphicClassForExtension(Extension);
    return graphicClass ? graphicClass->Create() : nullptr;
}

std::unique_ptr<TGraphic> LoadGraphicFromFile(const QString& FileName) {
    const QString extension = QFileInfo(FileName).suffix();
    std::unique_ptr<TGraphic> graphic = CreateGraphicForExtension(extension);
    // The class is chosen before the file is opened, so an unknown extension fails without
    // touching the file.
    if (!graphic)
        throw EInvalidGraphic("Unknown picture file extension (." + extension.toStdString() + ")");
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic("Cannot open file \"" + FileName.toStdString() + "\". " + file.errorString().toStdString());
    // The size limit is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > pictures::MaxPictureBytes)
        throw EInvalidGraphic("Picture file is too large: " + FileName.toStdString());
    graphic->LoadFromBytes(file.readAll());
    return graphic;
}

}  // namespace skin
