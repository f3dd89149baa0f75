#include "controls/ImageList.h"

#include "controls/DrawnIcon.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

// The resources live in this static library; registering them here keeps the linker from
// dropping them.
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace {

struct TListInfo {
    TImageListId id;
    const char* name;
    int side;
    int count;
};

constexpr std::array kLists{
    TListInfo{TImageListId::ImageList1, "ImageList1", 24, 15},
    TListInfo{TImageListId::ilTrends, "ilTrends", 16, 29},
    TListInfo{TImageListId::ilPopupTrends, "ilPopupTrends", 16, 8},
    TListInfo{TImageListId::ilPhases, "ilPhases", 16, 7},
    TListInfo{TImageListId::ilAnchor, "ilAnchor", 16, 8},
    TListInfo{TImageListId::TrendImages, "TrendImages", 16, 24},
    TListInfo{TImageListId::ilScheme, "ilScheme", 24, 7},
};

}  // namespace

const TImageList& TImageList::ForName(TImageListId id) {
    // Made once and never freed: cached pixmaps must not outlive the application object.
    static const auto lists = [] {
        InitIconResources();
        std::array<TImageList*, kLists.size()> made{};
        for (const TListInfo& info : kLists)
            made[size_t(info.id)] =
                new TImageList(info.name, QSize(info.side, info.side), info.count);
        return made;
    }();
    return *lists[size_t(id)];
}

TImageList::TImageList(QString name, QSize size, int count)
    : name_(std::move(name)), size_(size), count_(count) {}

QString TImageList::ResourcePath(int index) const {
    return QStringLiteral(":/icons/%1/%2.svg").arg(name_).arg(index);
}

bool TImageList::HasImage(int index) const {
    return index >= 0 && index < count_ && QFile::exists(ResourcePath(index));
}

// Missing pictures are remembered as null pixmaps, so painting a cell looks nothing up twice.
QPixmap TImageList::Pixmap(int index) const {
    if (index < 0 || index >= count_) return {};
    auto cached = pixmaps_.constFind(index);
    if (cached != pixmaps_.constEnd()) return *cached;
    QPixmap pixmap;
    if (HasImage(index)) {
        pixmap = QPixmap(size_);
        pixmap.fill(Qt::transparent);
        QSvgRenderer renderer(ResourcePath(index));
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), size_));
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
    if (size == size_) {
        const QPixmap pixmap = Pixmap(index);
        if (!pixmap.isNull()) {
            flat = QImage(size_, QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter painter(&flat);
            painter.drawPixmap(0, 0, pixmap);
        }
    } else if (const QImage natural = FlatImage(index, size_); !natural.isNull() && !size.isEmpty()) {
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
