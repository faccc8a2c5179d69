// TFlashImage: one named image of an image source, placed by alignment and
// scale mode (the start screen's close button).
#pragma once

#include "skin/flash_control.h"
#include "skin/image_source_link.h"
#include "skin/images_group.h"
#include "skin/picture_placement.h"

#include <QPointer>

namespace skin {

// Besides being a control, it is a client of the image source, told of image changes through
// ImageChanged, and an owner that names its source for the property "Image".
class TFlashImage : public TFlashControl, public IImageSourceClient, public IImageSourceOwner {
    Q_OBJECT
public:
    explicit TFlashImage(QWidget* Parent = nullptr);
    ~TFlashImage() override;

    TImageSource* ImageSource() const { return m_source; }
    void SetImageSource(TImageSource* Value);
    QString Image() const { return m_image; }
    void SetImage(const QString& ImageID);
    TPictureAlign PictureAlign() const { return m_align; }
    void SetPictureAlign(TPictureAlign Value);
    int Indent() const { return m_indent; }
    void SetIndent(int Value);
    TScale Scale() const { return m_scale; }
    void SetScale(TScale Value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);

    // Where the image is drawn.
    QRect PictureRect() const;
    // The image plus the indent on each side, or 105 by 105 when no positive size is known.
    QSize sizeHint() const override;

    void ImageChanged(TImageSource* Source, const QString& ImageID) override;
    TImageSource* GetImageSource(const QString& PropertyName) const override;

signals:
    // Emitted on a left-button release inside the control.
    void clicked();
    void mouseEnter();
    void mouseLeave();

protected:
    void PaintContent() override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    // Resizes to the image when AutoSize is on, then updates the geometry and repaints.
    void sizeUpdate();

    TImageSourceLink m_source;
    QString m_image;
    // Placement defaults: top-left, no indent, no scaling, no automatic size.
    TPictureAlign m_align = TPictureAlign::paLeftTop;
    int m_indent = 0;
    TScale m_scale = TScale::slNone;
    bool m_autoSize = false;
};

}  // namespace skin
