/*
 * Implements the envelope page set-up dialog. TWholeNumberEdit shows whole numbers with locale
 * grouping and negatives in parentheses, and parses them back. TSheetPicture paints a sheet,
 * positions nine radio buttons on it, and draws the block where the checked button puts it. The
 * form lays these out with four millimetre edits. ExecutePageSetup converts between TPagePlacement
 * and the controls: tag = VAlign × 10 + HAlign, and offsets are divided by 10 going in and
 * multiplied by 10 coming out.
 */
#include "print/windows/page_setup_form.h"

#include "print/windows/print_art.h"

#include "lang/lang_util.h"
#include "skin/artwork/dialog_decor.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

namespace print {

// --- TWholeNumberEdit ---------------------------------------------------------------------

TWholeNumberEdit::TWholeNumberEdit(QWidget* parent) : QSpinBox(parent) {
    // QSpinBox clamps both typed and programmatic values to this range.
    setRange(-99999, 99999);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccelerated(true);
}

QString TWholeNumberEdit::textFromValue(int value) const {
    QLocale locale = this->locale();
    // Only the magnitude is formatted, and the sign is shown as parentheses. With an English
    // locale, −1234 appears as (1,234), and QSpinBox appends the suffix itself.
    const QString digits = locale.toString(value < 0 ? -value : value);
    return value < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

int TWholeNumberEdit::valueFromText(const QString& text) const {
    QString t = text;
    // The suffix must be stripped first, or the closing parenthesis would not be the last
    // character.
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    t = t.trimmed();
    bool negative = false;
    // Both the display form and a typed leading minus are accepted. For example, (1,234) and -1234
    // both give −1234.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    } else if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1);
    }
    t.remove(locale().groupSeparator());
    t.remove(QLatin1Char(' '));
    // Spaces and U+00A0 are removed as well, since some locales group digits with them. Text that
    // still fails toInt yields 0.
    t.remove(QChar(0x00A0));
    bool ok = false;
    const int value = t.toInt(&ok);
    return ok ? (negative ? -value : value) : 0;
}

QValidator::State TWholeNumberEdit::validate(QString& input, int&) const {
    QString t = input;
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    t = t.trimmed();
    // These are partial entries the user may still be typing, so they are kept rather than
    // rejected.
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("(") || t == QLatin1String("()"))
        return QValidator::Intermediate;
    QString digits = t;
    if (digits.startsWith(QLatin1Char('(')))
        digits = digits.mid(1, digits.endsWith(QLatin1Char(')')) ? digits.size() - 2 : -1);
    else if (digits.startsWith(QLatin1Char('-')))
        digits = digits.mid(1);
    digits.remove(locale().groupSeparator());
    digits.remove(QLatin1Char(' '));
    digits.remove(QChar(0x00A0));
    // Anything other than digits left after removing the sign and separators rejects the keystroke
    // outright.
    for (const QChar c : std::as_const(digits))
        if (!c.isDigit())
            return QValidator::Invalid;
    if (digits.isEmpty())
        return QValidator::Intermediate;
    // A parenthesised number counts only once it is closed; until then "(12" stays Intermediate.
    if (t.startsWith(QLatin1Char('(')) && !t.endsWith(QLatin1Char(')')))
        return QValidator::Intermediate;
    // A value out of range, such as 100000, is Intermediate rather than Invalid, so the user can
    // still delete a digit.
    const int value = valueFromText(input);
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

// --- TSheetPicture -------------------------------------------------------------------------

TSheetPicture::TSheetPicture(QWidget* parent) : QWidget(parent) {
    // The minimum size is 200 × 262, and the fixed policy keeps the picture at its hint inside the
    // grid.
    setMinimumSize(sizeHint());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QRectF TSheetPicture::sheetRect() const {
    // An A-series sheet (1 : 1.414) inside the widget, with room for the shadow.
    const qreal h = height() - 10, w = h / 1.414;
    return QRectF((width() - w) / 2 - 2, 4, w, h);
}

QPoint TSheetPicture::PlacePoint(int Row, int Column) const {
    // The sheet is inset 26 pixels per side, and row or column 0, 1, 2 map to start, middle and
    // end. At 200 × 262, row 1 column 2 lands at about (34.9 + 126.2, 30 + 100), which is (161,
    // 130).
    const QRectF sheet = sheetRect().adjusted(26, 26, -26, -26);
    return QPointF(sheet.left() + sheet.width() * Column / 2.0, sheet.top() + sheet.height() * Row / 2.0).toPoint();
}

int TSheetPicture::SelectedTag() const {
    // Only direct children are scanned, and those are exactly the buttons the form creates on the
    // picture.
    for (const QRadioButton* button : findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (button->isChecked())
            return button->property("tag").toInt();
    return -1;
}

void TSheetPicture::resizeEvent(QResizeEvent*) {
    // Buttons are placed only here, so they first get their positions when the widget receives its
    // first resize event.
    for (QRadioButton* button : findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        const int tag = button->property("tag").toInt();
        const QSize size = button->sizeHint();
        // Each button is resized before moving so that centring uses its final size.
        button->resize(size);
        const QPoint centre = PlacePoint(tag / 10, tag % 10);
        button->move(centre - QPoint(size.width() / 2, size.height() / 2));
    }
}

void TSheetPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet = sheetRect();
    const qreal fold = 18;

    // A soft shadow.
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1d, 0x4e, 0x89, 14 + 6 * (3 - i)));
        p.drawRoundedRect(sheet.translated(i + 1, i + 1), 2, 2);
    }
    // The sheet with its folded corner.
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    // The outline cuts the top-right corner diagonally, and the triangle drawn next fills the cut
    // as the fold.
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    QLinearGradient paper(sheet.topLeft(), sheet.bottomLeft());
    paper.setColorAt(0, Qt::white);
    paper.setColorAt(1, QColor(0xf3, 0xf6, 0xfa));
    p.setBrush(paper);
    p.setPen(QPen(QColor(0x8a, 0x94, 0xa3), 1));
    p.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    corner.closeSubpath();
    QLinearGradient bend(sheet.right() - fold, sheet.top(), sheet.right(), sheet.top() + fold);
    bend.setColorAt(0, Qt::white);
    bend.setColorAt(1, QColor(0xcf, 0xd8, 0xe4));
    p.setBrush(bend);
    p.drawPath(corner);

    // The margins and the lines the block can be aligned to.
    const QRectF margins = sheet.adjusted(14, 14, -14, -14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9d, 0xbb, 0xe0), 1, Qt::DashLine));
    p.drawRect(margins);
    p.setPen(QPen(QColor(0xc9, 0xd9, 0xee), 1, Qt::DotLine));
    // The dotted centre lines stop 4 pixels short of the frame.
    p.drawLine(QPointF(margins.center().x(), margins.top() + 4), QPointF(margins.center().x(), margins.bottom() - 4));
    p.drawLine(QPointF(margins.left() + 4, margins.center().y()), QPointF(margins.right() - 4, margins.center().y()));

    // The block of cells where the selected placement puts it.
    const int tag = SelectedTag();
    // When no button is checked (tag −1), the block is not drawn.
    if (tag >= 0) {
        const int row = tag / 10, column = tag % 10;
        const QSizeF block(margins.width() * 0.42, margins.height() * 0.2);
        // The block moves by half the free space per step: column 0 is flush left, 1 centred, 2
        // flush right. With a frame 150.2 wide, the block is 63.1 wide and column 1 starts 43.5
        // in.
        QPointF at(margins.left() + (margins.width() - block.width()) * column / 2.0,
                   margins.top() + (margins.height() - block.height()) * row / 2.0);
        const QRectF rect(at, block);
        p.setPen(QPen(QColor(0xef, 0x9a, 0x48), 1));
        p.setBrush(QColor(0xff, 0xf1, 0xbf));
        p.drawRoundedRect(rect, 2, 2);
        p.setPen(QPen(QColor(0xef, 0x9a, 0x48, 190), 1.5, Qt::SolidLine, Qt::RoundCap));
        for (int line = 0; line < 3; ++line) {
            // There are three stripes at 1/4, 2/4 and 3/4 of the block height. Each is shorter
            // than the one above by 12 % of the block width.
            const qreal y = rect.top() + rect.height() * (line + 1) / 4.0;
            const qreal right = rect.right() - 5 - line * rect.width() * 0.12;
            p.drawLine(QPointF(rect.left() + 5, y), QPointF(right, y));
        }
    }
}

// --- TPageSetupForm ------------------------------------------------------------------------

TPageSetupForm::TPageSetupForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("Настройка страницы"));

    // The header on the dialogs' decorative strip, which draws its own rule.
    HeaderPanel = new skin::TDialogStrip(this);
    HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
    auto* headerPicture = new QLabel(HeaderPanel);
    headerPicture->setObjectName(QStringLiteral("HeaderPicture"));
    headerPicture->setPixmap(ArtPixmap(QStringLiteral("sheet_setup")));
    HeaderLabel = new QLabel(QStringLiteral("Пожалуйста, настройте параметры вывода изображения на конверт:"), HeaderPanel);
    HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    HeaderLabel->setWordWrap(true);
    skin::StyleStripLabel(HeaderLabel, true);
    auto* headerLayout = new QHBoxLayout(HeaderPanel);
    headerLayout->setContentsMargins(16, 10, 16, 10);
    headerLayout->setSpacing(14);
    headerLayout->addWidget(headerPicture);
    headerLayout->addWidget(HeaderLabel, 1);
    PlacementGroupBox = new QGroupBox(QStringLiteral(" Расположение на странице "), this);
    PlacementGroupBox->setObjectName(QStringLiteral("PlacementGroupBox"));
    AlignmentPanel = new TSheetPicture(PlacementGroupBox);
    AlignmentPanel->setObjectName(QStringLiteral("AlignmentPanel"));
    // The button group is exclusive, so checking one button unchecks the previous one. Its ids
    // equal the tags.
    auto* group = new QButtonGroup(this);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* button = new QRadioButton(AlignmentPanel);
            // The tag uses row × 10 + column, while the array index is row × 3 + column. For
            // example, tag 21 sits at index 7.
            const int tag = row * 10 + column;
            button->setObjectName(QStringLiteral("RadioButton%1%2").arg(row).arg(column));
            button->setProperty("tag", tag);
            button->setCursor(Qt::PointingHandCursor);
            group->addButton(button, tag);
            RadioButtons[static_cast<std::size_t>(row * 3 + column)] = button;
            // Every toggle, on both the button losing the check and the one gaining it, repaints
            // the picture so the block follows the choice.
            connect(button, &QRadioButton::toggled, AlignmentPanel, qOverload<>(&QWidget::update));
        }
    // Top-left is checked by default, so SelectedTag is not −1 before ExecutePageSetup applies a
    // placement.
    RadioButtons[0]->setChecked(true);

    // The leading space separates the number from the translated unit, and the parsers strip this
    // whole suffix.
    const QString millimetres = QLatin1Char(' ') + lang::Translate(QStringLiteral("мм"));
    const auto makeEdit = [this, millimetres](const char* name) {
        auto* edit = new TWholeNumberEdit(PlacementGroupBox);
        edit->setObjectName(QLatin1String(name));
        edit->setSuffix(millimetres);
        edit->setMinimumWidth(82);
        return edit;
    };
    TopEdit = makeEdit("TopEdit");
    LeftEdit = makeEdit("LeftEdit");
    RightEdit = makeEdit("RightEdit");
    BottomEdit = makeEdit("BottomEdit");
    auto* grid = new QGridLayout(PlacementGroupBox);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // The four edits form a cross around the picture: top and bottom centred above and below, left
    // and right beside it.
    grid->addWidget(TopEdit, 0, 1, Qt::AlignHCenter);
    grid->addWidget(LeftEdit, 1, 0, Qt::AlignVCenter);
    grid->addWidget(AlignmentPanel, 1, 1, Qt::AlignCenter);
    grid->addWidget(RightEdit, 1, 2, Qt::AlignVCenter);
    grid->addWidget(BottomEdit, 2, 1, Qt::AlignHCenter);

    OkButton = new QPushButton(QStringLiteral("ОК"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton* button : {OkButton, CancelButton})
        button->setMinimumWidth(96);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 12, 14, 14);
    body->setSpacing(12);
    body->addWidget(PlacementGroupBox);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HeaderPanel);
    layout->addLayout(body);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // This is the width below which the word-wrapped header label is not laid out.
    HeaderLabel->setMinimumWidth(300);
}

bool ExecutePageSetup(QWidget* Owner, TPagePlacement& Placement) {
    TPageSetupForm form(Owner);
    // Translation runs before any values are set, so it only affects texts.
    lang::TranslateWindow(&form);
    // If VAlign or HAlign is above 2, no tag matches and the default top-left stays checked.
    const int tag = Placement.VAlign * 10 + Placement.HAlign;
    for (QRadioButton* button : form.RadioButtons)
        if (button->property("tag").toInt() == tag)
            button->setChecked(true);
    // Integer division truncates toward zero: 125 becomes 12 and −15 becomes −1. The offsets come
    // back as whole millimetres, so 125 returns as 120.
    form.TopEdit->setValue(Placement.TopOffset / 10);
    form.BottomEdit->setValue(Placement.BottomOffset / 10);
    form.LeftEdit->setValue(Placement.LeftOffset / 10);
    form.RightEdit->setValue(Placement.RightOffset / 10);
    // Placement is left untouched here.
    if (form.exec() != QDialog::Accepted)
        return false;
    // The first selected button among the picture's children.
    const QRadioButton* selected = nullptr;
    for (const QRadioButton* button : form.AlignmentPanel->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (button->isChecked()) {
            selected = button;
            break;
        }
    // With no checked button the dialog still counts as confirmed, but Placement is left as it
    // was.
    if (!selected)
        return true;
    const int chosen = selected->property("tag").toInt();
    // chosen lies between 0 and 22, so both parts fit in uint8_t.
    Placement.VAlign = static_cast<uint8_t>(chosen / 10);
    Placement.HAlign = static_cast<uint8_t>(chosen % 10);
    Placement.TopOffset = form.TopEdit->value() * 10;
    Placement.BottomOffset = form.BottomEdit->value() * 10;
    Placement.LeftOffset = form.LeftEdit->value() * 10;
    Placement.RightOffset = form.RightEdit->value() * 10;
    return true;
}

}  // namespace print
