// The gallery's pictures are read and decoded on a thread of their own, so
// that a branch with thousands of pictures never holds up the window. The
// thread owns a data module of its own on a second attachment to the
// catalog database (the program's data module stays with the interface
// thread) and hands the decoded pictures over in batches, which the
// interface thread adds to the gallery as they come.
//
// A new request cancels the one that runs; batches of a cancelled request
// are recognised by their generation and dropped.
#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gallery {

// One picture for the gallery: its identifier in the gallery's image
// collection, the company's name as stored (code page 1251 with character
// references; the interface thread turns it into the caption), or the
// caption itself, the company (-1 for an advertisement) and the decoded
// picture, opaque.
struct TGalleryPicture {
    QString Id;
    std::string StoredName;
    QString Caption;
    int CompanyID = -1;
    QImage Picture;
};

struct TGalleryRequest {
    // The catalog database, attached a second time by the loader.
    std::string Database;
    // The pictures of a topic range [L, R] ...
    bool Range = true;
    int L = 0;
    int R = 0;
    // ... or of these company nodes, each with its name as stored (code page
    // 1251 with HTML character references), which becomes the caption.
    struct Company {
        int CompanyID = -1;
        std::string TopicName;
    };
    std::vector<Company> Companies;
    // Where advertisements lie, ending in "/"; they are shown when no
    // company picture was found. Empty: none.
    QString AdvertFolder;
};

class TThumbnailLoader : public QObject {
    Q_OBJECT
public:
    // Pictures higher than this are shrunk as they are read: the strip
    // never shows them larger, and thousands of photos must fit in memory.
    static constexpr int MaxPictureHeight = 512;
    // A picture is dropped when it is more than this many times wider than high.
    static constexpr int MaxAspect = 10;

    explicit TThumbnailLoader(QObject* Parent = nullptr);
    // Cancels the running request and waits for the thread.
    ~TThumbnailLoader() override;

    // Starts Request, cancelling the one that runs; returns its generation.
    quint64 Start(TGalleryRequest Request);
    // Cancels the running request: nothing more is delivered for it.
    void Cancel();
    // The generation of the latest request.
    quint64 Generation() const;
    // True until the latest request has delivered its last batch.
    bool Busy() const;

signals:
    // Decoded pictures of request Generation, in the order found.
    void picturesLoaded(quint64 Generation, const QList<gallery::TGalleryPicture>& Pictures);
    // The request's last batch has been delivered. CompanyPictures: how many
    // company pictures it delivered in all.
    void loadingFinished(quint64 Generation, int CompanyPictures);

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

// The gallery caption of a company name as stored: its character references
// resolved, then written as markup text (so "<" and "&" show as written).
// Interface thread only (the entity tables are the program's).
QString CaptionOfName(const std::string& StoredName);

// Decodes picture file bytes by their real format for the gallery: opaque
// (transparent parts on white) and at most MaxPictureHeight high. Null when
// the bytes are not a picture of ours, and when MaxAspect is not 0 and the
// picture is more than MaxAspect times wider than high.
QImage DecodeGalleryPicture(const std::string& Bytes, int MaxAspect = 0);

}  // namespace gallery

Q_DECLARE_METATYPE(gallery::TGalleryPicture)
