// "О программе...": a plain about box until the about window with its
// product picture and credits is built.
#include "app/main_form.h"

#include "lang/lang_util.h"

#include <QAction>
#include <QMessageBox>

namespace app {

void TMainForm::AboutActionExecute() {
    QMessageBox box(QMessageBox::Information, lang::Translate(QStringLiteral("О программе")),
                    QStringLiteral("<b>%1</b><br>%2<br><br>build %3")
                        .arg(lang::Translate(QStringLiteral("Марвеник")),
                             lang::Translate(QStringLiteral("Справочник предприятий с печатью конвертов и наклеек")),
                             QStringLiteral(MARVENIC_VERSION)),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setTextFormat(Qt::RichText);
    box.exec();
    UpdateCommands();
}

}  // namespace app
