// The about window's credits: a panel that, once started, hides what lies
// on it and scrolls its lines upwards, white on the lobby's orange, over and
// over until it is stopped.
#pragma once

#include <QBasicTimer>
#include <QStringList>
#include <QWidget>

namespace app {

class TCreditsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameInterval = 30;

    explicit TCreditsPanel(QWidget* Parent = nullptr);

    QStringList Lines;

    // Hides the children and starts scrolling from below the panel.
    void Start();
    // Shows the children again.
    void Stop();
    bool Running() const { return m_timer.isActive(); }
    // Where the first line is drawn: from the panel's height up to minus
    // the height of all lines, then again from below.
    int Offset() const { return m_offset; }
    // One frame of the scrolling (the timer's work).
    void Step();

signals:
    void mouseReleased();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    int lineHeight() const;

    QBasicTimer m_timer;
    int m_offset = 0;
};

}  // namespace app
