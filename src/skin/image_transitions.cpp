/*
 * Works out, for each reveal style, how many steps a transition takes and which rectangles of the
 * off-screen picture each step copies onto the control. The constructor fixes the step count from
 * the picture rectangle. Step then answers any index on its own, so the caller may skip or repeat
 * indices. Any index past the count yields a single copy of the whole rectangle.
 */
#include "skin/image_transitions.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace skin {

namespace {

int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

TTransition::TTransition(TShowStyle Style, const QRect& R) : m_style(Style), m_r(R) {
    const int W = R.width(), H = R.height();
    // An empty rectangle keeps zero steps, so Step produces nothing for it.
    if (W <= 0 || H <= 0)
        return;
    switch (Style) {
    case TShowStyle::ssDissolve:
        // Dissolve splits the area into 5-pixel cells. W = 100, H = 50 gives 20 columns and 10
        // rows, and five square sizes over the 19 x 9 inner grid points make 855 steps. With one
        // column or one row there are no steps, only the final whole copy.
        m_columns = roundEven(W / 5.0);
        m_rows = roundEven(H / 5.0);
        m_steps = m_columns > 1 && m_rows > 1 ? 5 * (m_columns - 1) * (m_rows - 1) : 0;
        break;
    case TShowStyle::ssExplode: {
        // Grows the centred rectangle until it reaches an edge of R or half the larger side; for
        // 100 x 50, step 50 reaches the left edge and the count stops there.
        const int limit = std::max(W, H) / 2;
        m_steps = 0;
        while (m_steps < limit) {
            ++m_steps;
            const QRect r = grown(m_steps);
            if (r.left() <= R.left() || r.top() <= R.top() || r.right() >= R.right() || r.bottom() >= R.bottom())
                break;
        }
        break;
    }
    case TShowStyle::ssFromLeft:
    case TShowStyle::ssFromRight:
        // Slides advance one pixel per step across the width or the height.
        m_steps = W;
        break;
    case TShowStyle::ssFromTop:
    case TShowStyle::ssFromBottom:
        m_steps = H;
        break;
    case TShowStyle::ssFromLeftTop:
    case TShowStyle::ssFromRightTop:
    case TShowStyle::ssFromRightBottom:
    case TShowStyle::ssFromLeftBottom: {
        // Corner slides grow the corner piece until it is as wide or as tall as R.
        const int limit = std::max(W, H);
        m_steps = 0;
        while (m_steps < limit) {
            ++m_steps;
            const QRect r = grown(m_steps);
            if (r.width() >= W || r.height() >= H)
                break;
        }
        break;
    }
    default:
        break;
    }
}

// The area after Step steps: the exploding rectangle around the centre, or
// the corner piece (its size; placed by Step()).
QRect TTransition::grown(int step) const {
    const int W = m_r.width(), H = m_r.height();
    // ratio keeps the piece in the picture's proportions: for 100 x 50, step 10 gives a
    // half-height of 5 (explode) or a 10 x 5 corner piece.
    const double ratio = static_cast<double>(H) / W;
    if (m_style == TShowStyle::ssExplode) {
        const int cx = m_r.left() + W / 2, cy = m_r.top() + H / 2;
        const int dy = roundEven(step * ratio);
        return QRect(QPoint(cx - step, cy - dy), QPoint(cx + step - 1, cy + dy - 1)).intersected(m_r);
    }
    return QRect(0, 0, std::min(step, W), std::min(roundEven(step * ratio), H));
}

void TTransition::Step(int Index, std::vector<TTransitionCopy>& Copies) const {
    // Index 0 or below, or an empty R, copies nothing.
    if (Index <= 0 || m_r.isEmpty())
        return;
    if (Index > m_steps) {
        Copies.push_back({m_r, m_r.topLeft()});
        return;
    }
    const int L = m_r.left(), T = m_r.top(), W = m_r.width(), H = m_r.height();
    const int R = L + W, B = T + H;  // exclusive
    switch (m_style) {
    case TShowStyle::ssDissolve: {
        const int perSize = (m_columns - 1) * (m_rows - 1);
        // All squares of size 1 come first, then all of size 2, up to size 5; with 171 points per
        // size, index 172 is the first size-2 square.
        const int i = (Index - 1) / perSize + 1;  // square size 1 .. 5
        const int cell = (Index - 1) % perSize;
        const int row = cell / (m_columns - 1) + 1;
        const int column = cell % (m_columns - 1) + 1;
        // Each square grows up and to the left from the fixed pixel L + 5 * column + 1: size 1
        // covers only that pixel, size 5 covers L + 5 * column - 3 up to it.
        const QRect square(L + 5 * column - i + 2, T + 5 * row - i + 2, i, i);
        Copies.push_back({square, square.topLeft()});
        break;
    }
    case TShowStyle::ssExplode: {
        const QRect r = grown(Index);
        Copies.push_back({r, r.topLeft()});
        break;
    }
    case TShowStyle::ssFromLeft:
        // The right-hand strip of the picture appears at the left edge, so the picture seems to
        // slide in from the left; the other three sides mirror this.
        Copies.push_back({QRect(L, T, Index, H), QPoint(R - Index, T)});
        break;
    case TShowStyle::ssFromRight:
        Copies.push_back({QRect(R - Index, T, Index, H), QPoint(L, T)});
        break;
    case TShowStyle::ssFromTop:
        Copies.push_back({QRect(L, T, W, Index), QPoint(L, B - Index)});
        break;
    case TShowStyle::ssFromBottom:
        Copies.push_back({QRect(L, B - Index, W, Index), QPoint(L, T)});
        break;
    case TShowStyle::ssFromLeftTop: {
        const QRect s = grown(Index);
        // The piece at the top-left corner shows the picture's bottom-right part, which is the
        // same slide along a diagonal; the other corners mirror it.
        Copies.push_back({QRect(L, T, s.width(), s.height()), QPoint(R - s.width(), B - s.height())});
        break;
    }
    case TShowStyle::ssFromRightTop: {
        const QRect s = grown(Index);
        Copies.push_back({QRect(R - s.width(), T, s.width(), s.height()), QPoint(L, B - s.height())});
        break;
    }
    case TShowStyle::ssFromRightBottom: {
        const QRect s = grown(Index);
        Copies.push_back({QRect(R - s.width(), B - s.height(), s.width(), s.height()), QPoint(L, T)});
        break;
    }
    case TShowStyle::ssFromLeftBottom: {
        const QRect s = grown(Index);
        Copies.push_back({QRect(L, B - s.height(), s.width(), s.height()), QPoint(R - s.width(), T)});
        break;
    }
    default:
        break;
    }
}

TShowStyle RandomShowStyle() {
    // 2 + bounded(10) gives 2 .. 11, the enum positions of ssDissolve through ssFromLeftBottom.
    return static_cast<TShowStyle>(2 + QRandomGenerator::global()->bounded(10));
}

}  // namespace skin
