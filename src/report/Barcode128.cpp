#include "report/Barcode128.h"

#include <algorithm>

#include "report/PageContent.h"
#include "util/Errors.h"

namespace report {

namespace {

// Bar and space widths of the Code 128 symbols 0..105; the stop symbol has seven elements.
const char* const kPatterns[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232",
};
const char* const kStop = "2331112";
constexpr int kCodeC = 99;
constexpr int kCodeB = 100;
constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kNever = 1 << 20; // a pair where there is none

void appendElements(QString& out, const char* widths)
{
    bool bar = true;
    for (const char* p = widths; *p; ++p) {
        out += QString(*p - '0', bar ? QLatin1Char('1') : QLatin1Char('0'));
        bar = !bar;
    }
}

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

Barcode128::Barcode128(QString name) : Control(std::move(name)) {}

void Barcode128::setData(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            throw util::Exception(QStringLiteral("Code 128 accepts printable ASCII only: \"%1\"").arg(text));
    data_ = text;
}

std::vector<int> Barcode128::symbolValues(const QString& text)
{
    // The fewest symbols from position i to the end when the symbol is in subset B or C there,
    // filled from the end; the walk from the start then follows it, taking C on a tie so that
    // digits stay in pairs (a text of digits keeps the pure subset C symbol).
    const int n = static_cast<int>(text.size());
    std::vector<int> restB(n + 1, 0), restC(n + 1, 0);
    auto pairAt = [&](int i) { return i + 1 < n && digit(text.at(i)) && digit(text.at(i + 1)); };
    auto viaB = [&](int i) { return 1 + restB[i + 1]; };
    auto viaC = [&](int i) { return pairAt(i) ? 1 + restC[i + 2] : kNever; };
    for (int i = n - 1; i >= 0; --i) {
        restB[i] = std::min(viaB(i), 1 + viaC(i));
        restC[i] = std::min(viaC(i), 1 + viaB(i));
    }

    bool inSubsetC = restC[0] <= restB[0];
    std::vector<int> values{inSubsetC ? kStartC : kStartB};
    for (int i = 0; i < n;) {
        if (inSubsetC && viaC(i) <= 1 + viaB(i)) {
            values.push_back((text.at(i).unicode() - '0') * 10 + (text.at(i + 1).unicode() - '0'));
            i += 2;
        } else if (!inSubsetC && viaB(i) < 1 + viaC(i)) {
            values.push_back(text.at(i).unicode() - ' ');
            ++i;
        } else {
            values.push_back(inSubsetC ? kCodeB : kCodeC);
            inSubsetC = !inSubsetC;
        }
    }
    long sum = values.front();
    for (size_t k = 1; k < values.size(); ++k)
        sum += static_cast<long>(k) * values[k];
    values.push_back(static_cast<int>(sum % 103));
    return values;
}

QString Barcode128::modulePattern(const QString& text)
{
    QString out;
    for (int value : symbolValues(text))
        appendElements(out, kPatterns[value]);
    appendElements(out, kStop);
    return out;
}

double Barcode128::quietZonePx(double module) const
{
    return std::max(mmToPx(quietZoneMm_), minQuietModules_ * module);
}

double Barcode128::effectiveModuleWidth() const
{
    if (maxWidth_ <= 0 || data_.isEmpty())
        return moduleWidth_;
    const double n = modulePattern(data_).size();
    if (n * moduleWidth_ + 2 * quietZonePx(moduleWidth_) <= maxWidth_)
        return moduleWidth_;
    // The widest module that keeps bars and both quiet zones (each at least its fixed width and
    // at least minQuietModules modules) within maxWidth.
    const double fixedQuiet = (maxWidth_ - 2 * mmToPx(quietZoneMm_)) / n;
    const double modularQuiet = maxWidth_ / (n + 2 * minQuietModules_);
    return std::min({moduleWidth_, fixedQuiet, modularQuiet});
}

double Barcode128::contentWidth() const
{
    if (data_.isEmpty())
        return 0;
    const double module = effectiveModuleWidth();
    return modulePattern(data_).size() * module + 2 * quietZonePx(module);
}

QRectF Barcode128::measuredBounds() const
{
    if (!autoSize_ || data_.isEmpty())
        return bounds();
    return alignedIn(bounds(), contentWidth(), alignment_);
}

void Barcode128::render(const QRectF& box, PageContent& out) const
{
    if (data_.isEmpty())
        return;
    const QString pattern = modulePattern(data_);
    const double module = effectiveModuleWidth();
    const double barsWidth = pattern.size() * module;
    // Without auto size the bars are centred in the box; with it the box is already their size.
    double x = box.left() + (box.width() - barsWidth) / 2;
    BarsItem item;
    item.color = barColor_;
    int i = 0;
    const int n = static_cast<int>(pattern.size());
    while (i < n) {
        if (pattern.at(i) != QLatin1Char('1')) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && pattern.at(j) == QLatin1Char('1'))
            ++j;
        item.bars.emplace_back(x + i * module, box.top(), (j - i) * module, box.height());
        i = j;
    }
    out.add(std::move(item));
}

} // namespace report
