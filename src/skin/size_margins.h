// TSizeMargins: four inner margins of a skinned control (panel client area,
// label text area). A real change of a value tells the owner through
// OnChange, so the owner re-lays out or repaints.
#pragma once

#include <cstdint>
#include <functional>

namespace skin {

using TMarginSize = std::int32_t;

class TSizeMargins {
public:
    TMarginSize Left() const { return m_left; }
    TMarginSize Right() const { return m_right; }
    TMarginSize Top() const { return m_top; }
    TMarginSize Bottom() const { return m_bottom; }
    void SetLeft(TMarginSize Value) { set(m_left, Value); }
    void SetRight(TMarginSize Value) { set(m_right, Value); }
    void SetTop(TMarginSize Value) { set(m_top, Value); }
    void SetBottom(TMarginSize Value) { set(m_bottom, Value); }
    // All four at once; one notification, also when nothing changed.
    void Assign(const TSizeMargins& Source);
    void SetAll(TMarginSize Left, TMarginSize Top, TMarginSize Right, TMarginSize Bottom);

    std::function<void()> OnChange;

private:
    void set(TMarginSize& field, TMarginSize value) {
        if (field == value)
            return;
        field = value;
        changed();
    }
    void changed() {
        if (OnChange)
            OnChange();
    }

    TMarginSize m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
};

inline void TSizeMargins::Assign(const TSizeMargins& Source) {
    m_left = Source.m_left;
    m_right = Source.m_right;
    m_top = Source.m_top;
    m_bottom = Source.m_bottom;
    changed();
}

inline void TSizeMargins::SetAll(TMarginSize Left, TMarginSize Top, TMarginSize Right, TMarginSize Bottom) {
    m_left = Left;
    m_top = Top;
    m_right = Right;
    m_bottom = Bottom;
    changed();
}

}  // namespace skin
