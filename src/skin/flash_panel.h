// TFlashPanel: a container framed by eight border images, with a picture
// and a tiled wallpaper inside (the main window's button bar, the sheet of
// the page set-up window). The border images and Margins narrow the area in
// which its children are laid out.
#pragma once

#include "skin/flash_control.h"
#include "skin/image_source_link.h"
#include "skin/images_group.h"
#include "skin/picture_placement.h"
#include "skin/size_margins.h"

#include <QPointer>

namespace skin {

class TFlashPanel : public TFlashControl, public IImageSourceClient, public IImageSourceOwner {
    Q_OBJECT
public:
    explicit TFlashPanel(QWidget* Parent = nullptr);
    ~TFlashPanel() override;

    TImageSource* ImageSource() const { return m_source; }
    void SetImageSource(TImageSource* Value);
    const TBorderImages& BorderImages() const { return m_borders; }
    // One border piece by TBorderImages index; the client area follows.
    void SetBorderImage(int Index, const QString& ImageID);
    TSizeMargins& Margins() { return m_margins; }
    const TSizeMargins& Margins() const { return m_margins; }
    bool BorderMargins() const { return m_borderMargins; }
    void SetBorderMargins(bool Value);
    QString Wallpaper() const { return m_wallpaper; }
    void SetWallpaper(const QString& ImageID);
    QString Picture() const { return m_picture; }
    void SetPicture(const QString& ImageID);
    TPictureAlign PictureAlign() const { return m_pictureAlign; }
    void SetPictureAlign(TPictureAlign Value);
    double PictureScaleX() const { return m_scaleX; }
    double PictureScaleY() const { return m_scaleY; }
    void SetPictureScale(double ScaleX, double ScaleY);

    // The area the children are laid out in: the border images' sizes (with
    // BorderMargins) and Margins taken off every side.
    QRect ClientRect() const { return contentsRect(); }

    void ImageChanged(TImageSource* Source, const QString& ImageID) override;
    TImageSource* GetImageSource(const QString& PropertyName) const override;

signals:
    void clicked();
    void doubleClicked();

protected:
    void PaintContent() override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    void relayout();
    const TGraphic* image(const QString& id) const;
    int imageWidth(const QString& id) const;
    int imageHeight(const QString& id) const;

    TImageSourceLink m_source;
    TBorderImages m_borders;
    TSizeMargins m_margins;
    bool m_borderMargins = true;
    QString m_wallpaper;
    QString m_picture;
    TPictureAlign m_pictureAlign = TPictureAlign::paRightBottom;
    double m_scaleX = 1;
    double m_scaleY = 1;
};

}  // namespace skin
