// The print preview: the pages of a recording (TMetaFilePrinter) one at a
// time or two side by side, at ten zoom settings, with a click zooming to
// 100 % around the clicked point and back; printing goes through a callback
// that prints a page range for real (the recording itself is never printed).
#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QStatusBar;
class QToolBar;

namespace print {

class TMetaFilePrinter;
class TPrintPreviewForm;

// One page of the preview: the sheet, drawn to fill the box.
class TPreviewPaintBox : public QWidget {
    Q_OBJECT
public:
    TPreviewPaintBox(TPrintPreviewForm* Form, QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TPrintPreviewForm* m_form;
};

// The workspace behind the pages; draws their shadows.
class TPreviewContainer : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewContainer(QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TPrintPreviewForm : public QDialog {
    Q_OBJECT
public:
    // Prints the pages FromPage..ToPage (from 1).
    using TPrintEvent = std::function<void(QObject* Sender, int FromPage, int ToPage)>;

    // The zoom entries.
    enum { Zoom400, Zoom200, Zoom150, Zoom100, Zoom75, Zoom50, Zoom25, ScreenWidth, WholePage, TwoPages };

    explicit TPrintPreviewForm(QWidget* Owner);

    // The recording shown (not owned) and the printing of a page range.
    TMetaFilePrinter* MetaFilePrinter = nullptr;
    TPrintEvent OnPrint;
    int CurrentPage = 0;
    bool ZoomedIn = false;
    int SavedZoom = WholePage;

    int PageCount() const;
    // The zoom factor of the selected entry (1 = the sheet's real size).
    double ZoomFactor() const;

    void FormCreate();
    void FormShow();
    void ShowPage(int Index);
    void UpdateActions();
    void ScrollBoxResize();
    void PaintBoxPaint(TPreviewPaintBox* Sender);
    void ZoomComboBoxChange();
    void PageOnePaintBoxMouseDown(const QPoint& Position);
    void FirstPageActionExecute();
    void PrevPageActionExecute();
    void NextPageActionExecute();
    void LastPageActionExecute();
    void PageNumberActionExecute();
    void PrintActionExecute();
    void CloseActionExecute();

    QToolBar* ToolBar = nullptr;
    QAction* PrintAction = nullptr;
    QAction* FirstPageAction = nullptr;
    QAction* PrevPageAction = nullptr;
    QAction* NextPageAction = nullptr;
    QAction* LastPageAction = nullptr;
    QAction* PageNumberAction = nullptr;
    QAction* CloseAction = nullptr;
    QComboBox* ZoomComboBox = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TPreviewContainer* ContainerPanel = nullptr;
    QWidget* PageOnePanel = nullptr;
    TPreviewPaintBox* PageOnePaintBox = nullptr;
    QWidget* PageTwoPanel = nullptr;
    TPreviewPaintBox* PageTwoPaintBox = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* PageNumGlyphStatus = nullptr;
    QLabel* StatusPane = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resizeOnce();
    bool m_shown = false;
    bool m_zoomHandler = true;  // the zoom box's change handler is attached
    bool m_resizing = false;
    bool m_resizeAgain = false;
};

// Runs the preview of MetaFilePrinter modally at "Whole Page".
void ShowPrintPreview(QWidget* Owner, TMetaFilePrinter* MetaFilePrinter, TPrintPreviewForm::TPrintEvent OnPrint);

}  // namespace print
