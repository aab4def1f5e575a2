#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <vector>

namespace report {

class PdfFile;

// One font file as a PDF font: the glyphs the pages used, by their number in the font
// (CIDs equal glyph numbers), embedded at the end as a subset of the file with their widths and
// the characters each glyph stands for, so text can be searched and copied.
class PdfFont {
public:
    // `font` is the font at any size: what matters is its file.
    PdfFont(const QRawFont& font, int objectNumber, int index);

    int objectNumber() const { return object_; }
    // The resource name on the pages, as written in a content stream ("/F1").
    const QByteArray& resourceName() const { return name_; }

    // The code a glyph is written with: its number, or 0 (no glyph) past the two bytes a code has.
    static quint32 cid(quint32 glyph) { return glyph > 0xFFFF ? 0 : glyph; }

    // Marks a glyph as drawn; its advance in thousandths of the em, as the viewer will use it.
    double use(quint32 glyph);

    // Writes the font (and the objects it needs) as object objectNumber().
    void write(PdfFile& file) const;

private:
    // The file as HarfBuzz reads it.
    class Face;

    QByteArray table(const char* tag) const;
    double advance(quint32 glyph) const;
    QByteArray subset(const Face& face) const;
    QByteArray toUnicode(const Face& face) const;
    QByteArray widths() const;

    QRawFont font_;
    int object_;
    int index_;
    QByteArray name_;
    QByteArray hmtx_;
    int metrics_ = 0;          // hhea's numberOfHMetrics
    double unitsPerEm_ = 1000;
    std::vector<bool> used_;
};

} // namespace report
