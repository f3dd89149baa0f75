#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "controls/ImageListTable.h"

class QPainter;
class QPoint;

// A fixed list of same-sized pictures addressed by index. An index below 0, or one the list
// has no picture for, gives a null picture and draws nothing.
class TImageList {
public:
    static const TImageList& ForName(TImageListId id);

    QString Name() const { return QString::fromLatin1(info_.name); }
    QSize ImageSize() const { return {info_.side, info_.side}; }
    // One more than the highest index with a picture.
    int Count() const { return info_.count; }
    bool HasImage(int index) const;

    QPixmap Pixmap(int index) const;
    // The picture laid on white and stretched to the size without smoothing, as the phase
    // grids draw it in every cell; null where Pixmap is. Each is made once.
    QImage FlatImage(int index, QSize size) const;
    QIcon Icon(int index) const;
    // Draws the picture with its top-left corner at the point, in its normal look.
    void Draw(QPainter& painter, const QPoint& topLeft, int index) const;

private:
    TImageList(const TImageListInfo& info, QByteArrayView drawn);

    const TImageListInfo& info_;
    QByteArrayView drawn_;  // the list's part of the drawn pictures
    mutable QHash<int, QPixmap> pixmaps_;
    mutable QHash<quint64, QImage> flatImages_;
};
