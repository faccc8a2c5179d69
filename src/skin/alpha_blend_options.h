// TAplhaBlendOptions: how a skinned picture control blends its picture over
// what lies beneath (the spelling is the stored one). Setting a different
// value, or assigning, fires OnChange.
#pragma once

#include <cstdint>
#include <functional>

namespace skin {

class TAplhaBlendOptions {
public:
    bool AplhaBlendEnabled() const { return m_enabled; }
    std::uint8_t SourceConstantAlpha() const { return m_constantAlpha; }
    bool UsePerPixelAlpha() const { return m_perPixel; }
    bool PerPixelAplhaIsPremultiplied() const { return m_premultiplied; }
    void SetAplhaBlendEnabled(bool Value) { set(m_enabled, Value); }
    void SetSourceConstantAlpha(std::uint8_t Value) { set(m_constantAlpha, Value); }
    void SetUsePerPixelAlpha(bool Value) { set(m_perPixel, Value); }
    void SetPerPixelAplhaIsPremultiplied(bool Value) { set(m_premultiplied, Value); }
    void Assign(const TAplhaBlendOptions& Source);

    std::function<void()> OnChange;

protected:
    template <class T>
    void set(T& field, T value) {
        if (field == value)
            return;
        field = value;
        if (OnChange)
            OnChange();
    }

private:
    bool m_enabled = false;
    std::uint8_t m_constantAlpha = 255;
    bool m_perPixel = false;
    bool m_premultiplied = false;
};

}  // namespace skin
