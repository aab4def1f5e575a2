#pragma once

#include "report/Control.h"

#include <QByteArray>
#include <QImage>

namespace report {

// A picture, from a file or from the bytes of an image (BMP, PNG, JPEG...).
class Image : public Control {
public:
    explicit Image(QString name = {});

    // Throws util::Exception when the file cannot be read as an image.
    void loadFromFile(const QString& path);
    // Returns false, leaving the picture empty, when the bytes are not an image.
    bool loadFromData(const QByteArray& bytes);
    void setPicture(const QImage& image) { picture_ = image; }
    const QImage& picture() const { return picture_; }
    void clear() { picture_ = QImage(); }

    ImageFit fit() const { return fit_; }
    void setFit(ImageFit fit) { fit_ = fit; }

    // Where the picture goes inside box for the current fit.
    QRectF targetRect(const QRectF& box) const;

    void render(const QRectF& box, PageContent& out) const override;

private:
    QImage picture_;
    ImageFit fit_ = ImageFit::Scale;
};

} // namespace report
