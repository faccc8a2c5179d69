// The help pages: HTML files delivered beside the program, one folder per
// language, shown in a browser window with back, forward and contents.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace app {

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows Folder + Topic (Folder ends with "/") and brings the window up.
    // Asked for while a modal dialog is open, the window belongs to that
    // dialog until it closes (a modal dialog blocks every other window), and
    // then returns to its parent, staying open.
    void ShowTopic(const QString& Folder, const QString& Topic);
    // The file shown; empty before the first topic.
    QString CurrentFile() const;

    QTextBrowser* Browser = nullptr;
    QToolButton* BackButton = nullptr;
    QToolButton* ForwardButton = nullptr;
    QToolButton* ContentsButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Translate();
    // Parent: the open modal dialog, else the window the help belongs to.
    void FollowModalDialog();
    void Reparent(QWidget* Parent);
    QString m_folder;
    QPointer<QWidget> m_home;
};

}  // namespace app
