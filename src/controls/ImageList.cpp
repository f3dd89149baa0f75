#include "controls/ImageList.h"

#include "controls/DrawnIcon.h"

#include <QPainter>
#include <QResource>
#include <cstring>

// The resources live in this static library; registering them here keeps the linker from
// dropping them.
static void InitDrawnPictures() {
    Q_INIT_RESOURCE(drawn_icons);
}

const TImageList& TImageList::ForName(TImageListId id) {
    // Made once and never freed: cached pixmaps must not outlive the application object.
    static const auto lists = [] {
        InitDrawnPictures();
        // Stored uncompressed, so this is the resource's own memory, not a copy.
        static const QByteArray drawn =
            QResource(QString::fromLatin1(DrawnPictures::kResource)).uncompressedData();
        std::array<TImageList*, kImageLists.size()> made{};
        qsizetype at = 0;
        for (const TImageListInfo& info : kImageLists) {
            const qsizetype bytes = DrawnPictures::ListBytes(info);
            Q_ASSERT(at + bytes <= drawn.size());
            made[size_t(info.id)] = new TImageList(info, QByteArrayView(drawn).sliced(at, bytes));
            at += bytes;
        }
        return made;
    }();
    return *lists[size_t(id)];
}

TImageList::TImageList(const TImageListInfo& info, QByteArrayView drawn)
    : info_(info), drawn_(drawn) {}

bool TImageList::HasImage(int index) const {
    return index >= 0 && index < Count() && drawn_[index] != 0;
}

// Missing pictures are remembered as null pixmaps, so painting a cell looks nothing up twice.
QPixmap TImageList::Pixmap(int index) const {
    if (index < 0 || index >= Count()) return {};
    auto cached = pixmaps_.constFind(index);
    if (cached != pixmaps_.constEnd()) return *cached;
    QPixmap pixmap;
    if (HasImage(index)) {
        QImage picture(ImageSize(), DrawnPictures::kFormat);  // 32-bit rows are never padded
        std::memcpy(picture.bits(), drawn_.data() + DrawnPictures::PictureAt(info_, index),
                    size_t(DrawnPictures::PictureBytes(info_)));
        // Kept with its alpha channel even where every pixel is opaque, as a picture drawn on
        // a transparent pixmap is, so that it draws and greys out the same.
        pixmap = QPixmap::fromImage(std::move(picture), Qt::NoOpaqueDetection);
    }
    pixmaps_.insert(index, pixmap);
    return pixmap;
}

QImage TImageList::FlatImage(int index, QSize size) const {
    const quint64 key = quint64(quint32(index)) << 32 | quint64(size.width() & 0xFFFF) << 16 |
                        quint64(size.height() & 0xFFFF);
    auto cached = flatImages_.constFind(key);
    if (cached != flatImages_.constEnd()) return *cached;
    QImage flat;
    if (size == ImageSize()) {
        const QPixmap pixmap = Pixmap(index);
        if (!pixmap.isNull()) {
            flat = QImage(ImageSize(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter painter(&flat);
            painter.drawPixmap(0, 0, pixmap);
        }
    } else if (const QImage natural = FlatImage(index, ImageSize());
               !natural.isNull() && !size.isEmpty()) {
        flat = QImage(size, QImage::Format_RGB32);
        QPainter painter(&flat);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(QPoint(), size), natural);
    }
    flatImages_.insert(key, flat);
    return flat;
}

// Drawn when first shown: most of a window's icons sit in menus not opened yet. The lists live
// as long as the program.
QIcon TImageList::Icon(int index) const {
    if (!HasImage(index)) return {};
    return DrawnIcon([this, index] { return Pixmap(index); });
}

void TImageList::Draw(QPainter& painter, const QPoint& topLeft, int index) const {
    const QPixmap pixmap = Pixmap(index);
    if (!pixmap.isNull()) painter.drawPixmap(topLeft, pixmap);
}
