/*
 * The search dialog: the user picks a selection to search in, builds rows of field, operator and
 * value conditions, chooses AND or OR, and names the selection that receives the results.
 * Initialize fills the boxes from the data mediator and from the search definition, whose entities
 * give each field a caption, an index path and a field path, kept in parallel vectors. Execute
 * runs the dialog modally. On acceptance it saves the state into a program-wide TSavedSearch,
 * which a later Initialize with RestoreState copies back. Rows are positioned by hand on
 * ConditionPanel: UpdateScrollRange sizes the scroll bar to the rows' total height, and LayoutRows
 * places the rows shifted by its value. Adding and removing rows, resizes, focus changes and wheel
 * events all drive both, and a value box loads its suggestions only when it drops down.
 */
#include "search/search_dialog.h"

#include "catalog/data_mediator.h"
#include "lang/lang_util.h"
#include "platform/text/cp1251.h"
#include "platform/xml/xml.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace search {
namespace {

// The remembered search: program-wide, from the first confirmed search to
// the end of the run.
struct TSavedSearch {
    // SaveState stores every row in order, empty ones included, so that restoring rebuilds the
    // same number of rows. A row without a field keeps an empty Path.
    catalog::TQueryConditions Conditions;
    bool AllConditions = true;
    bool AddToTarget = false;
    catalog::TSelection SearchIn;
    catalog::TSelection Target;
};

TSavedSearch& Saved() {
    // A function-local static is created on first use and lives until the program ends.
    static TSavedSearch saved;
    return saved;
}

// Kept untranslated; every use passes it through lang::Translate before comparing or showing it.
const char* const ResultsName = "Результаты поиска";

// Index 0 and 1 of every operator box.
QStringList OperatorTexts() {
    // GetConditions and SaveState treat operator index 1 as negation, so the order of this list
    // carries meaning.
    return {lang::Translate(QStringLiteral("содержит")), lang::Translate(QStringLiteral("не содержит"))};
}

int FindItem(const QComboBox& box, const QString& text, Qt::CaseSensitivity sensitivity) {
    // Returns the first matching item, or -1 when no item matches.
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i).compare(text, sensitivity) == 0)
            return i;
    return -1;
}

// Pictures 0 and 1 of the dialog's image list: a plus and a minus.
QIcon ToolPicture(bool plus) {
    QIcon icon;
    // Each picture is drawn at 16 and at 32 pixels, so the icon stays sharp on screens with a
    // device pixel ratio of 2.
    for (int scale : {1, 2}) {
        const int size = 16 * scale;
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor base = plus ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28);
        QLinearGradient fill(0, 0, 0, size);
        fill.setColorAt(0, base.lighter(135));
        fill.setColorAt(1, base);
        painter.setPen(QPen(base.darker(130), scale));
        painter.setBrush(fill);
        // Example at scale 1: the circle starts 1.5 pixels in and is 13 pixels across, leaving
        // room for the pen.
        const qreal margin = 1.5 * scale;
        painter.drawEllipse(QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
        painter.setPen(QPen(Qt::white, 2.2 * scale, Qt::SolidLine, Qt::RoundCap));
        const qreal c = size / 2.0;
        const qreal arm = 3.5 * scale;
        // Every picture gets the horizontal bar, 7 pixels long at scale 1 and centred at 8; only
        // the plus adds the vertical one.
        painter.drawLine(QPointF(c - arm, c), QPointF(c + arm, c));
        if (plus)
            painter.drawLine(QPointF(c, c - arm), QPointF(c, c + arm));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Enter presses the focused button; the default button only while no button
// has the focus (a focused push button is the default meanwhile).
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(true);
    return button;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption) {
    auto* radio = new QRadioButton(QString::fromUtf8(caption), parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* hint, bool plus) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::fromUtf8(hint));
    button->setIcon(ToolPicture(plus));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

TSearchDialog::TSearchDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchDialog"));
    setWindowTitle(QStringLiteral("Поиск"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
    setMinimumSize(671, 390);
    resize(679, 451);

    // The Build functions create the widgets that the layouts and connections below refer to, so
    // they must run first.
    BuildTopStrip();
    BuildConditionPanel();
    BuildOptions();
    BuildButtonPanel();

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(TopPanel);
    left->addWidget(ConditionPanel, 1);
    auto* bottom = new QVBoxLayout;
    // The right margin of BevelWidth, used here and in the top strip, keeps these controls clear
    // of the strip the bevel takes in ConditionPanel.
    bottom->setContentsMargins(8, 4, BevelWidth, 8);
    bottom->setSpacing(6);
    bottom->addWidget(OptionsGroupBox);
    bottom->addWidget(ProblemsLabel);
    left->addLayout(bottom);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(left, 1);
    page->addWidget(ButtonPanel);

    connect(AddConditionButton, &QToolButton::clicked, this, &TSearchDialog::AddConditionButtonClick);
    connect(RemoveConditionButton, &QToolButton::clicked, this, &TSearchDialog::RemoveConditionButtonClick);
    connect(ScrollBar, &QScrollBar::valueChanged, this, &TSearchDialog::ScrollBarScroll);
    connect(FindButton, &QPushButton::clicked, this, &TSearchDialog::FindButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ResetButton, &QPushButton::clicked, this, &TSearchDialog::ResetButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TSearchDialog::HelpButtonClick);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TSearchDialog::HelpButtonClick);
    // A row reached with the keyboard (Tab, Shift+Tab) is scrolled into view.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { ScrollToFocus(now); });

    // At this point there are no rows yet, so this call places only the caption, the bevel, the
    // scroll bar and the tool buttons.
    LayoutRows();
}

// Right: the buttons, on the dialogs' decorative button column.
void TSearchDialog::BuildButtonPanel() {
    ButtonPanel = new skin::TDialogSidePanel(this);
    ButtonPanel->setFixedWidth(90);
    FindButton = MakeButton(ButtonPanel, "FindButton", "Найти");
    // Find is the default button, so Enter runs the search while no auto-default button has the
    // focus.
    FindButton->setDefault(true);
    CancelButton = MakeButton(ButtonPanel, "CancelButton", "Отмена");
    ResetButton = MakeButton(ButtonPanel, "ResetButton", "Сброс");
    HelpButton = MakeButton(ButtonPanel, "HelpButton", "Справка");
    QVBoxLayout* buttons = ButtonPanel->Buttons();
    buttons->addWidget(FindButton);
    buttons->addWidget(CancelButton);
    buttons->addSpacing(14);
    buttons->addWidget(ResetButton);
    buttons->addWidget(HelpButton);
    buttons->addStretch(1);
}

// Top strip: the tab to search in, on the dialogs' header wallpaper.
void TSearchDialog::BuildTopStrip() {
    TopPanel = new skin::TDialogStrip(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setFixedHeight(40);
    QWidget* topStrip = TopPanel;
    FindInLabel = new QLabel(QStringLiteral("Поиск в закладке"), topStrip);
    FindInLabel->setObjectName(QStringLiteral("FindInLabel"));
    FindInComboBox = new QComboBox(topStrip);
    FindInComboBox->setObjectName(QStringLiteral("FindInComboBox"));
    // A placeholder item; Initialize clears the box and refills it from the mediator.
    FindInComboBox->addItem(QStringLiteral("Все компании"), 0);
    FindInLabel->setBuddy(FindInComboBox);
    auto* top = new QHBoxLayout(topStrip);
    top->setContentsMargins(8, 8, BevelWidth, 4);
    top->setSpacing(8);
    top->addWidget(FindInLabel);
    top->addWidget(FindInComboBox, 1);
}

// Middle: the rows, placed by LayoutRows, with their caption, tool buttons
// and scroll bar.
void TSearchDialog::BuildConditionPanel() {
    ConditionPanel = new QWidget(this);
    ConditionPanel->setObjectName(QStringLiteral("ConditionPanel"));
    // The dialog filters the panel's events to catch its resizes and its wheel events.
    ConditionPanel->installEventFilter(this);
    ConditionLabel = new QLabel(QStringLiteral("Искать"), ConditionPanel);
    ConditionLabel->setObjectName(QStringLiteral("ConditionLabel"));
    ConditionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddConditionButton = MakeToolButton(ConditionPanel, "AddConditionButton", "Добавить условие", true);
    RemoveConditionButton = MakeToolButton(ConditionPanel, "RemoveConditionButton", "Удалить условие", false);
    // The button stays disabled until there are two rows; LayoutRows keeps it that way.
    RemoveConditionButton->setEnabled(false);
    ScrollBar = new QScrollBar(Qt::Vertical, ConditionPanel);
    ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    ScrollBar->setSingleStep(ScrollStep);
    // The bar stays hidden with an empty range until UpdateScrollRange finds more rows than the
    // panel can show.
    ScrollBar->setRange(0, 0);
    ScrollBar->hide();
    Bevel = new QWidget(ConditionPanel);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFixedWidth(BevelWidth);
    // Every box of a row is as high as an editable box of the dialog's font.
    m_rowHeight = TValueComboBox(0, ConditionPanel).sizeHint().height();
}

// Bottom: AND or OR, and where the result goes.
void TSearchDialog::BuildOptions() {
    OptionsGroupBox = new QGroupBox(QStringLiteral("Опции"), this);
    OptionsGroupBox->setObjectName(QStringLiteral("OptionsGroupBox"));
    // A fixed height keeps the options box from taking the space the condition panel gets when the
    // dialog grows.
    OptionsGroupBox->setFixedHeight(129);
    auto* logicPanel = new QWidget(OptionsGroupBox);
    logicPanel->setObjectName(QStringLiteral("LogicPanel"));
    LogicAndRadioButton = MakeRadio(logicPanel, "LogicAndRadioButton", "Все условия должны выполниться (И)");
    LogicOrRadioButton = MakeRadio(logicPanel, "LogicOrRadioButton", "Любое из условий должно выполниться (ИЛИ)");
    LogicAndRadioButton->setChecked(true);
    auto* logic = new QVBoxLayout(logicPanel);
    logic->setContentsMargins(0, 0, 0, 0);
    logic->setSpacing(4);
    logic->addWidget(LogicAndRadioButton);
    logic->addWidget(LogicOrRadioButton);

    TargetPanel = new QWidget(OptionsGroupBox);
    TargetPanel->setObjectName(QStringLiteral("TargetPanel"));
    PlaceInLabel = new QLabel(QStringLiteral("Поместить результат в закладку"), TargetPanel);
    PlaceInLabel->setObjectName(QStringLiteral("PlaceInLabel"));
    PlaceInComboBox = new QComboBox(TargetPanel);
    PlaceInComboBox->setObjectName(QStringLiteral("PlaceInComboBox"));
    // The box is editable so the user can type a new target name. NoInsert keeps typed text out of
    // the list, and with no completer a typed name is not replaced by an existing item.
    PlaceInComboBox->setEditable(true);
    PlaceInComboBox->setInsertPolicy(QComboBox::NoInsert);
    PlaceInComboBox->setCompleter(nullptr);
    PlaceInLabel->setBuddy(PlaceInComboBox);
    ReplaceResultRadioButton = MakeRadio(TargetPanel, "ReplaceResultRadioButton", "Замещать результаты");
    AddResultRadioButton = MakeRadio(TargetPanel, "AddResultRadioButton", "Добавлять результаты");
    ReplaceResultRadioButton->setChecked(true);
    auto* placeIn = new QHBoxLayout;
    placeIn->setSpacing(8);  // the box starts 8 pixels after its label, in every language
    placeIn->addWidget(PlaceInLabel);
    placeIn->addWidget(PlaceInComboBox, 1);
    auto* mode = new QHBoxLayout;
    mode->setSpacing(16);
    mode->addWidget(ReplaceResultRadioButton);
    mode->addWidget(AddResultRadioButton);
    mode->addStretch(1);
    auto* target = new QVBoxLayout(TargetPanel);
    target->setContentsMargins(0, 0, 0, 0);
    target->setSpacing(4);
    target->addLayout(placeIn);
    target->addLayout(mode);

    auto* options = new QVBoxLayout(OptionsGroupBox);
    options->setContentsMargins(10, 6, 10, 8);
    options->setSpacing(8);
    options->addWidget(logicPanel);
    options->addWidget(TargetPanel);
    options->addStretch(1);

    ProblemsLabel = new QLabel(
        QStringLiteral("* При возникновении проблем с поиском нажмите кнопку \"Сброс\" и повторите поиск"), this);
    ProblemsLabel->setObjectName(QStringLiteral("ProblemsLabel"));
    ProblemsLabel->setWordWrap(true);
    {
        QFont bold = ProblemsLabel->font();
        bold.setBold(true);
        ProblemsLabel->setFont(bold);
        QPalette palette = ProblemsLabel->palette();
        // The palette is changed only for this label, so the warning appears in red without
        // affecting other text.
        palette.setColor(QPalette::WindowText, QColor(0xc0, 0x00, 0x00));
        ProblemsLabel->setPalette(palette);
    }
}

// The rows' boxes give up the focus while the base class deletes them; this
// dialog is no longer one by then.
TSearchDialog::~TSearchDialog() { disconnect(m_focusWatch); }

void TSearchDialog::Initialize(catalog::IDataMediator& Mediator, bool RestoreState) {
    m_mediator = &Mediator;
    // Repeated calls, as from Reset, start with no rows, so the new rows built below are the only
    // ones.
    RemoveAllRows();

    catalog::TSelectionList selections;
    Mediator.GetSelections(selections);
    FindInComboBox->clear();
    for (const catalog::TSelection& selection : selections)
        FindInComboBox->addItem(text::fromCp1251(selection.Name), selection.ID);
    // The first selection is chosen, or none at all when the mediator lists no selections.
    FindInComboBox->setCurrentIndex(FindInComboBox->count() > 0 ? 0 : -1);

    // The whole catalog is no target.
    PlaceInComboBox->clear();
    // The loop starts at 1, skipping the first selection, which is the whole catalog.
    for (std::size_t i = 1; i < selections.size(); ++i)
        PlaceInComboBox->addItem(text::fromCp1251(selections[i].Name), selections[i].ID);
    const QString results = lang::Translate(QString::fromUtf8(ResultsName));
    // The results entry is added with ID 0 only when no selection of that name exists already;
    // GetTarget turns ID 0 into -1.
    if (FindItem(*PlaceInComboBox, results, Qt::CaseInsensitive) < 0)
        PlaceInComboBox->addItem(results, 0);
    PlaceInComboBox->setCurrentIndex(FindItem(*PlaceInComboBox, results, Qt::CaseInsensitive));

    xml::XmlDocument definition;
    Mediator.LoadSearchDefinition(definition);
    m_captions.clear();
    m_indexPaths.clear();
    m_fieldPaths.clear();
    // Item i of every field box is entity i, so a box's current index selects the matching entry
    // in each of the three vectors.
    for (const catalog::TSearchEntity& entity : catalog::SearchEntities(definition)) {
        m_captions.push_back(entity.Name);
        m_indexPaths.push_back(entity.Index);
        m_fieldPaths.push_back(entity.Path);
    }
    // The widths must be known before AddConditionRow places the boxes.
    FitColumns();
    // One row per field, each preset to its own field. Example: three entities give three rows set
    // to fields 0, 1 and 2.
    for (std::size_t i = 0; i < m_captions.size(); ++i) {
        AddConditionRow();
        m_rows.back().FieldBox->setCurrentIndex(static_cast<int>(i));
    }

    // A restore happens only after something has been saved. RestoreSavedState then adds or
    // removes rows to match the saved count.
    if (RestoreState && !Saved().Conditions.empty()) {
        RestoreSavedState();
        ScrollToTop();
    }
    UpdateScrollRange();
    LayoutRows();
}

bool TSearchDialog::Execute() {
    // The final sizes now, so that showing the window changes nothing.
    if (QLayout* page = layout())
        page->activate();
    UpdateScrollRange();
    LayoutRows();
    // The size is remembered so that eventFilter ignores the resize the panel receives when the
    // window appears.
    m_laidOutPanelSize = ConditionPanel->size();
    // The dialog is centred on the screen of its parent, or on the primary screen when it has no
    // parent.
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (exec() != QDialog::Accepted)
        return false;
    // Only an accepted search is remembered; Cancel leaves the saved state as it was.
    SaveState();
    return true;
}

catalog::TQueryConditions TSearchDialog::GetConditions() const {
    catalog::TQueryConditions conditions;
    for (const TConditionRow& row : m_rows) {
        const int field = row.FieldBox->currentIndex();
        const QString value = row.ValueBox->currentText();
        // Rows with no field or an empty value are skipped, so FilledRowCount counts usable rows
        // only.
        if (field < 0 || static_cast<std::size_t>(field) >= m_fieldPaths.size() || value.isEmpty())
            continue;
        // The value is converted to code page 1251, and the condition is negated when operator
        // index 1 is chosen.
        conditions.push_back({m_fieldPaths[static_cast<std::size_t>(field)], text::toCp1251(value),
                              row.OperatorBox->currentIndex() == 1});
    }
    return conditions;
}

bool TSearchDialog::AllConditionsRequired() const { return LogicAndRadioButton->isChecked(); }

bool TSearchDialog::AddToTarget() const { return AddResultRadioButton->isChecked(); }

catalog::TSelection TSearchDialog::GetSearchIn() const {
    catalog::TSelection selection;
    // When nothing is selected, the default TSelection is returned.
    const int index = FindInComboBox->currentIndex();
    if (index >= 0) {
        selection.ID = FindInComboBox->itemData(index).toInt();
        selection.Name = text::toCp1251(FindInComboBox->itemText(index));
    }
    return selection;
}

// Examples: with the chosen item named X and ID 5 and the text left as it is, the result is X with
// ID 5. Typing Y gives Y with ID -1. Clearing the text gives the translated results name with that
// item's ID, or -1.
catalog::TSelection TSearchDialog::GetTarget() const {
    QString name = PlaceInComboBox->currentText();
    int index = -1;
    if (!name.isEmpty()) {
        // A text typed over the chosen item is a new name.
        const int current = PlaceInComboBox->currentIndex();
        if (current >= 0 && PlaceInComboBox->itemText(current) == name)
            index = current;
    } else {
        name = lang::Translate(QString::fromUtf8(ResultsName));
        index = FindItem(*PlaceInComboBox, name, Qt::CaseInsensitive);
    }
    catalog::TSelection target;
    target.Name = text::toCp1251(name);
    const int id = index >= 0 ? PlaceInComboBox->itemData(index).toInt() : 0;
    // ID 0, the results entry added by Initialize, also becomes -1, the same as a new name.
    target.ID = id != 0 ? id : -1;
    return target;
}

void TSearchDialog::SaveState() {
    TSavedSearch& saved = Saved();
    saved.Conditions.clear();
    for (const TConditionRow& row : m_rows) {
        const int field = row.FieldBox->currentIndex();
        catalog::TQueryCondition condition;
        if (field >= 0 && static_cast<std::size_t>(field) < m_fieldPaths.size())
            condition.Path = m_fieldPaths[static_cast<std::size_t>(field)];
        // An empty value is stored too, unlike in GetConditions.
        condition.Value = text::toCp1251(row.ValueBox->currentText());
        condition.Negate = row.OperatorBox->currentIndex() == 1;
        saved.Conditions.push_back(std::move(condition));
    }
    saved.AllConditions = AllConditionsRequired();
    saved.AddToTarget = AddToTarget();
    saved.SearchIn = GetSearchIn();
    saved.Target = GetTarget();
}

void TSearchDialog::RestoreSavedState() {
    const TSavedSearch& saved = Saved();
    // The rows are reshaped to the saved count before any of them is filled in.
    while (m_rows.size() < saved.Conditions.size())
        AddConditionRow();
    while (m_rows.size() > saved.Conditions.size())
        RemoveLastRow();

    for (std::size_t i = 0; i < saved.Conditions.size(); ++i) {
        const catalog::TQueryCondition& condition = saved.Conditions[i];
        const QString path = text::fromCp1251(condition.Path);
        int field = -1;
        // The first field whose path matches, ignoring case, is chosen. When no field matches, the
        // index stays -1 and the row shows no field.
        for (std::size_t f = 0; f < m_fieldPaths.size() && field < 0; ++f)
            if (text::fromCp1251(m_fieldPaths[f]).compare(path, Qt::CaseInsensitive) == 0)
                field = static_cast<int>(f);
        const TConditionRow& row = m_rows[i];
        row.FieldBox->setCurrentIndex(field);
        row.ValueBox->setEditText(text::fromCp1251(condition.Value));
        row.OperatorBox->setCurrentIndex(condition.Negate ? 1 : 0);
    }

    (saved.AllConditions ? LogicAndRadioButton : LogicOrRadioButton)->setChecked(true);
    (saved.AddToTarget ? AddResultRadioButton : ReplaceResultRadioButton)->setChecked(true);

    // The selection must match by exact name. When it is gone, the current choice stays.
    const int searchIn = FindItem(*FindInComboBox, text::fromCp1251(saved.SearchIn.Name), Qt::CaseSensitive);
    if (searchIn >= 0)
        FindInComboBox->setCurrentIndex(searchIn);

    const QString targetName = text::fromCp1251(saved.Target.Name);
    const int target = FindItem(*PlaceInComboBox, targetName, Qt::CaseSensitive);
    if (target >= 0)
        PlaceInComboBox->setCurrentIndex(target);
    else if (!targetName.isEmpty())
        PlaceInComboBox->setEditText(targetName);
}

// Resets to the defaults, so the next Initialize with RestoreState keeps the fresh rows.
void TSearchDialog::ClearSavedState() { Saved() = TSavedSearch(); }

void TSearchDialog::AddConditionButtonClick() {
    AddConditionRow();
    UpdateScrollRange();
    // Scrolling to the bottom before the layout brings the new row into view; focusing its field
    // box then also triggers ScrollToFocus.
    ScrollToBottom();
    LayoutRows();
    m_rows.back().FieldBox->setFocus();
}

void TSearchDialog::RemoveConditionButtonClick() {
    // The last remaining row stays.
    if (m_rows.size() < 2)
        return;
    RemoveLastRow();
    UpdateScrollRange();
    ScrollToBottom();
    LayoutRows();
}

void TSearchDialog::ScrollBarScroll() {
    // The scroll bar's range already stops at maximum - panel height.
    LayoutRows();
}

void TSearchDialog::ConditionPanelResize() {
    m_laidOutPanelSize = ConditionPanel->size();
    UpdateScrollRange();
    // After any resize, the view jumps to the last row.
    ScrollToBottom();
    LayoutRows();
}

void TSearchDialog::FindButtonClick() {
    // At least one row must have both a field and a value.
    if (FilledRowCount() > 0) {
        accept();
        return;
    }
    QMessageBox::warning(this, lang::Translate(QStringLiteral("Марвеник")),
                         lang::Translate(QStringLiteral("Нечего искать. Пожалуйста, задайте верное условие!")),
                         QMessageBox::Ok);
}

void TSearchDialog::ResetButtonClick() {
    if (!m_mediator)
        return;
    // Reset rebuilds the rows and boxes from the mediator without restoring the saved search; the
    // saved state itself stays untouched.
    Initialize(*m_mediator, false);
    UpdateScrollRange();
    ScrollToBottom();
    LayoutRows();
}

void TSearchDialog::HelpButtonClick() { emit HelpRequested(HelpTopic); }

void TSearchDialog::keyPressEvent(QKeyEvent* event) {
    // The tool buttons are buttons too: Enter presses them, as it does the
    // push buttons, instead of the default button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is ignored, so the keypad's Enter counts. Enter with any other modifier
    // goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        if (auto* button = qobject_cast<QToolButton*>(focusWidget()); button && button->isEnabled()) {
            button->click();
            return;
        }
    QDialog::keyPressEvent(event);
}

bool TSearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ConditionPanel && event->type() == QEvent::Resize) {
        // Showing the window resends the size it already has.
        if (ConditionPanel->size() != m_laidOutPanelSize)
            ConditionPanelResize();
    } else if (event->type() == QEvent::Wheel && !ScrollBar->isHidden()) {
        // The wheel scrolls the rows unless a box has the focus.
        auto* widget = qobject_cast<QWidget*>(watched);
        // Each box has this filter installed, so a wheel turned over an unfocused box scrolls the
        // rows instead of changing the box's item. The event is consumed by returning true.
        if (widget == ConditionPanel || (widget && !widget->hasFocus())) {
            QCoreApplication::sendEvent(ScrollBar, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSearchDialog::FitColumns() {
    // Fusion's boxes take more room around the text than the form's did;
    // captions and translated operators should not be cut.
    TFieldComboBox field(ConditionPanel);
    for (const std::string& caption : m_captions)
        field.addItem(text::fromCp1251(caption));
    // The field boxes are as wide as the longest caption needs, but never narrower than
    // MinFieldWidth or wider than MaxFieldWidth.
    m_fieldWidth = std::clamp(field.sizeHint().width(), MinFieldWidth, MaxFieldWidth);
    QComboBox operation(ConditionPanel);
    operation.addItems(OperatorTexts());
    // The operator width has only a lower bound, so a long translation always fits.
    m_operatorWidth = std::max(operation.sizeHint().width(), MinOperatorWidth);
}

void TSearchDialog::AddConditionRow() {
    TConditionRow row;
    // The tag is the new row's index; it appears in the object names and is sent back by
    // DroppingDown to LoadSuggestions.
    const int tag = RowCount();
    row.FieldBox = new TFieldComboBox(ConditionPanel);
    row.FieldBox->setObjectName(QStringLiteral("FieldComboBox%1").arg(tag));
    for (const std::string& caption : m_captions)
        row.FieldBox->addItem(text::fromCp1251(caption));
    // No field is chosen at first; Initialize and RestoreSavedState set it.
    row.FieldBox->setCurrentIndex(-1);

    row.OperatorBox = new QComboBox(ConditionPanel);
    row.OperatorBox->setObjectName(QStringLiteral("OperatorComboBox%1").arg(tag));
    row.OperatorBox->addItems(OperatorTexts());
    row.OperatorBox->setCurrentIndex(0);

    row.ValueBox = new TValueComboBox(tag, ConditionPanel);
    row.ValueBox->setObjectName(QStringLiteral("ValueComboBox%1").arg(tag));
    // The value box's suggestions are fetched only when it drops down, with its tag naming the
    // row.
    connect(row.ValueBox, &TValueComboBox::DroppingDown, this, &TSearchDialog::LoadSuggestions);

    const int height = m_rowHeight;
    for (QComboBox* box : {static_cast<QComboBox*>(row.FieldBox), row.OperatorBox,
                           static_cast<QComboBox*>(row.ValueBox)}) {
        box->setFocusPolicy(Qt::StrongFocus);
        // The filter routes wheel events to eventFilter. The boxes are shown explicitly because
        // they are created on a panel that may already be visible.
        box->installEventFilter(this);
        box->show();
    }
    // Row 0 is a placeholder; LayoutRows sets the real vertical positions.
    row.FieldBox->setGeometry(FieldLeft, 0, m_fieldWidth, height);
    row.OperatorBox->setGeometry(OperatorBoxLeft(), 0, m_operatorWidth, height);
    row.ValueBox->setGeometry(ValueBoxLeft(), 0, std::max(0, ConditionPanel->width() - BevelWidth - ValueBoxLeft()),
                              height);
    // Keep the tab order in row order, also for rows added later.
    QWidget* previous = m_rows.empty() ? static_cast<QWidget*>(FindInComboBox) : m_rows.back().ValueBox;
    setTabOrder(previous, row.FieldBox);
    setTabOrder(row.FieldBox, row.OperatorBox);
    setTabOrder(row.OperatorBox, row.ValueBox);
    m_rows.push_back(row);
    // Boxes created later lie above older siblings, so the scroll bar is raised to stay on top.
    ScrollBar->raise();
}

void TSearchDialog::RemoveLastRow() {
    if (m_rows.empty())
        return;
    // The row is copied before pop_back, so its box pointers stay usable for the deletes.
    const TConditionRow row = m_rows.back();
    m_rows.pop_back();
    delete row.FieldBox;
    delete row.OperatorBox;
    delete row.ValueBox;
}

void TSearchDialog::RemoveAllRows() {
    while (!m_rows.empty())
        RemoveLastRow();
}

void TSearchDialog::LoadSuggestions(int Tag) {
    // Nothing happens without a mediator, or when the tag does not name an existing row.
    if (!m_mediator || Tag < 0 || Tag >= RowCount())
        return;
    TValueComboBox* box = m_rows[static_cast<std::size_t>(Tag)].ValueBox;
    const int field = m_rows[static_cast<std::size_t>(Tag)].FieldBox->currentIndex();
    if (field < 0 || static_cast<std::size_t>(field) >= m_fieldPaths.size())
        return;
    const auto f = static_cast<std::size_t>(field);
    std::vector<std::string> values;
    {
        // The wait cursor is shown only during the mediator query and goes away at the end of this
        // block, before the box is filled.
        const ui::TWaitCursor wait;
        // A field with an index path takes its values from the index; otherwise the distinct
        // values of its field path are listed.
        if (!m_indexPaths[f].empty())
            m_mediator->ListIndexValues(m_indexPaths[f], values);
        else
            m_mediator->ListDistinctValues(m_fieldPaths[f], values);
    }
    QStringList items;
    items.reserve(static_cast<qsizetype>(values.size()));
    for (const std::string& value : values)
        items.append(text::fromCp1251(value));
    box->SetSuggestions(items);
}

void TSearchDialog::LayoutRows() {
    const int panelWidth = ConditionPanel->width();
    const int panelHeight = ConditionPanel->height();
    const bool scrolling = !ScrollBar->isHidden();
    Bevel->setGeometry(panelWidth - BevelWidth, 0, BevelWidth, panelHeight);
    ScrollBar->setGeometry(panelWidth - BevelWidth - ScrollBarWidth, 0, ScrollBarWidth, panelHeight);

    const int height = m_rowHeight;
    // Rows move up by the scroll value. Example: with a scroll value of 30, the first row sits 30
    // pixels above FirstRowTop.
    const int firstTop = FirstRowTop - ScrollBar->value();
    ConditionLabel->setGeometry(8, firstTop, AddButtonLeft + 2 * ToolButtonWidth - 8, height);
    int top = firstTop;
    const int valueLeft = ValueBoxLeft();
    // While the scroll bar is shown, the value boxes are shortened by its width plus 8 pixels.
    const int valueWidth = panelWidth - BevelWidth - (scrolling ? ScrollBarWidth + 8 : 0) - valueLeft;
    for (const TConditionRow& row : m_rows) {
        row.FieldBox->move(FieldLeft, top);
        row.OperatorBox->move(OperatorBoxLeft(), top);
        // Each value box keeps its own height; only its position and width change.
        row.ValueBox->setGeometry(valueLeft, top, std::max(0, valueWidth), row.ValueBox->height());
        top += row.ValueBox->height() + RowGap;
    }
    // Beside the last row when it can be removed, else below the only row.
    if (m_rows.size() >= 2) {
        RemoveConditionButton->setEnabled(true);
        // With two or more rows, the tool buttons sit at the height of the last row.
        top = m_rows.back().ValueBox->y();
    } else
        RemoveConditionButton->setEnabled(false);
    // With a single row, top is where the loop stopped, just below that row.
    AddConditionButton->setGeometry(AddButtonLeft, top, ToolButtonWidth, height);
    RemoveConditionButton->setGeometry(RemoveButtonLeft, top, ToolButtonWidth, height);
}

void TSearchDialog::UpdateScrollRange() {
    int total = FirstRowTop;
    for (const TConditionRow& row : m_rows)
        total += row.ValueBox->height() + RowGap;
    // The maximum is FirstRowTop plus each row's height and gap, plus 4. Example with assumed
    // numbers: FirstRowTop 8, RowGap 4 and two rows 22 pixels high give 8 + 26 + 26 + 4 = 64.
    m_scrollMaximum = total + 4;
    const int panelHeight = ConditionPanel->height();
    // The bar is hidden when the whole height fits. In the example above, a panel 50 pixels high
    // shows the bar with a range from 0 to 14.
    ScrollBar->setHidden(panelHeight >= m_scrollMaximum);
    // Qt's range ends where the page's bottom meets the maximum.
    ScrollBar->setPageStep(std::max(1, panelHeight));
    ScrollBar->setRange(0, std::max(0, m_scrollMaximum - panelHeight));
}

void TSearchDialog::ScrollToFocus(QWidget* Focused) {
    if (!Focused || !ConditionPanel->isAncestorOf(Focused))
        return;
    int top = FirstRowTop;  // of the row, unscrolled
    for (const TConditionRow& row : m_rows) {
        const int height = row.ValueBox->height();
        const bool focused = [&] {
            for (QWidget* box : {static_cast<QWidget*>(row.FieldBox), static_cast<QWidget*>(row.OperatorBox),
                                 static_cast<QWidget*>(row.ValueBox)})
                if (box == Focused || box->isAncestorOf(Focused))
                    return true;
            return false;
        }();
        if (focused) {
            // The row and the gaps around it in view, moving as little as possible.
            const int panelHeight = ConditionPanel->height();
            int value = ScrollBar->value();
            // The view scrolls up when the row's top, less a FirstRowTop margin, lies above the
            // view. It scrolls down when the row's bottom, plus the same margin, lies below the
            // view.
            if (top - FirstRowTop < value)
                value = top - FirstRowTop;
            else if (top + height + FirstRowTop > value + panelHeight)
                value = top + height + FirstRowTop - panelHeight;
            // Clamping keeps the value inside the current range, for example near the end of the
            // list.
            ScrollBar->setValue(std::clamp(value, ScrollBar->minimum(), ScrollBar->maximum()));
            return;
        }
        top += height + RowGap;
    }
}

void TSearchDialog::ScrollToBottom() { ScrollBar->setValue(ScrollBar->maximum()); }

void TSearchDialog::ScrollToTop() { ScrollBar->setValue(0); }

// The count comes from GetConditions, so it uses the same rules for what makes a usable row.
int TSearchDialog::FilledRowCount() const { return static_cast<int>(GetConditions().size()); }

}  // namespace search
