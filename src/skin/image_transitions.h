// The reveal transitions of the image control: a newly assigned picture
// appears by steps (squares that grow, a rectangle that explodes from the
// centre, a slide from a side or a corner). Each step is a list of copies
// from an off-screen picture of the control's size onto the control; the
// control plays the steps on a timer. Coordinates are the control's.
#pragma once

#include <QRect>

#include <vector>

namespace skin {

enum class TShowStyle {
    ssNormal,
    ssRandom,
    ssDissolve,
    ssExplode,
    ssFromLeft,
    ssFromTop,
    ssFromRight,
    ssFromBottom,
    ssFromLeftTop,
    ssFromRightTop,
    ssFromRightBottom,
    ssFromLeftBottom
};

// One copy: Source (in the off-screen picture) to Dest, the same size.
struct TTransitionCopy {
    QRect Dest;
    QPoint Source;
};

class TTransition {
public:
    // Style is a real transition (not ssNormal or ssRandom); R the
    // picture's rectangle.
    TTransition(TShowStyle Style, const QRect& R);

    TShowStyle Style() const { return m_style; }
    // The steps before the final one, which copies the whole of R.
    int StepCount() const { return m_steps; }
    // The copies of step Index (1 .. StepCount, then StepCount + 1 for the
    // final whole copy); appended to Copies.
    void Step(int Index, std::vector<TTransitionCopy>& Copies) const;

private:
    QRect grown(int step) const;

    TShowStyle m_style;
    QRect m_r;
    int m_steps = 0;
    int m_columns = 0;  // dissolve: cells across and down
    int m_rows = 0;
};

// ssRandom's choice: one of ssDissolve .. ssFromLeftBottom.
TShowStyle RandomShowStyle();

}  // namespace skin
