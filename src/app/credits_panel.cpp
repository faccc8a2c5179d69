#include "app/credits_panel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace app {

TCreditsPanel::TCreditsPanel(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("Panel"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xEF, 0x9A, 0x48));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(21);
    setFont(arial);
}

int TCreditsPanel::lineHeight() const { return QFontMetrics(font()).height() + 6; }

void TCreditsPanel::Start() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->hide();
    m_offset = height();
    m_timer.start(FrameInterval, this);
    update();
}

void TCreditsPanel::Stop() {
    m_timer.stop();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
    update();
}

void TCreditsPanel::Step() {
    m_offset -= 1;
    if (m_offset < -lineHeight() * Lines.size())
        m_offset = height();
    update();
}

void TCreditsPanel::paintEvent(QPaintEvent*) {
    if (!Running())
        return;
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::TextAntialiasing);
    canvas.setPen(palette().color(QPalette::WindowText));
    const int line = lineHeight();
    for (int i = 0; i < Lines.size(); ++i) {
        const QRect r(0, m_offset + i * line, width(), line);
        if (r.bottom() >= 0 && r.top() < height())
            canvas.drawText(r, Qt::AlignCenter, Lines[i]);
    }
}

void TCreditsPanel::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() == m_timer.timerId())
        Step();
    else
        QWidget::timerEvent(Event);
}

void TCreditsPanel::mouseReleaseEvent(QMouseEvent* Event) {
    Event->accept();
    emit mouseReleased();
}

}  // namespace app
