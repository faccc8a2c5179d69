/*
 * Holds a process-wide registry of transformation classes by name, the base settings record and
 * the cached-source Execute that the alpha-blend transformation builds on. Execute asks the owner
 * for each source through OnRequestImage and copies a source into a cached image when the owner
 * asks or the transformation cannot use it as given. It then runs PrepareImage on each source and
 * hands them all to Transform. For alpha blending, preparation premultiplies straight alpha and
 * fades the margins, and Transform blends the first source onto the destination. Settings are
 * stored as consecutive size-prefixed sections, the base section first, and are round-tripped
 * through a QBuffer for the TransformName and TransformData pair.
 */
#include "skin/transformations.h"

#include "skin/blend_rows.h"
#include "skin/device_pixels.h"
#include "skin/collection_stream.h"
#include "skin/skin_errors.h"

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>

#include <algorithm>

namespace skin {

namespace {

// qobject_cast yields nullptr both for a QCoreApplication and when no application exists, so the
// box is skipped in either case.
void showInformation(const QString& text) {
    // Only where there are windows to show it on.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::information(nullptr, QString(), text);
}

// As a function-local static, the list is built on first use, even by a call from another
// translation unit's static initialiser.
std::vector<const TTransformationClass*>& registry() {
    static std::vector<const TTransformationClass*> list = {&TAlphaBlendTransformation::ClassInfo};
    return list;
}

}  // namespace

// ---------------------------------------------------------------- base

void TTransformation::SetEnabled(bool Value) {
    // OnChange fires only on a real change; this pattern repeats in every setter below.
    if (m_enabled != Value) {
        m_enabled = Value;
        Change();
    }
}

// The base copies only the enabled flag.
void TTransformation::Assign(const TTransformation& Source) {
    SetEnabled(Source.Enabled());
}

QString TTransformation::AboutText() const {
    return Class().GetName() + QStringLiteral(": ") + Class().GetDescription();
}

void TTransformation::ShowAbout() const { showInformation(AboutText()); }

void TTransformation::ReadData(QIODevice& Stream) {
    TStreamReader reader(Stream);
    // The section size comes first. A size of 0 means an empty section, and Enabled is left as it
    // was.
    const std::uint16_t size = reader.ReadU16();
    if (size == 0)
        return;
    SetEnabled(reader.ReadU8() != 0);
    // Bytes past the flag are skipped: a size of 3 reads the flag and skips 2 bytes.
    if (size >= 2)
        reader.Skip(size - 1);
}

void TTransformation::WriteData(QIODevice& Stream) const {
    // Three bytes in total: a size of 1 and the flag.
    WriteU16(Stream, 1);
    WriteU8(Stream, m_enabled ? 1 : 0);
}

// ---------------------------------------------------------------- simple

bool TSimpleTransformation::Execute(QImage* DestDC, const QRect& DestRect) {
    // A disabled transformation draws nothing and still reports success.
    if (!Enabled())
        return true;
    const int count = GetImageCount();
    // When the image count changes, every cached copy is dropped and one empty entry is made per
    // image.
    if (static_cast<int>(m_cache.size()) != count) {
        m_cache.clear();
        m_cache.resize(static_cast<std::size_t>(std::max(count, 0)));
    }
    std::vector<QRect> rects(m_cache.size());
    std::vector<QImage*> sources(m_cache.size());
    for (std::size_t i = 0; i < m_cache.size(); ++i) {
        CacheEntry& entry = m_cache[i];
        const int index = static_cast<int>(i);
        // A cached copy is reused only while the owner last asked for caching.
        if (entry.NeedToBeCached && entry.Bitmap) {
            // Prepared when it was made; preparing again would premultiply twice.
            sources[i] = entry.Bitmap.get();
            rects[i] = entry.Rect;
            continue;
        }
        QImage* dc = nullptr;
        QRect rect;
        QImage::Format format = QImage::Format_ARGB32;
        // The owner starts from the entry's last caching flag and may change it, along with the
        // format, rectangle and image.
        bool need = entry.NeedToBeCached;
        if (OnRequestImage)
            OnRequestImage(this, index, need, format, rect, dc);
        entry.NeedToBeCached = need;
        // A copy is made when caching is asked for, no image is given or the image cannot be used
        // as given. The copy starts fully zero and then receives either the image's rectangle,
        // blended with constant alpha 255 and no per-pixel alpha, or whatever OnRequestImageCache
        // paints.
        if (need || !dc || !CanUseImageDirectly(index, dc)) {
            auto copy = std::make_unique<QImage>(std::max(rect.width(), 0), std::max(rect.height(), 0), format);
            copy->fill(0);
            if (dc)
                AlphaBlendBlt(*copy, 0, 0, copy->width(), copy->height(), *dc, rect.x(), rect.y(), rect.width(),
                              rect.height(), MakeBlendFunction(255, false));
            else if (OnRequestImageCache)
                OnRequestImageCache(this, index, *copy);
            entry.Bitmap = std::move(copy);
            // The copy holds only the requested part, so its whole area becomes the rectangle to
            // use.
            entry.Rect = QRect(0, 0, entry.Bitmap->width(), entry.Bitmap->height());
            dc = entry.Bitmap.get();
            rect = entry.Rect;
        }
        sources[i] = dc;
        rects[i] = rect;
        // When the owner's image is used directly it is prepared in place, so CanUseImageDirectly
        // must refuse any image that preparation would alter.
        PrepareImage(index, dc, rect);
    }
    // Transform's result is not passed on; Execute reports true.
    Transform(DestDC, DestRect, rects, sources);
    return true;
}

void TSimpleTransformation::ClearCache(bool OnlyInvalidate) {
    // Keeps one entry per image but drops every copy and flag, so the next Execute asks the owner
    // again.
    if (OnlyInvalidate) {
        for (CacheEntry& entry : m_cache) {
            entry.NeedToBeCached = false;
            entry.Bitmap.reset();
        }
        return;
    }
    m_cache.clear();
    m_cache.resize(static_cast<std::size_t>(std::max(GetImageCount(), 0)));
}

void TSimpleTransformation::Assign(const TTransformation& Source) {
    TTransformation::Assign(Source);
    // Cached copies were prepared under the old settings, so they are all dropped.
    m_cache.clear();
}

// ---------------------------------------------------------------- alpha blend

const TTransformationClass TAlphaBlendTransformation::ClassInfo{
    &TAlphaBlendTransformation::GetName, &TAlphaBlendTransformation::GetDescription,
    []() -> std::unique_ptr<TTransformation> { return std::make_unique<TAlphaBlendTransformation>(); }};

void TAlphaBlendTransformation::Assign(const TTransformation& Source) {
    TSimpleTransformation::Assign(Source);
    // Settings other than Enabled are copied only from another alpha-blend transformation, and
    // each setter reports its own change.
    if (const auto* other = dynamic_cast<const TAlphaBlendTransformation*>(&Source)) {
        SetConstantAlpha(other->m_constantAlpha);
        SetUsePerPixelAlpha(other->m_usePerPixelAlpha);
        SetPerPixelAplhaIsPremultiplied(other->m_premultiplied);
        for (int i = 0; i < 4; ++i)
            setMargin(i, other->m_margins[i]);
    }
}

bool TAlphaBlendTransformation::Edit() {
    showInformation(QStringLiteral("!!! Here should be settings dialog"));
    // False tells the caller nothing changed.
    return false;
}

void TAlphaBlendTransformation::SetConstantAlpha(std::uint8_t Value) {
    if (m_constantAlpha != Value) {
        m_constantAlpha = Value;
        Change();
    }
}

void TAlphaBlendTransformation::SetUsePerPixelAlpha(bool Value) {
    if (m_usePerPixelAlpha != Value) {
        m_usePerPixelAlpha = Value;
        Change();
    }
}

void TAlphaBlendTransformation::SetPerPixelAplhaIsPremultiplied(bool Value) {
    if (m_premultiplied != Value) {
        m_premultiplied = Value;
        Change();
    }
}

void TAlphaBlendTransformation::setMargin(int Index, std::uint8_t Value) {
    if (m_margins[Index] != Value) {
        m_margins[Index] = Value;
        Change();
    }
}

bool TAlphaBlendTransformation::CanUseImageDirectly(int, const QImage* DC) const {
    if (!DC || DC->isNull() || DC->depth() != 32)
        return false;
    // Exactly the cases where PrepareImage would alter pixels are refused, so Execute prepares a
    // copy instead of the owner's image.
    return !AnyMargin() && !(m_usePerPixelAlpha && !m_premultiplied);
}

bool TAlphaBlendTransformation::PrepareImage(int, QImage* DC, const QRect&) {
    if (!DC || DC->isNull() || !IsDirect32(*DC))
        return false;
    // Straight per-pixel alpha is premultiplied first; the margins then set alpha in the bands and
    // premultiply those pixels.
    if (m_usePerPixelAlpha && !m_premultiplied)
        for (int y = 0; y < DC->height(); ++y)
            rows::PremultiplyExact(DC->scanLine(y), DC->width());
    if (AnyMargin())
        applyMargins(*DC);
    return false;
}

void TAlphaBlendTransformation::applyMargins(QImage& bitmap) const {
    const int W = bitmap.width(), H = bitmap.height();
    const int ML = m_margins[0], MR = m_margins[1], MT = m_margins[2], MB = m_margins[3];
    // A margin as wide or tall as the bitmap leaves it untouched: W 10 with ML 10 returns at once.
    if (ML >= W || MR >= W || MT >= H || MB >= H)
        return;
    // With per-pixel alpha, a ramp only lowers the existing alpha. Without it, every pixel first
    // becomes opaque and the ramps overwrite it.
    const bool keepLower = m_usePerPixelAlpha;
    auto alphaAt = [&](int x, int y) -> std::uint8_t& { return bitmap.scanLine(y)[4 * x + 3]; };
    auto set = [&](int x, int y, int a) {
        if (x < 0 || y < 0 || x >= W || y >= H)
            return;
        std::uint8_t& alpha = alphaAt(x, y);
        if (!keepLower || a < alpha)
            alpha = static_cast<std::uint8_t>(a);
    };
    if (!keepLower)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                alphaAt(x, y) = 255;
    // Row d of the top band gets d·255/MT: MT 4 gives rows 0 to 3 the values 0, 63, 127 and 191.
    for (int d = 0; d < MT; ++d)
        for (int x = 0; x < W; ++x)
            set(x, d, d * 255 / MT);
    for (int d = 0; d < MB; ++d)
        for (int x = 0; x < W; ++x)
            set(x, H - 1 - d, d * 255 / MB);
    // Side bands; where a top or bottom band meets them the ramp runs
    // diagonally, so the corners fade both ways.
    auto side = [&](int margin, auto column) {
        if (margin == 0)
            return;
        // The corner triangles are drawn only where a top or bottom band exists. Their size is the
        // side margin.
        const int T = MT ? margin : 0, B = MB ? margin : 0;
        // In corner row i only columns j ≤ i take the column ramp; the rest keep the row ramp.
        // With both margins 4, pixel (1,3) gets 63 from its column and (3,1) keeps 63 from its
        // row.
        for (int i = 0; i < T; ++i)
            for (int j = 0; j <= i && j < margin; ++j)
                set(column(j), i, j * 255 / margin);
        for (int i = 0; i < B; ++i)
            for (int j = 0; j <= i && j < margin; ++j)
                set(column(j), H - 1 - i, j * 255 / margin);
        for (int y = T; y <= H - B - 1; ++y)
            for (int j = 0; j < margin; ++j)
                set(column(j), y, j * 255 / margin);
    };
    // The left ramp counts from the left edge; the right one is mirrored through its column
    // function.
    side(ML, [](int j) { return j; });
    side(MR, [W](int j) { return W - 1 - j; });
    auto premultiply = [&](int y, int x0, int count) {
        if (count > 0)
            rows::PremultiplyExact(bitmap.scanLine(y) + 4 * x0, count);
    };
    // After the alpha is set, the band pixels are premultiplied: the top and bottom rows across
    // the full width, the middle rows only in the side bands.
    for (int y = 0; y < MT; ++y)
        premultiply(y, 0, W);
    for (int y = H - MB; y < H; ++y)
        premultiply(y, 0, W);
    for (int y = MT; y < H - MB; ++y) {
        premultiply(y, 0, ML);
        premultiply(y, W - MR, MR);
    }
}

bool TAlphaBlendTransformation::Transform(QImage* DestDC, const QRect& D, const std::vector<QRect>& SourceRects,
                                          const std::vector<QImage*>& SourceDCs) {
    // A missing source is not an error, so it reports success with nothing drawn. Only a missing
    // destination fails.
    if (!Enabled() || SourceDCs.empty() || !SourceDCs[0] || SourceRects.empty())
        return true;
    if (!DestDC)
        return false;
    const QRect& s = SourceRects[0];
    // Only the first source is blended. Margins also turn on per-pixel alpha, since they put the
    // fade into the alpha channel.
    return AlphaBlendBlt(*DestDC, D.x(), D.y(), D.width(), D.height(), *SourceDCs[0], s.x(), s.y(), s.width(),
                         s.height(), MakeBlendFunction(m_constantAlpha, m_usePerPixelAlpha || AnyMargin()));
}

void TAlphaBlendTransformation::ReadData(QIODevice& Stream) {
    // The base section comes first, then this class's own section.
    TTransformation::ReadData(Stream);
    TStreamReader reader(Stream);
    const std::uint16_t size = reader.ReadU16();
    // Writers store 3 here although seven bytes follow: all seven are read.
    std::uint8_t b[7];
    for (std::uint8_t& byte : b)
        byte = reader.ReadU8();
    // Only a size above 7 has extra bytes to skip: a stored 3 reads seven and skips none, a stored
    // 9 reads seven and skips 2.
    if (size > 7)
        reader.Skip(size - 7);
    SetConstantAlpha(b[0]);
    SetUsePerPixelAlpha(b[1] != 0);
    SetPerPixelAplhaIsPremultiplied(b[2] != 0);
    for (int i = 0; i < 4; ++i)
        setMargin(i, b[3 + i]);
}

void TAlphaBlendTransformation::WriteData(QIODevice& Stream) const {
    // Twelve bytes in total: the base's three, then a 2-byte size and seven settings bytes.
    TTransformation::WriteData(Stream);
    WriteU16(Stream, 3);
    const char b[7] = {static_cast<char>(m_constantAlpha), static_cast<char>(m_usePerPixelAlpha ? 1 : 0),
                       static_cast<char>(m_premultiplied ? 1 : 0), static_cast<char>(m_margins[0]),
                       static_cast<char>(m_margins[1]), static_cast<char>(m_margins[2]),
                       static_cast<char>(m_margins[3])};
    WriteBytes(Stream, QByteArrayView(b, 7));
}

// ---------------------------------------------------------------- registry

void RegisterTransformation(const TTransformationClass& Class) { registry().push_back(&Class); }

// Classes are matched by address, not by name, and every occurrence is removed.
void UnregisterTransformation(const TTransformationClass& Class) { std::erase(registry(), &Class); }

const TTransformationClass* FindTransformation(const QString& Name) {
    const auto& list = registry();
    // The search runs from the end, so a later class with the same name shadows an earlier one
    // until it is unregistered.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->GetName() == Name)
            return *it;
    return nullptr;
}

std::unique_ptr<TTransformation> CreateTransformation(const QString& Name) {
    const TTransformationClass* found = FindTransformation(Name);
    return found ? found->Create() : nullptr;
}

int TransformationCount() { return static_cast<int>(registry().size()); }

// An index out of range gives nullptr.
const TTransformationClass* TransformationAt(int Index) {
    const auto& list = registry();
    return Index >= 0 && Index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(Index)] : nullptr;
}

// A null transformation has no properties. Otherwise the data is exactly what WriteData produces.
std::optional<TTransformProperties> WriteTransformProperties(const TTransformation* Transformation) {
    if (!Transformation)
        return std::nullopt;
    TTransformProperties properties;
    properties.TransformName = Transformation->Class().GetName();
    QBuffer buffer(&properties.TransformData);
    buffer.open(QIODevice::WriteOnly);
    Transformation->WriteData(buffer);
    return properties;
}

std::unique_ptr<TTransformation> ReadTransformProperties(const QString& TransformName,
                                                         const QByteArray& TransformData) {
    std::unique_ptr<TTransformation> transformation = CreateTransformation(TransformName);
    if (!transformation)
        return nullptr;
    // QBuffer needs a non-const QByteArray, so the input is copied first.
    QByteArray bytes = TransformData;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    transformation->ReadData(buffer);
    return transformation;
}

}  // namespace skin
