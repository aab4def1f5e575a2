/*
 * Decodes a picture and places it in a box by the fit mode. Both loaders decode into a local image
 * first, so a failed load keeps the previous picture.
 */
#include "report/Image.h"

#include "report/PageContent.h"
#include "util/Errors.h"

#include <QImageReader>

namespace report {

Image::Image(QString name) : Control(std::move(name)) {}

void Image::loadFromFile(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw util::Exception(QStringLiteral("Cannot load image \"%1\": %2").arg(path, reader.errorString()));
    picture_ = std::move(image);
}

bool Image::loadFromData(const QByteArray& bytes)
{
    QImage image;
    if (!image.loadFromData(bytes))
        return false;
    picture_ = std::move(image);
    return true;
}

QRectF Image::targetRect(const QRectF& box) const
{
    // One picture pixel counts as one unit of the box, whatever resolution the picture declares.
    const QSizeF size = picture_.size();
    switch (fit_) {
    case ImageFit::TopLeft:
        return QRectF(box.topLeft(), size);
    case ImageFit::Center:
        return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                      size.width(), size.height());
    case ImageFit::Scale: {
        // Also enlarges small pictures: 200 x 100 in a box of 100 x 100 becomes 100 x 50, with 25
        // free above and below.
        const QSizeF scaled = size.scaled(box.size(), Qt::KeepAspectRatio);
        return QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                      scaled.width(), scaled.height());
    }
    case ImageFit::Stretch:
        return box;
    }
    return box;
}

void Image::render(const QRectF& box, PageContent& out) const
{
    if (picture_.isNull() || box.isEmpty())
        return;
    // The box goes along with the target, which can be larger than it under TopLeft and Center.
    out.add(ImageItem{targetRect(box), box, picture_});
}

} // namespace report
