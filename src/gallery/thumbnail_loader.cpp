/*
 * Reads gallery thumbnails on a worker thread and posts them, decoded and opaque, to the loader's
 * own thread in batches. Start bumps an atomic generation and hands the request to the Worker
 * under its mutex. The worker's run loop takes the request, and load attaches a fresh data module
 * and walks either the topic range or the listed companies. When no company picture turned up,
 * load reads advertisement files instead, then posts the last batch and a loadingFinished call
 * through queued calls. The generation is checked at every step, so a newer Start, a Cancel or the
 * destructor stops the old request at its next row, and queued batches of a stale generation are
 * dropped when they arrive.
 */
#include "gallery/thumbnail_loader.h"

#include "catalog/dazi_data.h"
#include "catalog/entities.h"
#include "catalog/scramble.h"
#include "catalog/trim.h"
#include "platform/files/files.h"
#include "platform/pictures/picture_decoder.h"
#include "platform/text/cp1251.h"

#include <QByteArrayView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QSet>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace gallery {

QString CaptionOfName(const std::string& StoredName) {
    QString caption = catalog::CharTextToQString(catalog::ConvertHTMLToChar(StoredName));
    // The ampersand is escaped first: if "<" were replaced first, the "&" of each "&lt;" would
    // then become "&amp;lt;".
    caption.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    caption.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return caption;
}

QImage DecodeGalleryPicture(const std::string& Bytes, int MaxAspect) {
    // By the bytes' own format: thumbnails of JPEG pictures are JPEG.
    const QImage decoded = pictures::DecodePicture(QByteArrayView(Bytes.data(), qsizetype(Bytes.size())), {});
    if (decoded.isNull() || decoded.width() <= 0 || decoded.height() <= 0)
        return {};
    // The comparison is made in 64 bits so that MaxAspect times a large height cannot overflow
    // int. With MaxAspect 10, a 1100×100 picture (1100 > 1000) is dropped and a 1000×100 one is
    // kept.
    if (MaxAspect > 0 && static_cast<qint64>(decoded.width()) > static_cast<qint64>(MaxAspect) * decoded.height())
        return {};
    QImage picture = decoded;
    // Scaling keeps the aspect ratio: a 2048×1024 picture becomes 1024×512.
    if (picture.height() > TThumbnailLoader::MaxPictureHeight)
        picture = picture.scaledToHeight(TThumbnailLoader::MaxPictureHeight, Qt::SmoothTransformation);
    // A picture without alpha only changes format; any other is painted onto a white RGB32 canvas,
    // so its transparent parts come out white.
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter canvas(&opaque);
    canvas.drawImage(0, 0, picture);
    canvas.end();
    return opaque;
}

// ---------------------------------------------------------------- the thread

struct TThumbnailLoader::Worker {
    // The thread is started in the constructor body, after every member (mutex and flags included)
    // has been constructed, since run() uses them at once.
    explicit Worker(TThumbnailLoader* Owner) : owner(Owner) { thread = std::thread([this] { run(); }); }

    // Setting stopping and bumping the generation under the lock makes an idle run loop exit, and
    // makes a running load see itself cancelled at its next check; join then waits for run to
    // return.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            generation.fetch_add(1);
        }
        wake.notify_all();
        thread.join();
    }

    // This replaces any request that run has not yet taken, so only the latest one waits. busy is
    // cleared again by Cancel or by load's final posted call.
    void start(TGalleryRequest request, quint64 g) {
        {
            std::lock_guard lock(mutex);
            pending = std::move(request);
            pendingGeneration = g;
            busy = true;
        }
        wake.notify_all();
    }

    // A generation g counts as cancelled once any Start, Cancel or the destructor has bumped the
    // counter past it.
    bool cancelled(quint64 g) const { return generation.load() != g; }

    void run() {
        for (;;) {
            TGalleryRequest request;
            quint64 g = 0;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || pending.has_value(); });
                if (stopping)
                    break;
                request = std::move(*pending);
                // The moved-from optional still holds a value, so it is reset here; otherwise the
                // wait predicate would stay true and the same request would run again.
                pending.reset();
                g = pendingGeneration;
            }
            // A request taken just before a newer Start or a Cancel is skipped without attaching
            // the database.
            if (!cancelled(g))
                load(request, g);
        }
    }

    void load(const TGalleryRequest& request, quint64 g) {
        // These lines reset the per-request state: seen removes duplicates within this request
        // only, and the clock times the first batch from the start of the load.
        seen.clear();
        batch.clear();
        delivered = 0;
        clock.start();
        firstBatch = true;
        try {
            // Attached for this request only: between requests the catalog
            // may be switched, or its user copy replaced.
            data = std::make_unique<catalog::TDaziData>();
            data->UseDatabase(request.Database);
            if (request.Range) {
                data->OpenTopicImages(request.L, request.R);
                // An empty caption makes each row's own topic name its caption.
                addPicturesFromResult(std::string(), g, true);
            } else {
                for (const TGalleryRequest::Company& company : request.Companies) {
                    if (cancelled(g))
                        break;
                    data->OpenCompanyImages(company.CompanyID);
                    addPicturesFromResult(company.TopicName, g, false);
                }
            }
            data->Disconnect();
        } catch (const std::exception&) {
            // A database that cannot be read gives no company pictures.
        }
        data.reset();
        // Advertisements are read only when no company picture was found, counting both the
        // pictures already flushed and those still in the batch.
        if (!cancelled(g) && delivered + batchCompanies() == 0)
            addAdvertisements(request.AdvertFolder, g);
        // The last partial batch goes out before the count is taken, so companies covers every
        // company picture delivered.
        flush(g);
        const int companies = delivered;
        if (cancelled(g))
            return;
        // The QPointer lets the posted call skip the signal if the loader was destroyed before the
        // call ran.
        QPointer<TThumbnailLoader> target(owner);
        QMetaObject::invokeMethod(
            owner,
            [target, g, companies, this] {
                if (!target)
                    return;
                {
                    std::lock_guard lock(mutex);
                    // busy is cleared only if no newer request came meanwhile; a newer Start would
                    // have changed pendingGeneration or left a request pending.
                    if (pendingGeneration == g && !pending)
                        busy = false;
                }
                emit target->loadingFinished(g, companies);
            },
            Qt::QueuedConnection);
    }

    // Advertisements carry CompanyID -1, so only company pictures are counted.
    int batchCompanies() const {
        int n = 0;
        for (const TGalleryPicture& p : batch)
            n += p.CompanyID >= 0;
        return n;
    }

    // The rows of the open picture query, from the first to the last.
    void addPicturesFromResult(const std::string& caption, quint64 g, bool range) {
        fb::ResultSet& ds = data->DataSet();
        while (ds.next()) {
            if (cancelled(g))
                return;
            if (ds.isNull("Thumb"))
                continue;
            const int companyId = ds.getInt("CompanyID");
            const int type = ds.getInt("ImageType");
            const int comp = ds.getInt("Comp");
            // The identifier joins company, image type and trimmed image name: company 12, type 3
            // and name "logo" give "12_3_logo".
            const QString id = QStringLiteral("%1_%2_%3")
                                   .arg(companyId)
                                   .arg(type)
                                   .arg(text::fromCp1251(catalog::Trim(ds.getText("ImageName"))));
            // The same picture reached through several topics is shown once.
            const QString key = id.toCaseFolded();
            if (seen.contains(key))
                continue;
            const std::unique_ptr<catalog::TMemoryStream> thumb = data->ReadImageBlob("Thumb", comp);
            if (!thumb)
                continue;
            QImage picture = DecodeGalleryPicture(thumb->Bytes(), MaxAspect);
            if (picture.isNull())
                continue;
            // The key is recorded only after a successful decode, so a later row with the same key
            // is still tried when this row's blob is missing or unreadable.
            seen.insert(key);
            std::string name = caption;
            // In company mode the company's stored name is used as it is; in range mode each row's
            // unscrambled topic name is used.
            if (name.empty() && range)
                name = catalog::UnscrambleText(ds.getText("TopicName"));
            batch.append({id, std::move(name), QString(), companyId, std::move(picture)});
            flushWhenDue(g);
        }
    }

    void addAdvertisements(const QString& folder, quint64 g) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        QStringList files;
        files::ListFiles(folder, QStringLiteral("*.jpg"), files, true);
        for (const QString& path : std::as_const(files)) {
            if (cancelled(g))
                return;
            QFile file(path);
            // A file over the picture size limit is skipped before it is read, and so is one that
            // will not open.
            if (file.size() > pictures::MaxPictureBytes || !file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            // No aspect limit applies here: the default of 0 keeps wide advertisements.
            QImage picture = DecodeGalleryPicture(bytes.toStdString());
            if (picture.isNull())
                continue;  // not a picture: left out, the others still show
            // The caption is the same in every interface language.
            batch.append({path, std::string(), QStringLiteral("РЕКЛАМА"), -1, std::move(picture)});
            flushWhenDue(g);
        }
    }

    // The first pictures go at once, the rest in batches a few times a second.
    void flushWhenDue(quint64 g) {
        // With the clock started by load, a picture found at 45 ms flushes the first batch. The
        // clock then restarts, and later batches go every 150 ms, or sooner once 400 pictures have
        // piled up.
        const qint64 due = firstBatch ? 40 : 150;
        if (clock.elapsed() >= due || batch.size() >= 400)
            flush(g);
    }

    void flush(quint64 g) {
        // The pictures of a cancelled request are discarded here instead of being posted.
        if (batch.isEmpty() || cancelled(g)) {
            batch.clear();
            return;
        }
        delivered += batchCompanies();
        QList<TGalleryPicture> out;
        // The swap leaves batch empty for the next pictures and hands the gathered list to the
        // posted call.
        out.swap(batch);
        firstBatch = false;
        clock.restart();
        QPointer<TThumbnailLoader> target(owner);
        QMetaObject::invokeMethod(
            owner,
            [target, g, out = std::move(out)] {
                // The generation is checked again on arrival, because a Start or Cancel may have
                // come after the batch was posted.
                if (target && target->Generation() == g)
                    emit target->picturesLoaded(g, out);
            },
            Qt::QueuedConnection);
    }

    TThumbnailLoader* owner;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable wake;
    // pending, pendingGeneration, stopping and busy are guarded by mutex. generation is atomic, so
    // cancelled() and Generation() read it without the lock.
    std::optional<TGalleryRequest> pending;
    quint64 pendingGeneration = 0;
    std::atomic<quint64> generation{0};
    bool stopping = false;
    bool busy = false;

    // Thread-only state.
    std::unique_ptr<catalog::TDaziData> data;
    QSet<QString> seen;
    QList<TGalleryPicture> batch;
    // Counts the company pictures flushed so far for the current request.
    int delivered = 0;
    bool firstBatch = true;
    QElapsedTimer clock;
};

TThumbnailLoader::TThumbnailLoader(QObject* Parent) : QObject(Parent) {
    // Registers the picture type with Qt's meta-type system so it can travel in queued signals.
    qRegisterMetaType<TGalleryPicture>();
    m_worker = std::make_unique<Worker>(this);
}

// The worker is destroyed, and its thread joined, while the loader still exists.
TThumbnailLoader::~TThumbnailLoader() { m_worker.reset(); }

quint64 TThumbnailLoader::Start(TGalleryRequest Request) {
    // fetch_add returns the old value: from 4, the counter becomes 5 and 5 is returned. The bump
    // by itself cancels the running request.
    const quint64 g = m_worker->generation.fetch_add(1) + 1;
    m_worker->start(std::move(Request), g);
    return g;
}

void TThumbnailLoader::Cancel() {
    // The lock makes sure that a request not yet taken by run is dropped together with the
    // generation change. busy goes false at once.
    std::lock_guard lock(m_worker->mutex);
    m_worker->generation.fetch_add(1);
    m_worker->pending.reset();
    m_worker->busy = false;
}

quint64 TThumbnailLoader::Generation() const { return m_worker->generation.load(); }

bool TThumbnailLoader::Busy() const {
    std::lock_guard lock(m_worker->mutex);
    return m_worker->busy;
}

}  // namespace gallery
