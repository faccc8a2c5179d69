/*
 * Builds the gallery window: a pale yellow row with a narrow panel on each side of a
 * TPictureGallery that draws from the window's own image collection. Each Show… call records what
 * was asked, empties the strip and the collection, and hands a request to the thumbnail loader.
 * The loader returns a generation number with each request. Batches and finish signals carrying an
 * older number are dropped, so only the latest request fills the strip. WaitForPictures runs a
 * local event loop until picturesComplete or the timeout.
 */
#include "gallery/picture_gallery_form.h"

#include "catalog/dazi_data.h"
#include "catalog/topic_tree_model.h"
#include "gallery/picture_gallery.h"
#include "skin/image_collection.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPalette>
#include <QTimer>

namespace gallery {
namespace {

// The window's pale yellow, and the white of the side panels.
const QColor PaleYellow(0xFF, 0xFF, 0xE1);

// Each panel is 17 pixels wide and filled with the palette's Base colour, so it stands apart from
// the window's pale yellow.
QWidget* sidePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedWidth(17);
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    panel->setPalette(colours);
    return panel;
}

}  // namespace

TPictureGalleryForm::TPictureGalleryForm(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("PictureGalleryForm"));
    setAutoFillBackground(true);
    QPalette pale = palette();
    pale.setColor(QPalette::Window, PaleYellow);
    setPalette(pale);

    // Parented to the form, so it lives as long as the window; each picture's image is stored here
    // under its id.
    ImageCollection = new skin::TImageCollection(this);
    ImageCollection->setObjectName(QStringLiteral("ImageCollection"));

    Panel1 = sidePanel(this, "Panel1");
    Panel2 = sidePanel(this, "Panel2");
    PictureGallery = new TPictureGallery(this);
    PictureGallery->setObjectName(QStringLiteral("PictureGallery"));
    PictureGallery->SetImageSource(ImageCollection);
    PictureGallery->SetTransparent(false);
    PictureGallery->SetColor(PaleYellow);
    PictureGallery->SetPictureCursor(QCursor(Qt::ArrowCursor));
    PictureGallery->SetCaptionColor(QColor(0x1D, 0x3B, 0x63));
    TPictureGalleryAplhaBlendOptions& blend = PictureGallery->AplhaBlendOptions();
    blend.SetAplhaBlendEnabled(true);
    blend.SetLeftBlendSpace(50);
    blend.SetRightBlendSpace(50);
    // Scrolling stays off until the first batch arrives, since AddPictures and LoadingFinished
    // turn it on.
    PictureGallery->SetActive(false);
    PictureGallery->OnClickGallery = [this](TPictureGallery* Sender, int ImageId) {
        PictureGalleryClickGallery(Sender, ImageId);
    };

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Panel1);
    row->addWidget(PictureGallery, 1);
    row->addWidget(Panel2);

    m_loader = new TThumbnailLoader(this);
    connect(m_loader, &TThumbnailLoader::picturesLoaded, this, &TPictureGalleryForm::AddPictures);
    connect(m_loader, &TThumbnailLoader::loadingFinished, this,
            [this](quint64 Generation, int) { LoadingFinished(Generation); });
}

TPictureGalleryForm::~TPictureGalleryForm() {
    // The thread ends before the gallery and its pictures go.
    delete m_loader;
    m_loader = nullptr;
}

void TPictureGalleryForm::clearPictures() {
    // The items go first, so no item is left naming an image the collection no longer holds.
    PictureGallery->Pictures().Clear();
    ImageCollection->Clear();
}

void TPictureGalleryForm::start(TGalleryRequest Request) {
    clearPictures();
    // Without a catalog the request carries an empty database path.
    Request.Database = catalog::DaziData ? catalog::DaziData->DatabasePath() : std::string();
    Request.AdvertFolder = AdvertFolder;
    // Replacing m_generation makes AddPictures and LoadingFinished ignore anything still arriving
    // from an earlier request.
    m_loading = true;
    m_generation = m_loader->Start(std::move(Request));
}

void TPictureGalleryForm::ShowRangePictures(int L, int R) {
    m_range = std::make_pair(L, R);
    // Only one of the range and the subtree describes the current request; the other is cleared.
    m_subtree = QPersistentModelIndex();
    TGalleryRequest request;
    request.Range = true;
    request.L = L;
    request.R = R;
    start(std::move(request));
}

void TPictureGalleryForm::ShowSubtreePictures(const QAbstractItemModel& Tree, const QModelIndex& Node) {
    m_range.reset();
    m_subtree = QPersistentModelIndex(Node);
    TGalleryRequest request;
    request.Range = false;
    // Depth first, each node before its children; Node itself is not visited.
    std::vector<QModelIndex> stack;
    // Children are pushed last row first, so row 0 is popped first. For children A, B and C, A and
    // all of A's descendants come before B.
    for (int row = Tree.rowCount(Node) - 1; row >= 0; --row)
        stack.push_back(Tree.index(row, 0, Node));
    while (!stack.empty()) {
        const QModelIndex index = stack.back();
        stack.pop_back();
        const QVariant value = index.data(catalog::TTopicTreeModel::TreeDataRole);
        // Nodes without tree data add no company, but their children are still walked.
        if (value.canConvert<catalog::TreeDataRec>()) {
            const catalog::TreeDataRec data = value.value<catalog::TreeDataRec>();
            // Bits 1 and 2 mark a company with pictures.
            if ((data.Property & 6) != 0)
                request.Companies.push_back({data.CompanyID, data.TopicName});
        }
        for (int row = Tree.rowCount(index) - 1; row >= 0; --row)
            stack.push_back(Tree.index(row, 0, index));
    }
    start(std::move(request));
}

void TPictureGalleryForm::AddPictures(quint64 Generation, const QList<TGalleryPicture>& Pictures) {
    // A batch from a superseded request adds nothing.
    if (Generation != m_generation)
        return;
    TPictureGalleryItems& items = PictureGallery->Pictures();
    // One repaint per batch instead of one per picture.
    items.BeginUpdate();
    for (const TGalleryPicture& picture : Pictures) {
        // The same picture reached through several topics is added once.
        if (ImageCollection->ImageExists(picture.Id))
            continue;
        ImageCollection->AddImage(picture.Id, picture.Picture);
        TPictureGalleryItem* item = items.Add();
        // Company pictures take their caption from the stored name; pictures with a negative
        // CompanyID keep the caption the loader gave.
        item->SetText(picture.CompanyID >= 0 ? CaptionOfName(picture.StoredName) : picture.Caption);
        item->Data = picture.CompanyID;
        item->SetImage(picture.Id);
    }
    items.EndUpdate();
    // Set after every batch so the strip starts moving as soon as the first pictures are in.
    PictureGallery->SetActive(true);
}

void TPictureGalleryForm::LoadingFinished(quint64 Generation) {
    if (Generation != m_generation)
        return;
    m_loading = false;
    PictureGallery->SetActive(true);
    emit picturesComplete();
}

bool TPictureGalleryForm::Loading() const { return m_loading; }

// Either the timer or picturesComplete ends the loop. Batches keep arriving while it runs, and the
// result tells which of the two ended it.
bool TPictureGalleryForm::WaitForPictures(int Timeout) {
    if (!m_loading)
        return true;
    QEventLoop loop;
    QTimer::singleShot(Timeout, &loop, &QEventLoop::quit);
    connect(this, &TPictureGalleryForm::picturesComplete, &loop, &QEventLoop::quit);
    loop.exec();
    return !m_loading;
}

void TPictureGalleryForm::PictureGalleryClickGallery(TPictureGallery*, int ImageId) {
    // Empty space (-1) or an index with no item reports nothing.
    const TPictureGalleryItem* item = PictureGallery->Pictures().Item(ImageId);
    if (ImageId >= 0 && item && OnPictureClick)
        OnPictureClick(item->Image(), item->Data);
}

}  // namespace gallery
