/*
 * Shows local HTML help pages in a top-level window: ShowTopic records the folder, retranslates
 * the labels and loads a page, and the contents button reloads that folder's index.html. Local
 * links stay in the browser, others go to the desktop. While a modal dialog is active, the window
 * is reparented to it and watches it through an event filter; when the dialog hides, the window
 * goes back to m_home and keeps its place on screen.
 */
#include "app/help_window.h"

#include "catalog/data_mediator.h"
#include "lang/lang_util.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

// m_home keeps the constructing parent as the window to return to once a followed dialog hides.
THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_home(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto makeButton = [this, buttons](const char* name) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        buttons->addWidget(button);
        return button;
    };
    BackButton = makeButton("BackButton");
    ForwardButton = makeButton("ForwardButton");
    ContentsButton = makeButton("ContentsButton");
    buttons->addStretch();

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Pages of the help folder open here; web and mail addresses go to the
    // desktop, like the card's.
    Browser->setOpenLinks(false);
    connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // A link is resolved against the shown page, so "topic2.html" becomes a local file and
        // opens here, while an http or mailto address is not local and goes to OpenDocument as
        // written.
        const QUrl target = Browser->source().resolved(link);
        if (target.isLocalFile())
            Browser->setSource(target);
        else
            catalog::OpenDocument(link.toString());
    });
    layout->addWidget(Browser);

    // Both start disabled; the browser's backwardAvailable and forwardAvailable signals then keep
    // them in step with its history.
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QWidget::setEnabled);
    connect(ContentsButton, &QToolButton::clicked, this,
            [this] { Browser->setSource(QUrl::fromLocalFile(m_folder + QStringLiteral("index.html"))); });
    resize(760, 600);
}

// The language may change between two topics.
void THelpWindow::Translate() {
    setWindowTitle(lang::Translate(QStringLiteral("Справка")));
    BackButton->setText(lang::Translate(QStringLiteral("Назад")));
    ForwardButton->setText(lang::Translate(QStringLiteral("Вперёд")));
    ContentsButton->setText(lang::Translate(QStringLiteral("Содержание")));
}

void THelpWindow::ShowTopic(const QString& Folder, const QString& Topic) {
    // The dialog is followed before show, so the window appears as the dialog's child and is not
    // blocked by it.
    FollowModalDialog();
    Translate();
    m_folder = Folder;
    Browser->setSearchPaths({Folder});
    Browser->setSource(QUrl::fromLocalFile(Folder + Topic));
    show();
    raise();
    activateWindow();
}

void THelpWindow::FollowModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    // No active dialog, or one the window already belongs to, leaves the parent unchanged.
    if (!modal || modal == this || modal == parentWidget())
        return;
    Reparent(modal);
    // The filter lets eventFilter see the dialog's Hide event and move the window back.
    modal->installEventFilter(this);
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The dialog closes (and may be destroyed next): back to the home window.
    if (watched == parentWidget() && watched != m_home && event->type() == QEvent::Hide) {
        // The filter is dropped before reparenting, so the dialog no longer reports to this
        // window.
        watched->removeEventFilter(this);
        Reparent(m_home);
    }
    return QWidget::eventFilter(watched, event);
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes; with modifiers the key goes to QWidget like any other.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void THelpWindow::Reparent(QWidget* Parent) {
    // setParent hides the window, so visibility and geometry are taken before it and restored
    // after; a hidden window stays hidden.
    const bool shown = isVisible();
    const QRect frame = geometry();
    setParent(Parent, windowFlags());  // hides the window
    if (shown) {
        setGeometry(frame);
        show();
    }
}

// Before the first topic the source is empty, and so is its local file.
QString THelpWindow::CurrentFile() const { return Browser->source().toLocalFile(); }

}  // namespace app
