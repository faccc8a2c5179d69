// The page set-up window: where the block of cells sits on the sheet (nine
// placements, picked on a drawing of a sheet) and the four offsets around
// it, in whole millimetres, for the envelope and label dialog.
#pragma once

#include "print/print_manager.h"

#include <QDialog>
#include <QSpinBox>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace skin {
class TDialogStrip;
}

namespace print {

// A whole-number edit in the display format ",0;(,0)": thousands grouped,
// negative numbers in parentheses.
class TWholeNumberEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TWholeNumberEdit(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
};

// The drawing of a sheet behind the nine placement buttons; the buttons sit
// at the top, middle and bottom of its left, centre and right.
class TSheetPicture : public QWidget {
    Q_OBJECT
public:
    explicit TSheetPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 262}; }
    // Where the button of a row and column (0..2) goes: its centre.
    QPoint PlacePoint(int Row, int Column) const;
    // The placement whose button is selected (Tag), or -1.
    int SelectedTag() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF sheetRect() const;
};

class TPageSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TPageSetupForm(QWidget* Owner);

    skin::TDialogStrip* HeaderPanel = nullptr;
    QLabel* HeaderLabel = nullptr;
    QGroupBox* PlacementGroupBox = nullptr;
    TSheetPicture* AlignmentPanel = nullptr;
    // RadioButton00 ... RadioButton22, by row and column; Tag = row * 10 + column.
    std::array<QRadioButton*, 9> RadioButtons{};
    TWholeNumberEdit* TopEdit = nullptr;
    TWholeNumberEdit* LeftEdit = nullptr;
    TWholeNumberEdit* RightEdit = nullptr;
    TWholeNumberEdit* BottomEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

// Runs the window on Placement (offsets in 0.1 mm, shown in whole
// millimetres). False, and Placement unchanged, unless the user confirmed.
bool ExecutePageSetup(QWidget* Owner, TPagePlacement& Placement);

}  // namespace print
