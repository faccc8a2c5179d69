/*
 * Scrolls the credit lines up across the panel: Start hides the direct children, puts the first
 * line at the panel's bottom edge and starts the timer, each tick calls Step to move one pixel up,
 * and Stop halts the timer and shows the children again. m_offset is the only scroll state;
 * paintEvent draws only while the timer runs, and a mouse release is reported through
 * mouseReleased.
 */
#include "app/credits_panel.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>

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

// Each row is the font's height plus six pixels; Step and paintEvent both use it, so the wrap
// point and the row positions agree.
int TCreditsPanel::lineHeight() const { return QFontMetrics(font()).height() + 6; }

void TCreditsPanel::Start() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->hide();
    // Starting at the panel's height puts the first line just below the visible area, so the text
    // enters from the bottom.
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
    // Wraps once the last line has left the top: with 10 lines of 30 pixels, the offset goes back
    // to the height after passing -300.
    if (m_offset < -lineHeight() * Lines.size())
        m_offset = height();
    update();
}

void TCreditsPanel::paintEvent(QPaintEvent*) {
    if (!Running())
        return;
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::TextAntialiasing);
    const QColor white = palette().color(QPalette::WindowText);
    QColor role = white;
    role.setAlpha(200);
    QFont plain = font(), bold = font();
    bold.setBold(true);
    const int line = lineHeight();
    for (int i = 0; i < Lines.size(); ++i) {
        const QRect r(0, m_offset + i * line, width(), line);
        // Rows wholly outside the panel and blank separator lines are skipped.
        if (r.bottom() < 0 || r.top() >= height() || Lines[i].isEmpty())
            continue;
        // A line after another names who did what the line before says;
        // the titles between blank lines stay lighter, the heading and the
        // last word bold.
        const bool afterText = i > 0 && !Lines[i - 1].isEmpty();
        const bool beforeText = i + 1 < Lines.size() && !Lines[i + 1].isEmpty();
        // In "Heading", "", "Design", "Name", the line "Design" follows a blank and precedes text,
        // so it is plain and lighter; "Name" follows text and "Heading" is first, so both are
        // bold.
        const bool title = !afterText && beforeText && i > 0;
        canvas.setFont(title ? plain : bold);
        canvas.setPen(title ? role : white);
        canvas.drawText(r, Qt::AlignCenter, Lines[i]);
    }
    // The lines come out of and go into the orange softly.
    const QColor orange = palette().color(QPalette::Window);
    QColor clear = orange;
    clear.setAlpha(0);
    // The fade bands cover a quarter of the height, at most 60 pixels, and are painted over the
    // text.
    const int fade = std::min(height() / 4, 60);
    QLinearGradient top(0, 0, 0, fade), bottom(0, height() - fade, 0, height());
    top.setColorAt(0, orange);
    top.setColorAt(1, clear);
    bottom.setColorAt(0, clear);
    bottom.setColorAt(1, orange);
    canvas.fillRect(QRect(0, 0, width(), fade), top);
    canvas.fillRect(QRect(0, height() - fade, width(), fade), bottom);
}

void TCreditsPanel::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() == m_timer.timerId())
        Step();
    else
        QWidget::timerEvent(Event);
}

void TCreditsPanel::mouseReleaseEvent(QMouseEvent* Event) {
    // Accepting the release keeps it from reaching the parent widget.
    Event->accept();
    emit mouseReleased();
}

}  // namespace app
