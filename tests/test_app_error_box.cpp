// The central error box shows messages as they are: a message holding text
// from a file (a server name, a record) is never read as rich text.
#include "app/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

TEST(ErrorBox, ShowsTheMessageAsPlainText) {
    const QString message = QStringLiteral("<b>office</b>/3050:<img src=\"/etc/passwd\"> &amp; tolvik");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        format = box->textFormat();
        box->accept();
    });
    app::ShowErrorBox(message);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, message);
}
