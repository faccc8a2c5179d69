/*
 * Copies all four blend settings from another options object and fires OnChange once, even when
 * nothing differs.
 */
#include "skin/alpha_blend_options.h"

namespace skin {

void TAplhaBlendOptions::Assign(const TAplhaBlendOptions& Source) {
    m_enabled = Source.m_enabled;
    m_constantAlpha = Source.m_constantAlpha;
    m_perPixel = Source.m_perPixel;
    m_premultiplied = Source.m_premultiplied;
    if (OnChange)
        OnChange();
}

}  // namespace skin
