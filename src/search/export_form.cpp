/*
 * Builds the fixed-size export dialog and writes an export file. The dialog has a header strip, a
 * choice between one company and a whole section, a choice of format, and a read-only file name
 * that only the save dialog fills in. The radio buttons sit in TypeItems and FormatItems, whose
 * indexes match the button-group ids and the Format enum, so TypeIndex and FormatIndex simply
 * report positions. FileNameEditButtonClick derives the save dialog's filter and suffix from the
 * selected format button's text, through SaveFilter and SaveDefaultExt, and stores the accepted
 * path that FileName returns. WriteExportFile goes through QSaveFile, so the target file is
 * replaced only after a complete write.
 */
#include "search/export_form.h"

#include "lang/lang_util.h"
#include "print/windows/print_art.h"
#include "skin/artwork/dialog_decor.h"
#include "platform/ui/system_dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStyle>
#include <QToolButton>

#include <stdexcept>

namespace search {

namespace {

// This is the designed client size; showEvent only ever enlarges it.
constexpr int ClientWidth = 360;
constexpr int ClientHeight = 316;
// The header strip's fixed height in pixels. It leaves 45 pixels inside the 6-pixel top and bottom
// margins for the 40-pixel picture.
constexpr int HeaderHeight = 57;

}  // namespace

TExportForm::TExportForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(QStringLiteral("Экспорт"));
    // Only a title, a system menu and a close button, with no minimize or maximize button. The
    // fixed-size hint suits the setFixedSize calls below.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    // The header on the dialogs' decorative strip, which draws its own rule.
    HeaderPanel = new skin::TDialogStrip(this);
    HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
    HeaderPanel->setFixedHeight(HeaderHeight);
    auto* picture = new QLabel(HeaderPanel);
    picture->setObjectName(QStringLiteral("HeaderPicture"));
    // The artwork is scaled to at most 40 by 40 with its aspect ratio kept, so it fits the strip
    // whatever its source size.
    picture->setPixmap(print::ArtPixmap(QStringLiteral("export"))
                           .scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    HeaderLabel = new QLabel(QStringLiteral("Пожалуйста, выберите формат экспорта и \nнажмите кнопку \"Экспорт\"."),
                             HeaderPanel);
    HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    HeaderLabel->setAlignment(Qt::AlignCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    HeaderLabel->setFont(arial);
    skin::StyleStripLabel(HeaderLabel, false);
    auto* headerLayout = new QHBoxLayout(HeaderPanel);
    headerLayout->setContentsMargins(12, 6, 12, 6);
    headerLayout->addWidget(picture);
    headerLayout->addWidget(HeaderLabel, 1);
    TypeRadioGroup = new QGroupBox(QStringLiteral(" Тип экспорта"), this);
    TypeRadioGroup->setObjectName(QStringLiteral("TypeRadioGroup"));
    auto* typeLayout = new QVBoxLayout(TypeRadioGroup);
    // The button group makes the two radios exclusive. Their ids equal their indexes in TypeItems.
    auto* typeGroup = new QButtonGroup(TypeRadioGroup);
    const QString types[] = {QStringLiteral("Экспортировать только выбранную компанию"),
                             QStringLiteral("Экспортировать все компании в выбранной секции")};
    for (int i = 0; i < 2; ++i) {
        TypeItems[i] = new QRadioButton(types[i], TypeRadioGroup);
        TypeItems[i]->setObjectName(QStringLiteral("TypeItem%1").arg(i));
        typeGroup->addButton(TypeItems[i], i);
        typeLayout->addWidget(TypeItems[i]);
    }
    // With a default choice, TypeIndex gives 0 instead of -1 before the user clicks anything.
    TypeItems[0]->setChecked(true);

    FormatRadioGroup = new QGroupBox(QStringLiteral(" Формат экспорта "), this);
    FormatRadioGroup->setObjectName(QStringLiteral("FormatRadioGroup"));
    auto* formatLayout = new QGridLayout(FormatRadioGroup);
    auto* formatGroup = new QButtonGroup(FormatRadioGroup);
    // The blank after "HTML" travels into SaveFilter and SaveDefaultExt; FileNameEditButtonClick
    // trims it before giving the texts to the save dialog.
    const QString formats[] = {QStringLiteral("HTML "), QStringLiteral("XML"), QStringLiteral("PDF")};
    for (int i = 0; i < 3; ++i) {
        FormatItems[i] = new QRadioButton(formats[i], FormatRadioGroup);
        FormatItems[i]->setObjectName(QStringLiteral("FormatItem%1").arg(i));
        formatGroup->addButton(FormatItems[i], i);
        formatLayout->addWidget(FormatItems[i], 0, i);  // three columns
    }
    FormatItems[0]->setChecked(true);

    FileNameLabel = new QLabel(QStringLiteral("Имя файла экспорта:"), this);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    FileNameEdit->setReadOnly(true);  // set through the folder button only
    FileNameLabel->setBuddy(FileNameEdit);
    FileNameEditButton = new QToolButton(this);
    FileNameEditButton->setObjectName(QStringLiteral("FileNameEditButton"));
    FileNameEditButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    FileNameEditButton->setToolTip(QStringLiteral("Обзор..."));
    FileNameEditButton->setAutoRaise(false);
    connect(FileNameEditButton, &QToolButton::clicked, this, &TExportForm::FileNameEditButtonClick);
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(4);
    fileRow->addWidget(FileNameEdit, 1);
    fileRow->addWidget(FileNameEditButton);

    DialogButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    DialogButtons->setObjectName(QStringLiteral("DialogButtons"));
    DialogButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Экспорт"));
    DialogButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    DialogButtons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Справка"));
    // The style's standard icons on Ok, Cancel and Help are removed, leaving the buttons
    // text-only.
    for (QAbstractButton* button : DialogButtons->buttons())
        button->setIcon(QIcon());
    // Ok and Cancel close the dialog with the matching result. Help leaves the dialog open and
    // only emits the topic.
    connect(DialogButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(DialogButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(DialogButtons, &QDialogButtonBox::helpRequested, this,
            [this] { emit HelpRequested(QStringLiteral("index.html")); });

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(8);
    body->addWidget(TypeRadioGroup);
    body->addWidget(FormatRadioGroup);
    body->addSpacing(2);
    body->addWidget(FileNameLabel);
    body->addLayout(fileRow);
    body->addStretch();
    body->addWidget(DialogButtons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HeaderPanel);
    layout->addLayout(body);
    // Fixes the designed size now; showEvent widens it if the translated texts need more room.
    setFixedSize(ClientWidth, ClientHeight);

    // The save dialog: the folder must exist, no question before replacing a file.
    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
}

TExportForm::~TExportForm() = default;

void TExportForm::showEvent(QShowEvent* event) {
    // The designed size, wider where the texts of the interface language need it.
    setFixedSize(QSize(ClientWidth, ClientHeight).expandedTo(layout()->sizeHint()));
    QDialog::showEvent(event);
}

int TExportForm::TypeIndex() const {
    // -1 comes back only when no button in the group is checked.
    for (int i = 0; i < 2; ++i)
        if (TypeItems[i]->isChecked())
            return i;
    return -1;
}

int TExportForm::FormatIndex() const {
    for (int i = 0; i < 3; ++i)
        if (FormatItems[i]->isChecked())
            return i;
    return -1;
}

QString TExportForm::FormatItem() const {
    const int index = FormatIndex();
    // With no format checked the text is empty, which makes SaveFilter " file|*.".
    return index >= 0 ? FormatItems[index]->text() : QString();
}

void TExportForm::SetTypeItemEnabled(int Index, bool Enabled) { TypeItems[Index]->setEnabled(Enabled); }

void TExportForm::SetFormatItemEnabled(int Index, bool Enabled) { FormatItems[Index]->setEnabled(Enabled); }

QString TExportForm::SaveFilter() const {
    const QString item = FormatItem();
    // Example: "XML" gives "XML file|*.xml". "HTML " gives "HTML  file|*.html ", blank included.
    return item + QStringLiteral(" file|*.") + item.toLower();
}

QString TExportForm::SaveDefaultExt() const { return QStringLiteral("*.") + FormatItem().toLower(); }

void TExportForm::FileNameEditButtonClick() {
    const QString current = FileNameEdit->text();
    // With no name yet, the dialog keeps whatever folder it used last.
    if (!current.isEmpty())
        SaveDialog->setDirectory(QFileInfo(current).absolutePath());
    // The filter "Item file|*.item" in the dialog's own form; the default
    // extension without "*." and blanks, which a file name cannot end in.
    const QString filter = SaveFilter();
    // SaveFilter always contains one '|': the part before it becomes the description, and the part
    // after it becomes the pattern in brackets.
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    SaveDialog->setNameFilter(filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1).trimmed() +
                              QLatin1Char(')'));
    // mid(2) drops the leading "*.". Example: "*.html " becomes "html " and then "html" after
    // trimming.
    SaveDialog->setDefaultSuffix(SaveDefaultExt().mid(2).trimmed());
    // A cancelled dialog, or one that returns no file, leaves the previous name and the edit
    // unchanged.
    if (!ui::RunSystemDialog(*SaveDialog) || SaveDialog->selectedFiles().isEmpty())
        return;
    m_fileName = SaveDialog->selectedFiles().constFirst();
    FileNameEdit->setText(m_fileName);
}

QString TExportForm::FileName() const { return m_fileName; }

void WriteExportFile(const QString& FileName, std::string_view Bytes) {
    QSaveFile file(FileName);
    // The reason is read before cancelWriting discards the temporary file. The message is the
    // translated text with FileName put in for %s, followed by ". " and the reason when there is
    // one.
    const auto fail = [&FileName, &file] {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw std::runtime_error(
            lang::TranslateFormat(QStringLiteral("Не удаётся записать файл %s"), FileName).toStdString() +
            (reason.isEmpty() ? std::string() : ". " + reason.toStdString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    // A short write counts as a failure, just like a failed open.
    if (file.write(Bytes.data(), static_cast<qint64>(Bytes.size())) != static_cast<qint64>(Bytes.size()))
        fail();
    // commit puts the temporary file in the target's place; when that fails, fail() discards the
    // temporary file.
    if (!file.commit())
        fail();
}

}  // namespace search
