/*
 * Collects the glyphs drawn with one font and writes them as a composite PDF font. While pages are
 * made, use() marks glyphs in used_ and returns the advance to place them by; write() comes last,
 * since the width array, the subset and the character map are all built from those marks. Metrics
 * are read straight from the font's tables, while HarfBuzz does the subsetting and character
 * lookup on a file rebuilt from them. Glyph numbers stay the same from page to embedded program,
 * which ties the parts together.
 */
#include "report/PdfFont.h"

#include "report/PdfFile.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace report {

namespace {

// Reads a big-endian value: bytes 03 E8 give 1000. An offset outside the table gives 0, so callers
// need no check of their own for a missing or short table.
int u16(const QByteArray& t, qsizetype at)
{
    if (at < 0 || at + 2 > t.size())
        return 0;
    return (static_cast<unsigned char>(t[at]) << 8) | static_cast<unsigned char>(t[at + 1]);
}

int s16(const QByteArray& t, qsizetype at)
{
    const int v = u16(t, at);
    // Two's complement by hand: FF38 is 65336, and 65336 - 65536 gives -200.
    return v >= 0x8000 ? v - 0x10000 : v;
}

// The tables a PDF viewer needs to draw TrueType or CFF glyphs (no shaping tables: the glyphs
// are shaped already).
constexpr std::array<const char*, 13> EmbeddedTables = {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cvt ",
                                                         "fpgm", "prep", "cmap", "OS/2", "post", "CFF "};

struct HbDeleter {
    void operator()(hb_face_t* f) const { hb_face_destroy(f); }
    void operator()(hb_blob_t* b) const { hb_blob_destroy(b); }
    void operator()(hb_subset_input_t* i) const { hb_subset_input_destroy(i); }
    void operator()(hb_font_t* f) const { hb_font_destroy(f); }
    void operator()(hb_set_t* s) const { hb_set_destroy(s); }
};
template <class T>
using HbPtr = std::unique_ptr<T, HbDeleter>;

// A PostScript name: the family and style without spaces or delimiters.
QByteArray postScriptName(const QRawFont& font)
{
    QByteArray name;
    const QString style = font.styleName();
    for (const QString& part : {font.familyName(), style.isEmpty() ? QString() : QLatin1Char('-') + style})
        for (const QChar c : part) {
            const char16_t u = c.unicode();
            // Keeps printable ASCII except PDF delimiters: family "My Sans" with style "Bold"
            // becomes "MySans-Bold".
            if (u > 0x20 && u < 0x7F && !QByteArrayView("()<>[]{}/%#").contains(static_cast<char>(u)))
                name += static_cast<char>(u);
        }
    return name.isEmpty() ? QByteArrayLiteral("Font") : name;
}

} // namespace

PdfFont::PdfFont(const QRawFont& font, int objectNumber, int index)
    : font_(font), object_(objectNumber), index_(index), name_("/F" + QByteArray::number(index))
{
    const QByteArray head = table("head");
    // The default of 1000 stays when head is missing or holds 0, which keeps the divisions by
    // unitsPerEm_ valid.
    if (u16(head, 18) > 0)
        unitsPerEm_ = u16(head, 18);
    metrics_ = u16(table("hhea"), 34);
    hmtx_ = table("hmtx");
    // A full hmtx entry takes 4 bytes, an advance and a side bearing; the cap keeps the count
    // within the table's real length, whatever hhea says.
    metrics_ = std::min<int>(metrics_, static_cast<int>(hmtx_.size() / 4));
}

QByteArray PdfFont::table(const char* tag) const
{
    return font_.fontTable(tag);
}

double PdfFont::advance(quint32 glyph) const
{
    if (metrics_ <= 0)
        return 0;
    // Glyphs past the last full entry share its advance, as the hmtx format defines. With 2048
    // units to the em, 1139 units give 556.15, rounded to 556.
    const int i = std::min<int>(static_cast<int>(std::min<quint32>(glyph, 0xFFFF)), metrics_ - 1);
    // Whole thousandths, as viewers are used to: text positions are corrected where it matters.
    return std::round(u16(hmtx_, qsizetype(i) * 4) * 1000.0 / unitsPerEm_);
}

double PdfFont::use(quint32 glyph)
{
    glyph = cid(glyph);
    // Growth at least doubles: marking glyph 36 first makes 37 flags, and glyph 40 then makes 74.
    // The size of used_ is therefore no count of glyphs, and flags past the highest one drawn are
    // false.
    if (glyph >= used_.size())
        used_.resize(std::max<std::size_t>(glyph + 1, used_.size() * 2), false);
    used_[glyph] = true;
    // widths() uses the same advance(), so placement on the page agrees with the widths the viewer
    // reads.
    return advance(glyph);
}

// The file rebuilt from its tables (Qt gives a font's tables, not its file), as HarfBuzz reads it.
class PdfFont::Face {
public:
    explicit Face(const QRawFont& font)
    {
        HbPtr<hb_face_t> builder(hb_face_builder_create());
        for (const char* tag : EmbeddedTables) {
            const QByteArray bytes = font.fontTable(tag);
            if (bytes.isEmpty())
                continue;
            // Copied, because bytes dies at the end of this pass while the builder still needs the
            // data to put the file together.
            HbPtr<hb_blob_t> blob(hb_blob_create(bytes.constData(), static_cast<unsigned>(bytes.size()),
                                                 HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
            hb_face_builder_add_table(builder.get(), hb_tag_from_string(tag, 4), blob.get());
        }
        file_.reset(hb_face_reference_blob(builder.get()));
        face_.reset(hb_face_create(file_.get(), 0));
    }
    hb_face_t* get() const { return face_.get(); }
    // The whole rebuilt file.
    QByteArray bytes() const
    {
        unsigned length = 0;
        const char* data = hb_blob_get_data(file_.get(), &length);
        return QByteArray(data, length);
    }

private:
    HbPtr<hb_blob_t> file_;
    HbPtr<hb_face_t> face_;
};

// An empty result means failure, which write() answers by embedding the whole file. HarfBuzz adds
// the parts of composite glyphs itself, so marking the drawn glyphs is enough.
QByteArray PdfFont::subset(const Face& face) const
{
    HbPtr<hb_subset_input_t> input(hb_subset_input_create_or_fail());
    if (!input)
        return {};
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    for (std::size_t g = 0; g < used_.size(); ++g)
        if (used_[g])
            hb_set_add(glyphs, static_cast<hb_codepoint_t>(g));
    // Glyph numbers stay as they are: the pages were written with them.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    HbPtr<hb_face_t> small(hb_subset_or_fail(face.get(), input.get()));
    if (!small)
        return {};
    HbPtr<hb_blob_t> bytes(hb_face_reference_blob(small.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    return QByteArray(data, length);
}

// Groups neighbouring used glyphs into runs, each written as its first number and a list of
// advances. Glyphs 3, 36 and 37 with advances 278, 667 and 722 give "[3 [278 ] 36 [667 722 ] ]",
// apart from line breaks. Glyphs not listed fall to the /DW 0 in write().
QByteArray PdfFont::widths() const
{
    QByteArray w = "[";
    for (std::size_t g = 0; g < used_.size(); ++g) {
        if (!used_[g])
            continue;
        std::size_t last = g;
        while (last + 1 < used_.size() && used_[last + 1])
            ++last;
        w += QByteArray::number(static_cast<qulonglong>(g)) + " [";
        for (std::size_t k = g; k <= last; ++k) {
            PdfFile::number(w, advance(static_cast<quint32>(k)));
            w += ' ';
        }
        w += "]\n";
        g = last;
    }
    return w + ']';
}

QByteArray PdfFont::toUnicode(const Face& face) const
{
    // Each glyph stands for the smallest character the file maps to it (a space and a
    // no-break space share a glyph: it reads as a space).
    std::vector<hb_codepoint_t> text(used_.size(), 0);
    HbPtr<hb_font_t> font(hb_font_create(face.get()));
    HbPtr<hb_set_t> characters(hb_set_create());
    hb_face_collect_unicodes(face.get(), characters.get());
    // The set is walked in ascending order and text[g] == 0 lets only the first character in,
    // hence the smallest. Zero means "none yet", which is why U+0000 is skipped.
    for (hb_codepoint_t u = HB_SET_VALUE_INVALID; hb_set_next(characters.get(), &u);) {
        hb_codepoint_t g = 0;
        if (u != 0 && hb_font_get_nominal_glyph(font.get(), u, &g) && g < used_.size() && used_[g] && text[g] == 0)
            text[g] = u;
    }
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::size_t> mapped;
    for (std::size_t g = 0; g < text.size(); ++g)
        if (text[g] != 0)
            mapped.push_back(g);
    // A bfchar block may hold at most 100 entries, so 250 glyphs make blocks of 100, 100 and 50.
    for (std::size_t from = 0; from < mapped.size(); from += 100) {
        const std::size_t to = std::min(mapped.size(), from + 100);
        map += QByteArray::number(static_cast<qulonglong>(to - from)) + " beginbfchar\n";
        for (std::size_t k = from; k < to; ++k) {
            map += '<';
            PdfFile::hex4(map, static_cast<unsigned>(mapped[k]));
            map += "> <";
            const hb_codepoint_t u = text[mapped[k]];
            if (u > 0xFFFF) {
                // Past the first plane: a UTF-16 surrogate pair.
                PdfFile::hex4(map, 0xD800 + ((u - 0x10000) >> 10));
                // For U+1F600 the value less 10000 is F600, and the pair is D83D DE00.
                PdfFile::hex4(map, 0xDC00 + ((u - 0x10000) & 0x3FF));
            } else {
                PdfFile::hex4(map, u);
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

void PdfFont::write(PdfFile& file) const
{
    const QByteArray head = table("head");
    const QByteArray hhea = table("hhea");
    const QByteArray os2 = table("OS/2");
    const auto scaled = [&](int units) {
        QByteArray n;
        PdfFile::number(n, units * 1000.0 / unitsPerEm_);
        return n;
    };
    const bool trueType = !table("glyf").isEmpty();
    // A subset's name starts with six capitals of its own.
    QByteArray tag;
    // Base-26 digits of the font's index, lowest first: 1 gives BAAAAA, 27 gives BBAAAA.
    for (int i = 0, n = index_; i < 6; ++i, n /= 26)
        tag += static_cast<char>('A' + n % 26);
    const QByteArray baseName = tag + '+' + postScriptName(font_);

    const int descendant = file.reserve();
    const int descriptor = file.reserve();
    const int program = file.reserve();
    const int unicode = file.reserve();

    file.object(object_, "<</Type /Font /Subtype /Type0 /BaseFont /" + baseName + " /Encoding /Identity-H"
                             " /DescendantFonts [" + QByteArray::number(descendant) + " 0 R] /ToUnicode "
                             + QByteArray::number(unicode) + " 0 R>>");
    file.object(descendant, "<</Type /Font /Subtype /" + QByteArray(trueType ? "CIDFontType2" : "CIDFontType0")
                                + " /BaseFont /" + baseName
                                + " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
                                  " /FontDescriptor " + QByteArray::number(descriptor) + " 0 R"
                                + (trueType ? " /CIDToGIDMap /Identity" : "") + " /DW 0 /W " + widths() + ">>");
    const int ascent = s16(hhea, 4);
    const int descent = s16(hhea, 6);
    // OS/2 holds a cap height from version 2 on; a missing table reads as version 0 and falls back
    // to the ascent.
    const int capHeight = u16(os2, 0) >= 2 ? s16(os2, 88) : ascent;
    const QByteArray post = table("post");
    // The angle is 16.16 fixed point with the sign in the high half: -9.5 is stored as -10 and
    // 32768, and -10 + 0.5 gives it back.
    const double italic = post.size() >= 8 ? s16(post, 4) + u16(post, 6) / 65536.0 : 0;
    QByteArray italicText;
    PdfFile::number(italicText, italic);
    file.object(descriptor, "<</Type /FontDescriptor /FontName /" + baseName + " /Flags " + QByteArray(italic != 0 ? "96" : "32")
                                + " /FontBBox [" + scaled(s16(head, 36)) + ' ' + scaled(s16(head, 38)) + ' '
                                + scaled(s16(head, 40)) + ' ' + scaled(s16(head, 42)) + "] /ItalicAngle " + italicText
                                + " /Ascent " + scaled(ascent) + " /Descent " + scaled(descent) + " /CapHeight "
                                + scaled(capHeight) + " /StemV 80 /"
                                + (trueType ? "FontFile2 " : "FontFile3 ") + QByteArray::number(program) + " 0 R>>");
    // Built once for both uses below: the character map is read from the whole font, and still
    // fits the subset because glyph numbers are kept.
    const Face face(font_);
    // A font the subsetter refuses is embedded whole rather than left out.
    QByteArray embedded = subset(face);
    if (embedded.isEmpty())
        embedded = face.bytes();
    file.stream(program, trueType ? QByteArray() : QByteArrayLiteral(" /Subtype /OpenType"), embedded);
    file.stream(unicode, QByteArray(), toUnicode(face));
}

} // namespace report
