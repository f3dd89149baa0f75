#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QPoint;

// The image lists of the two windows. Their pictures are SVG resources of this module; which
// index means what is in ImageIndexes.h.
enum class TImageListId {
    ImageList1,     // main window commands, 24 x 24
    ilTrends,       // lamps, tact states, signal kinds and output marks, 16 x 16
    ilPopupTrends,  // the add-direction menu, 16 x 16
    ilPhases,       // signal states in phase grids, drawn stretched, 16 x 16
    ilAnchor,       // plan trees and their menus, 16 x 16
    TrendImages,    // scheme tree: trajectory points, trajectories and labels, 16 x 16
    ilScheme,       // scheme window commands, 24 x 24
};

// A fixed list of same-sized pictures addressed by index. An index below 0, or one the list
// has no picture for, gives a null picture and draws nothing.
class TImageList {
public:
    static const TImageList& ForName(TImageListId id);

    QString Name() const { return name_; }
    QSize ImageSize() const { return size_; }
    // One more than the highest index with a picture.
    int Count() const { return count_; }
    bool HasImage(int index) const;

    QPixmap Pixmap(int index) const;
    // The picture laid on white and stretched to the size without smoothing, as the phase
    // grids draw it in every cell; null where Pixmap is. Each is made once.
    QImage FlatImage(int index, QSize size) const;
    QIcon Icon(int index) const;
    // Draws the picture with its top-left corner at the point, in its normal look.
    void Draw(QPainter& painter, const QPoint& topLeft, int index) const;

private:
    TImageList(QString name, QSize size, int count);
    QString ResourcePath(int index) const;

    QString name_;
    QSize size_;
    int count_;
    mutable QHash<int, QPixmap> pixmaps_;
    mutable QHash<quint64, QImage> flatImages_;
};
