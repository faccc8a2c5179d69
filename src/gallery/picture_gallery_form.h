// The picture gallery under the companies table: a scrolling strip of the
// pictures of the chosen branch's companies, captioned with their names, or
// of the advertisements of the program folder when the branch has none. A
// click is handed to the main window (OnPictureClick), which selects the
// company or shows the advertisement's large version full screen.
//
// The pictures are read on the loader's thread (thumbnail_loader.h) and
// join the strip in batches; the window stays responsive meanwhile.
#pragma once

#include "gallery/thumbnail_loader.h"

#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QAbstractItemModel;

namespace skin {
class TImageCollection;
}

namespace gallery {

class TPictureGallery;

class TPictureGalleryForm : public QWidget {
    Q_OBJECT
public:
    explicit TPictureGalleryForm(QWidget* Parent = nullptr);
    ~TPictureGalleryForm() override;

    // Folder of the advertisement pictures, ending in "/".
    QString AdvertFolder;
    // A click on a picture: its image id and company (-1 for an advertisement).
    std::function<void(const QString& ImageName, int CompanyID)> OnPictureClick;

    // The pictures of the companies inside a nested-set topic range.
    void ShowRangePictures(int L, int R);
    // The pictures of the company nodes below Node of Tree.
    void ShowSubtreePictures(const QAbstractItemModel& Tree, const QModelIndex& Node);
    void PictureGalleryClickGallery(TPictureGallery* Sender, int ImageId);

    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    TPictureGallery* PictureGallery = nullptr;
    skin::TImageCollection* ImageCollection = nullptr;

    // What the last Show… asked for: a range, or a subtree node.
    std::optional<std::pair<int, int>> ShownRange() const { return m_range; }
    QPersistentModelIndex ShownSubtree() const { return m_subtree; }
    // True while pictures asked for are still being read.
    bool Loading() const;
    // Runs the event loop until the pictures asked for last are all in;
    // false when that takes longer than Timeout milliseconds.
    bool WaitForPictures(int Timeout = 30000);

signals:
    // The pictures of the last Show… are all in the strip.
    void picturesComplete();

private:
    void start(TGalleryRequest Request);
    void clearPictures();
    void AddPictures(quint64 Generation, const QList<TGalleryPicture>& Pictures);
    void LoadingFinished(quint64 Generation);

    TThumbnailLoader* m_loader = nullptr;
    quint64 m_generation = 0;
    bool m_loading = false;
    std::optional<std::pair<int, int>> m_range;
    QPersistentModelIndex m_subtree;
};

}  // namespace gallery
