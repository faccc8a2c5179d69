// Helpers of the print window tests: acting on a modal window from inside
// its event loop, answering the platform dialogs, and recorded pages.
#pragma once

#include "platform/printing/system_printer.h"
#include "platform/ui/system_dialogs.h"
#include "print/metafile_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace printui {

// Runs Action once on the next window of class T that becomes the active
// modal window, from a timer of whatever event loop runs then. After
// TimeoutMs without such a window the test fails and the modal windows
// are closed, so that the test returns.
template <class T>
void WhenModal(std::function<void(T*)> Action, int TimeoutMs = 15000);

// A modal window of class T is up now (the top one); null when not.
template <class T>
T* ModalWindow() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

// The visible top-level windows of class T.
template <class T>
int visibleWindowCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<T*>(widget) && widget->isVisible())
            ++count;
    return count;
}

// Closes every modal window (the escape hatch of a failing test).
void CloseModalWindows();

// Answers the platform dialogs while it lives: Answer sees each configured
// dialog and returns its result (QDialog::Accepted or Rejected).
class DialogAnswers {
public:
    explicit DialogAnswers(ui::TDialogRunner Answer) : m_previous(ui::SetSystemDialogRunner(std::move(Answer))) {}
    ~DialogAnswers() { ui::SetSystemDialogRunner(std::move(m_previous)); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

private:
    ui::TDialogRunner m_previous;
};

// Metrics of a 600-dpi printer with an A4 sheet and a border of Border mm.
printing::DeviceMetrics A4Metrics(double BorderMm = 0);

// A recording of Pages pages, each with its number drawn large.
void RecordPages(print::TMetaFilePrinter& Recorder, int Pages, const printing::DeviceMetrics& Metrics = A4Metrics());

// The texts pdftotext finds, page by page ("\f" between pages).
QString PdfText(const QString& Pdf);
// Pages of a PDF file; -1 when it cannot be read.
int PdfPages(const QString& Pdf);
// The images of each page (pdfimages -list): page number and pixel size.
struct PdfImage {
    int page = 0;
    int width = 0, height = 0;
};
std::vector<PdfImage> PdfImages(const QString& Pdf);

// UTF-8 source text as code page 1251.
std::string cp(const char* Utf8);
QString U(const char* Utf8);

}  // namespace printui

template <class T>
void printui::WhenModal(std::function<void(T*)> Action, int TimeoutMs) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    constexpr int Tick = 10;
    QObject::connect(timer, &QTimer::timeout, [timer, waited, TimeoutMs, Action = std::move(Action)] {
        if (T* window = ModalWindow<T>(); window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            Action(window);
            return;
        }
        *waited += Tick;
        if (*waited > TimeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window of class " << T::staticMetaObject.className();
            CloseModalWindows();
        }
    });
    timer->start(Tick);
}
