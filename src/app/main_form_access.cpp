// The main window and the catalog database: the installed file when it can
// be written, otherwise the user's own copy, and a read-only catalog with
// the commands that write disabled when no copy can be made.
#include "app/application.h"
#include "app/main_form.h"
#include "catalog/catalog_location.h"
#include "catalog/dazi_data.h"
#include "catalog/user_catalog_copy.h"
#include "lang/lang_util.h"
#include "platform/files/files.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <stdexcept>

namespace app {
namespace {

QString ProblemMessage(const catalog::TCatalogueDatabase& Database) {
    switch (Database.Problem) {
    case catalog::TUserCopyProblem::None:
        break;
    case catalog::TUserCopyProblem::CannotCopy:
        return lang::TranslateFormat(
            QStringLiteral("Каталог установлен только для чтения, а создать вашу копию его базы данных, "
                           "в которой хранятся заметки и выборки, не удалось:\n%s\n\n"
                           "Каталог открыт только для чтения: заметки, поиск и удаление выборок недоступны."),
            Database.Reason);
    case catalog::TUserCopyProblem::CannotUpdate:
        return lang::TranslateFormat(
            QStringLiteral("Каталог обновлён, но перенести ваши заметки и выборки в новую версию не удалось:\n%s\n\n"
                           "Открыта ваша копия прежней версии каталога, со всеми заметками и выборками."),
            Database.Reason);
    }
    return {};
}

}  // namespace

QString TMainForm::ChooseCatalogueDatabase() {
    // The copy may be renewed below: nothing of ours may hold it open.
    catalog::DaziData->Disconnect();
    const QString serverFile = files::FindFileNoCase(m_catalogueFolder, QStringLiteral("tolvik.server"));
    if (QFileInfo(serverFile).isFile()) {
        // A catalog on a server is written there by every user alike.
        std::string database;
        try {
            database = catalog::ReadServerLocation(QFile::encodeName(serverFile).toStdString());
        } catch (const catalog::ECatalogLocation& error) {
            throw std::runtime_error(
                lang::TranslateFormat(QStringLiteral("Файл tolvik.server не называет базу данных на сервере:\n%s"),
                                      QString::fromLocal8Bit(error.what()))
                    .toStdString());
        }
        m_catalogueReadOnly = false;
        ApplyCatalogueAccess();
        return QString::fromStdString(database);
    }
    const QString installed = files::FindFileNoCase(m_catalogueFolder, QStringLiteral("Tolvik.gdb"));
    const catalog::TCatalogueDatabase database = catalog::UseCatalogueDatabase(
        installed, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    m_catalogueReadOnly = database.ReadOnly;
    ApplyCatalogueAccess();
    if (const QString message = ProblemMessage(database); !message.isEmpty()) {
        // Told once the window and the catalog are there, not from the middle of the opening.
        QTimer::singleShot(0, this, [message] { ShowErrorBox(message); });
    }
    return database.Path;
}

void TMainForm::ApplyCatalogueAccess() {
    SearchAction->setEnabled(!m_catalogueReadOnly);
    NotesMemo->setReadOnly(m_catalogueReadOnly);
    const QString notice =
        m_catalogueReadOnly ? lang::Translate(QStringLiteral("Каталог открыт только для чтения: заметки не сохраняются."))
                            : QString();
    NotesMemo->setPlaceholderText(notice);
    NotesMemo->setToolTip(notice);
    UpdateCommands();
}

}  // namespace app
